/*
 * Turns each user action into a change of the App's state. apply counts the action, then hands it
 * to apply_in_viewer while the documents viewer is open, or otherwise to the handler for its kind.
 * Handlers that edit the query end in on_query_changed, which searches again and selects an entry;
 * those that move the selection go to select_entry directly. Enter on the matches is the
 * exception: it clears the search by hand, so that the accepted entry survives in the prev_
 * fields.
 */
#include "state/app.h"

#include <algorithm>
#include <utility>

#include "base/utf8.h"

namespace qm {
namespace {

// The sum is taken in 64 bits, since 65535 plus a large 32-bit delta would overflow, and is then
// clamped: 0 with delta -1 stays 0, and 65535 with +1 stays 65535.
std::uint16_t step_scroll(std::uint16_t scroll, std::int32_t delta) {
  const std::int64_t moved = std::int64_t{scroll} + delta;
  return static_cast<std::uint16_t>(std::clamp<std::int64_t>(moved, 0, 65535));
}

// Merges several lambdas into one visitor, overloaded by action type.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace

App::App(Glosses g, Morphology m, LayoutConfig l)
    : glosses(std::move(g)), morphology(std::move(m)), layout(l) {}

void App::clear_entry() {
  word.reset();
  entry.reset();
  expansions.clear();
  links.clear();
}

// An empty inflections list cannot take the focus, and an unchanged focus does not select again.
void App::set_focus(Focus f) {
  if (f == focus) return;
  if (f == Focus::Inflections && inflections.empty()) return;
  focus = f;
  select_entry();
}

// Needs an open viewer. The catch-all lambda is a template, so an exact handler wins over it and
// other actions are dropped. The visitor in apply has no such fallback: a new action type does not
// compile there without a handler. view refers into legal and must not be used after a reset.
void App::apply_in_viewer(Action::Variant& action) {
  LegalView& view = *legal;
  std::visit(Overloaded{
                 [&](Action::Move& a) { view.scroll = step_scroll(view.scroll, a.delta); },
                 [&](Action::Scroll& a) { view.scroll = step_scroll(view.scroll, a.delta); },
                 [&](Action::Tab&) {
                   view.doc = next(view.doc);
                   view.scroll = 0;
                 },
                 [&](Action::ToggleLegal&) { legal.reset(); },
                 [&](Action::Escape&) { legal.reset(); },
                 [](auto&) {},
             },
             action);
}

void App::enter() {
  if (fullscreen) {
    fullscreen = false;
    entry_scroll = 0;
    return;
  }
  if (focus == Focus::Inflections) {
    if (selected[1] < inflections.size()) {
      query = inflections[selected[1]].base;
      on_query_changed();
    }
    return;
  }
  // Accept the entry on show and clear the search.
  if (entry) {
    // std::exchange leaves the sources empty; a plain move would leave the optionals engaged with
    // moved-from values.
    prev_word = std::exchange(word, std::nullopt);
    prev_entry = std::exchange(entry, std::nullopt);
    prev_expansions = std::exchange(expansions, {});
  }
  // Cleared step by step because on_query_changed would also reset the prev_ fields just filled.
  query.clear();
  matches.clear();
  clear_entry();
  selected[0] = 0;
  no_match = false;
  entry_scroll = 0;
  inflections.clear();
  selected[1] = 0;
  focus = Focus::Matches;
}

void App::apply(Action action) {
  ++generation;
  if (legal) {
    apply_in_viewer(action.value);
    return;
  }
  std::visit(Overloaded{
                 [&](Action::Char& a) {
                   if (fullscreen) {
                     // The scroll is reset here because select_entry keeps it while the word stays
                     // the same, as it can from "kis" to "kiss".
                     fullscreen = false;
                     entry_scroll = 0;
                   }
                   utf8::append(query, a.c);
                   on_query_changed();
                 },
                 [&](Action::Backspace&) {
                   if (fullscreen) {
                     fullscreen = false;
                     entry_scroll = 0;
                   }
                   utf8::pop_back(query);
                   on_query_changed();
                 },
                 [&](Action::Move& a) {
                   if (fullscreen) {
                     entry_scroll = step_scroll(entry_scroll, a.delta);
                     return;
                   }
                   // The focus doubles as the index into selected: 0 for matches, 1 for
                   // inflections.
                   const std::size_t index = static_cast<std::size_t>(focus);
                   const std::size_t n = focus == Focus::Matches ? matches.size() : inflections.size();
                   // With n at 0, the n - 1 below would wrap around.
                   if (n == 0) return;
                   // Signed, so that a step up from row 0 gives -1 and is held at 0.
                   const std::int64_t s = std::int64_t{selected[index]} + a.delta;
                   selected[index] =
                       s < 0 ? 0 : static_cast<std::uint32_t>(std::min<std::int64_t>(s, std::int64_t(n - 1)));
                   select_entry();
                 },
                 [&](Action::Scroll& a) { entry_scroll = step_scroll(entry_scroll, a.delta); },
                 [&](Action::Enter&) { enter(); },
                 [&](Action::Tab&) {
                   if (focus == Focus::Matches) {
                     set_focus(inflections.empty() ? Focus::Matches : Focus::Inflections);
                   } else {
                     set_focus(Focus::Matches);
                   }
                 },
                 [&](Action::Focus& a) { set_focus(a.focus); },
                 [&](Action::ToggleFullscreen&) {
                   fullscreen = !fullscreen;
                   entry_scroll = 0;
                 },
                 [&](Action::SelectMatch& a) {
                   selected[0] = a.index;
                   focus = Focus::Matches;
                   select_entry();
                 },
                 [&](Action::SelectInflection& a) {
                   selected[1] = a.index;
                   focus = Focus::Inflections;
                   select_entry();
                 },
                 [&](Action::SetQuery& a) {
                   query = std::move(a.query);
                   on_query_changed();
                 },
                 [&](Action::ToggleLegal&) { legal = LegalView{0, LegalDoc::License}; },
                 [&](Action::Escape&) {},
             },
             action.value);
}

}  // namespace qm
