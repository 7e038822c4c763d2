#include <algorithm>
#include <cstddef>

#include "base/utf8.h"
#include "dictionary/phrase.h"
#include "view/wrap.h"

namespace qm::view {

namespace {

std::uint16_t add_sat(std::uint16_t a, std::size_t b) {
  return static_cast<std::uint16_t>(std::min<std::size_t>(65535u, std::size_t{a} + b));
}

// How a word splits into an unlinked lead, the part inside a link and an
// unlinked tail (byte lengths), and the link's target.
struct WordLink {
  const Link* link = nullptr;
  std::size_t lead = 0;
  std::size_t inside = 0;
};

// The bytes of the word (at byte `start` of the text) whose characters lie
// wholly inside [link.start, link.end): the offset of the first such
// character within the word and their byte length (0: none).
std::pair<std::size_t, std::size_t> inside_part(const Token& word, const Link& link) {
  std::size_t first = 0;
  std::size_t size = 0;
  bool found = false;
  for (std::size_t at = 0; at < word.text.size();) {
    const utf8::Scalar s = utf8::decode_or_replace(word.text, at);
    const std::size_t begin = word.start + at;
    const std::size_t end = begin + s.size;
    const bool inside = link.start <= begin && end <= link.end;
    if (inside) {
      if (!found) first = at;
      found = true;
      size = at + s.size - first;
    } else if (found) {
      break;
    }
    at += s.size;
  }
  return {first, size};
}

// The link that marks the word: the first that covers it whole, else the
// first that covers some of its characters.
WordLink find_link(const Token& word, std::span<const Link> links) {
  for (const Link& link : links) {
    if (link.start <= word.start && word.end <= link.end) return WordLink{&link, 0, word.text.size()};
  }
  for (const Link& link : links) {
    if (link.start >= word.end || link.end <= word.start) continue;
    const auto [first, size] = inside_part(word, link);
    if (size > 0) return WordLink{&link, first, size};
  }
  return {};
}

}  // namespace

void flush_link(std::optional<PendingLink>& pending, ui::Style link_style, ui::Line& line,
                std::vector<LinkSpan>& links) {
  if (!pending) return;
  PendingLink run = std::move(*pending);
  pending.reset();
  const std::uint16_t end = add_sat(run.start, utf8::count_scalars(run.text));
  links.push_back(LinkSpan{run.start, end, std::move(run.target)});
  line.push(std::move(run.text), link_style);
}

std::vector<WrappedLine> wrap_linked(std::string_view prefix, std::string_view text,
                                     std::span<const Link> links, ui::Style style, std::uint16_t width) {
  const ui::Style link_style = style.add(ui::Modifier::Underlined);
  const std::uint16_t pw = add_sat(0, utf8::count_scalars(prefix));
  const std::string indent(pw, ' ');

  std::vector<WrappedLine> out;
  WrappedLine current{ui::Line::raw(std::string(prefix), style), {}};
  std::optional<PendingLink> pending;
  std::uint16_t col = pw;

  auto plain = [&](std::string_view part) {
    flush_link(pending, link_style, current.line, current.links);
    // Plain words and the spaces between them share one span: a line draws
    // the same, with a string or two instead of one a word.
    std::vector<ui::Span>& spans = current.line.spans;
    if (!spans.empty() && spans.back().style == style) {
      spans.back().text += part;
    } else {
      current.line.push(std::string(part), style);
    }
    col = add_sat(col, utf8::count_scalars(part));
  };

  for (const Token& word : tokens(text)) {
    const WordLink mark = find_link(word, links);
    const std::string_view lead = word.text.substr(0, mark.lead);
    const std::string_view inside = word.text.substr(mark.lead, mark.inside);
    const std::string_view tail = word.text.substr(mark.lead + mark.inside);
    const std::size_t wl = utf8::count_scalars(word.text);

    // Whether the word's first character continues the pending run.
    const bool continues = mark.link != nullptr && lead.empty() && pending && pending->target == mark.link->target;

    if (col > pw && add_sat(add_sat(col, 1), wl) > width) {
      flush_link(pending, link_style, current.line, current.links);
      out.push_back(std::move(current));
      current = WrappedLine{ui::Line::raw(indent, style), {}};
      col = pw;
    } else if (col > pw) {
      if (continues) {
        pending->text += ' ';
        col = add_sat(col, 1);
      } else {
        plain(" ");
      }
    }

    if (mark.link == nullptr) {
      plain(word.text);
      continue;
    }
    if (!lead.empty()) plain(lead);
    if (pending && pending->target == mark.link->target) {
      pending->text += inside;
    } else {
      flush_link(pending, link_style, current.line, current.links);
      pending = PendingLink{std::string(inside), mark.link->target, col};
    }
    col = add_sat(col, utf8::count_scalars(inside));
    if (!tail.empty()) plain(tail);
  }
  flush_link(pending, link_style, current.line, current.links);
  out.push_back(std::move(current));
  return out;
}

std::vector<ui::Line> wrap_plain(std::string_view prefix, std::string_view text, ui::Style style,
                                 std::uint16_t width) {
  std::vector<ui::Line> lines;
  for (WrappedLine& w : wrap_linked(prefix, text, {}, style, width)) lines.push_back(std::move(w.line));
  return lines;
}

}  // namespace qm::view
