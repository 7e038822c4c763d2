// The builder keeps the path of the last key inserted as a stack of
// unfinished nodes: node d is reached by the first d bytes of that key, and
// every node but the last has, as its last transition, the one along the path,
// whose target is not written yet. A new key finishes (writes) the nodes below
// its common prefix with the last key, moves outputs toward the root, and
// extends the path with its own suffix.
#include "fst/builder.h"

#include <algorithm>
#include <limits>

#include "base/bytes.h"
#include "fst/fst.h"

#include "crc32c.h"
#include "node_registry.h"
#include "node_writer.h"

namespace qm::fst {
namespace {

// Leaves room below 2^32 for the nodes that finish() still writes.
constexpr std::size_t MAX_FILE_LEN = 0xF0000000;

}  // namespace

struct FstBuilder::Impl {
  std::vector<std::uint8_t> file;
  // stack[0] is the root; only the first `depth` entries are in use, the rest
  // keep their buffers for reuse.
  std::vector<detail::NodeContent> stack;
  std::size_t depth = 1;
  std::string last_key;
  std::uint64_t count = 0;
  detail::NodeRegistry registry;

  Impl() {
    put_le_u64(file, FST_VERSION);
    put_le_u64(file, 0);  // file type
    stack.resize(1);
  }

  detail::NodeContent& push_node() {
    if (depth == stack.size()) stack.emplace_back();
    detail::NodeContent& node = stack[depth++];
    node.is_final = false;
    node.final_output = 0;
    node.transitions.clear();
    return node;
  }

  // Writes the node, or finds an equal one already written, and gives its
  // address; `written` tells which. With `fresh_child` the node leads to the
  // node written just before, which no stored node can lead to yet, so the
  // search is skipped.
  std::uint32_t compile(const detail::NodeContent& node, bool fresh_child, bool& written) {
    written = false;
    if (detail::is_leaf(node)) return LEAF_ADDRESS;
    const std::uint64_t hash = detail::hash_node(node);
    if (!fresh_child) {
      const std::uint32_t found = registry.find(hash, [&](std::uint32_t address) {
        return detail::stored_node_equals(node, address, file);
      });
      if (found != 0) return found;
    }
    const std::uint32_t address = detail::write_node(node, file);
    registry.add(hash, address);
    written = true;
    return address;
  }

  // Finishes every node deeper than keep - 1, so that `keep` nodes remain.
  void finish_down_to(std::size_t keep) {
    bool fresh = false;
    while (depth > keep) {
      const std::uint32_t address = compile(stack[depth - 1], fresh, fresh);
      --depth;
      stack[depth - 1].transitions.back().target = address;
    }
  }

  void insert(std::string_view key, std::uint64_t value) {
    std::size_t prefix = 0;
    if (count > 0) {
      const std::size_t n = std::min(key.size(), last_key.size());
      while (prefix < n && key[prefix] == last_key[prefix]) ++prefix;
    }
    finish_down_to(prefix + 1);

    // Along the common prefix each transition keeps only what it shares with
    // the new value; the rest moves one node down.
    for (std::size_t i = 0; i < prefix; ++i) {
      Transition& t = stack[i].transitions.back();
      const std::uint64_t common = std::min(t.output, value);
      const std::uint64_t rest = t.output - common;
      t.output = common;
      value -= common;
      if (rest != 0) {
        detail::NodeContent& child = stack[i + 1];
        for (Transition& c : child.transitions) c.output += rest;
        if (child.is_final) child.final_output += rest;
      }
    }

    if (prefix == key.size()) {  // only the empty key, as the first key
      stack[0].is_final = true;
      stack[0].final_output = value;
    } else {
      stack[prefix].transitions.push_back(
          Transition{.input = static_cast<std::uint8_t>(key[prefix]), .output = value, .target = 0});
      for (std::size_t j = prefix + 1; j < key.size(); ++j) {
        push_node().transitions.push_back(
            Transition{.input = static_cast<std::uint8_t>(key[j]), .output = 0, .target = 0});
      }
      push_node().is_final = true;
    }
    last_key.assign(key);
    ++count;
  }

  std::vector<std::uint8_t> finish() {
    finish_down_to(1);
    // The root is always written afresh, so that it is the last node.
    const detail::NodeContent& root = stack[0];
    const std::uint32_t root_address =
        detail::is_leaf(root) ? LEAF_ADDRESS : detail::write_node(root, file);
    put_le_u64(file, count);
    put_le_u64(file, root_address);
    put_le_u32(file, detail::mask_checksum(detail::crc32c(file)));
    return std::move(file);
  }
};

FstBuilder::FstBuilder() : impl_(std::make_unique<Impl>()) {}
FstBuilder::~FstBuilder() = default;
FstBuilder::FstBuilder(FstBuilder&&) noexcept = default;
FstBuilder& FstBuilder::operator=(FstBuilder&&) noexcept = default;

Result<void> FstBuilder::insert(std::string_view key, std::uint64_t value) {
  Impl& b = *impl_;
  if (b.count > 0) {
    const int order = key.compare(b.last_key);  // bytes compare as unsigned
    if (order == 0) return fail("duplicate key: each key may be inserted only once");
    if (order < 0) return fail("key out of order: keys must be inserted in ascending byte order");
  }
  if (b.count == std::numeric_limits<std::uint32_t>::max()) {
    return fail("too many keys: a map holds at most 4294967295 keys");
  }
  if (b.file.size() > MAX_FILE_LEN) return fail("map too large: the file would reach 4 GiB");
  b.insert(key, value);
  return {};
}

std::uint64_t FstBuilder::key_count() const { return impl_->count; }

std::vector<std::uint8_t> FstBuilder::finish() {
  std::vector<std::uint8_t> file = impl_->finish();
  impl_ = std::make_unique<Impl>();
  return file;
}

}  // namespace qm::fst
