/*
 * Appends nodes to the file with the state byte last, so that a reader starting there finds the
 * rest by going down. write_node picks the form, and targets are stored as distances from end, the
 * file size before the node. stored_node_equals decodes a written node to compare it with new
 * content, which hash_node reduces to 64 bits.
 */
#include "node_writer.h"

#include <algorithm>
#include <bit>

#include "base/bytes.h"
#include "node_format.h"
#include "node_layout.h"

namespace qm::fst::detail {
namespace {

// Fewest bytes that hold v (0 for 0).
unsigned width_of(std::uint64_t v) {
  return static_cast<unsigned>((std::bit_width(v) + 7) / 8);
}

// Distance 0 stands for the leaf, so a written target must lie below end: end 20 and target 19
// give 1.
std::uint64_t delta_of(std::uint32_t target, std::uint32_t end) {
  return target == LEAF_ADDRESS ? 0 : std::uint64_t{end} - target;
}

std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9ull;
  return h ^ (h >> 29);
}

void write_chained_or_single(const Transition& t, std::uint32_t end,
                             std::vector<std::uint8_t>& file) {
  const std::uint8_t code = INPUT_CODES[t.input];
  // A Chained node stores neither target nor output: the reader takes end - 1 and 0. The leaf test
  // matters when end is 1, where address 0 would pass for the node just below.
  if (t.output == 0 && t.target != LEAF_ADDRESS && t.target + std::uint64_t{1} == end) {
    if (code == 0) file.push_back(t.input);
    file.push_back(static_cast<std::uint8_t>(STATE_CHAINED | code));
    return;
  }
  const std::uint64_t delta = delta_of(t.target, end);
  // The leaf's distance 0 has width 0 but still gets one byte, while an output of 0 gets none.
  const unsigned tsize = std::max(1u, width_of(delta));
  const unsigned osize = width_of(t.output);
  put_le(file, t.output, osize);
  put_le(file, delta, tsize);
  file.push_back(pack_sizes(tsize, osize));
  if (code == 0) file.push_back(t.input);
  file.push_back(static_cast<std::uint8_t>(STATE_SINGLE | code));
}

void write_multi(const NodeContent& node, std::uint32_t end, std::vector<std::uint8_t>& file) {
  const auto& ts = node.transitions;
  const std::size_t n = ts.size();
  std::uint64_t max_delta = 0;
  // The final output shares osize with the transitions' outputs: a single output of 300 makes each
  // of them take two bytes.
  std::uint64_t max_output = node.is_final ? node.final_output : 0;
  for (const Transition& t : ts) {
    max_delta = std::max(max_delta, delta_of(t.target, end));
    max_output = std::max(max_output, t.output);
  }
  const unsigned tsize = std::max(1u, width_of(max_delta));
  const unsigned osize = width_of(max_output);
  // Transition 0 lies highest in each run, so the runs are written from the
  // last transition up.
  if (node.is_final) put_le(file, node.final_output, osize);
  for (std::size_t i = n; i-- > 0;) put_le(file, ts[i].output, osize);
  for (std::size_t i = n; i-- > 0;) put_le(file, delta_of(ts[i].target, end), tsize);
  for (std::size_t i = n; i-- > 0;) file.push_back(ts[i].input);
  if (has_index(FST_VERSION, static_cast<std::uint32_t>(n))) {
    const std::size_t index = file.size();
    file.resize(index + INDEX_LEN, NO_TRANSITION);
    for (std::size_t i = 0; i < n; ++i) file[index + ts[i].input] = static_cast<std::uint8_t>(i);
  }
  file.push_back(pack_sizes(tsize, osize));
  const std::uint8_t final_bit = node.is_final ? STATE_FINAL : 0;
  // Low state bits of 0 send the reader to the count byte, used for no transitions or more than
  // MAX_STATE_COUNT.
  if (n >= 1 && n <= MAX_STATE_COUNT) {
    file.push_back(static_cast<std::uint8_t>(final_bit | n));
  } else {
    file.push_back(count_byte(n));
    file.push_back(final_bit);
  }
}

}  // namespace

bool is_leaf(const NodeContent& node) {
  return node.is_final && node.final_output == 0 && node.transitions.empty();
}

std::uint32_t write_node(const NodeContent& node, std::vector<std::uint8_t>& file) {
  const auto end = static_cast<std::uint32_t>(file.size());
  // Chained and Single nodes read back as not final, so a final node with one transition is
  // written as Multi.
  if (!node.is_final && node.transitions.size() == 1) {
    write_chained_or_single(node.transitions[0], end, file);
  } else {
    write_multi(node, end, file);
  }
  return static_cast<std::uint32_t>(file.size() - 1);
}

bool stored_node_equals(const NodeContent& node, std::uint32_t address,
                        const std::vector<std::uint8_t>& file) {
  const MapBytes m{file.data(), file.size(), FST_VERSION};
  const auto stored = NodeLayout::decode(m, address);
  if (!stored || stored->is_final != node.is_final || stored->final_output(m) != node.final_output ||
      stored->ntrans != node.transitions.size()) {
    return false;
  }
  // The counts are equal by now, so i stays within node.transitions.
  for (std::uint32_t i = 0; i < stored->ntrans; ++i) {
    Transition t;
    if (!stored->transition(m, i, t) || t != node.transitions[i]) return false;
  }
  return true;
}

std::uint64_t hash_node(const NodeContent& node) {
  std::uint64_t h = mix(node.is_final ? 1 : 0, node.final_output);
  for (const Transition& t : node.transitions) {
    // The input fills the low 8 bits and the target the 32 above: input 0x61 and target 0x13 give
    // 0x1361.
    h = mix(h, std::uint64_t{t.input} | std::uint64_t{t.target} << 8);
    h = mix(h, t.output);
  }
  return h;
}

}  // namespace qm::fst::detail
