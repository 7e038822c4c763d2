// Test helper: a small dictionary and an App over it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/testing/fixture.h"
#include "state/app.h"
#include "ui/buffer.h"
#include "ui/frame.h"
#include "view/render.h"

namespace qm::view::testing {

// Owns the data files that the App's datasets borrow.
struct TestApp {
  std::unique_ptr<qm::testing::DataFiles> files;
  std::unique_ptr<App> app;

  App& operator*() { return *app; }
  App* operator->() { return app.get(); }
};

inline TestApp make_app(const qm::testing::DatasetBuilder& builder, LayoutConfig layout = {}) {
  qm::testing::Dataset ds = builder.build();
  TestApp t;
  t.files = std::move(ds.files);
  t.app = std::make_unique<App>(std::move(ds.glosses), std::move(ds.morphology), layout);
  return t;
}

// Headwords kissa, koira, talo and iso talo; forms kissan, kissat, koiran
// and talon. The entry of kissa has a link with punctuation at its edges,
// a two-word link, expansions at both levels and one through a base word.
inline qm::testing::DatasetBuilder small_dictionary() {
  qm::testing::DatasetBuilder b;
  b.headword("kissa", {{"noun", {"cat, not a (koira).", "a small pet"}}, {"", {"lives in an iso talo"}}});
  b.headword("koira", {{"noun", {"dog, kept in a talo"}}});
  b.headword("talo", {{"noun", {"house", "building"}}});
  b.headword("iso talo", {{"noun", {"big house"}}});
  b.form("kissan", {"kissa"});
  b.form("kissat", {"kissa"});
  b.form("koiran", {"koira"});
  b.form("talon", {"talo"});
  return b;
}

// Forty headwords w00 to w39 and no inflected forms.
inline qm::testing::DatasetBuilder forty_words() {
  qm::testing::DatasetBuilder b;
  for (int i = 0; i < 40; ++i) {
    std::string name = std::to_string(100 + i);
    name[0] = 'w';
    b.headword(name, {{"noun", {"word"}}});
  }
  return b;
}

inline void type(App& app, std::string_view text) {
  for (char c : text) app.apply(Action{Action::Char{static_cast<char32_t>(c)}});
}

// Draws one frame of the given size into a fresh buffer.
inline ui::Buffer draw(App& app, ViewState& view, std::uint16_t width, std::uint16_t height) {
  ui::Buffer buffer(ui::Rect{0, 0, width, height});
  ui::Frame frame{buffer};
  render(frame, app, view);
  return buffer;
}

}  // namespace qm::view::testing
