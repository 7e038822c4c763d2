// The application state and the actions that change it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "dictionary/dictionary.h"
#include "dictionary/expansions.h"
#include "dictionary/glosses.h"
#include "dictionary/links.h"
#include "dictionary/morphology.h"
#include "layout/layout.h"
#include "state/legal_view.h"

namespace qm {

enum class Focus : std::uint8_t { Matches = 0, Inflections = 1 };

// One row of the inflections list: a form and one of its base words, never
// equal to the form.
struct InflectionPair {
  std::string form;
  std::string base;
  bool operator==(const InflectionPair&) const = default;
};

// One user action, handed by value to App::apply.
struct Action {
  struct Char { char32_t c; };
  struct Backspace {};
  struct Move { std::int32_t delta; };
  struct Scroll { std::int32_t delta; };
  struct Enter {};
  struct Tab {};
  struct Focus { qm::Focus focus; };
  struct ToggleFullscreen {};
  struct SelectMatch { std::uint32_t index; };
  struct SelectInflection { std::uint32_t index; };
  struct SetQuery { std::string query; };
  struct ToggleLegal {};
  struct Escape {};

  using Variant = std::variant<Char, Backspace, Move, Scroll, Enter, Tab, Focus, ToggleFullscreen,
                               SelectMatch, SelectInflection, SetQuery, ToggleLegal, Escape>;
  Variant value;

  template <typename T>
  Action(T v) : value(std::move(v)) {}  // NOLINT: implicit by design
};

class App {
 public:
  App(Glosses glosses, Morphology morphology, LayoutConfig layout);

  // Owned data.
  std::string query;
  std::vector<HeadwordRow> matches;
  std::optional<std::string> word;
  std::optional<Entry> entry;
  std::vector<std::vector<Expansion>> expansions;
  std::vector<std::vector<Link>> links;
  std::optional<std::string> prev_word;
  std::optional<Entry> prev_entry;
  std::vector<std::vector<Expansion>> prev_expansions;
  std::vector<InflectionPair> inflections;
  Glosses glosses;
  Morphology morphology;

  // Plain fields.
  std::optional<LegalView> legal;
  std::array<std::uint32_t, 2> selected{0, 0};
  Focus focus = Focus::Matches;
  LayoutConfig layout;
  std::uint64_t generation = 0;
  std::uint16_t entry_scroll = 0;
  bool no_match = false;
  bool fullscreen = false;

  void apply(Action action);
  void set_focus(Focus f);
  void clear_entry();
  void on_query_changed();
  void select_entry();

  // Whether inflections.fst holds any key: the inflections list and the
  // horizontal divider exist only then.
  bool has_inflections() const { return morphology.fst().key_count != 0; }
  Dictionary dictionary() const { return Dictionary{glosses, morphology}; }

 private:
  void apply_in_viewer(Action::Variant& action);
  void enter();
};

// Rows of the inflected-form search flattened into at most `limit` pairs,
// dropping bases equal to their form.
std::vector<InflectionPair> flatten_pairs(const std::vector<InflectionRow>& rows, std::size_t limit);

}  // namespace qm
