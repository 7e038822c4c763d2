/*
 * Runs the program from loading the data to giving the terminal back. Everything that can fail
 * without the terminal comes first, so a load error is returned with the screen untouched. Then
 * come raw mode, the full screen, the terminal object and the event loop, and both the failed
 * set-up and the normal end go through restore_terminal.
 */
#include "run.h"

#include <unistd.h>

#include <optional>
#include <utility>

#include "core/app.h"
#include "core/glosses.h"
#include "core/layout_file.h"
#include "core/morphology.h"
#include "core/view_state.h"
#include "event_loop.h"
#include "input/raw_mode.h"
#include "input/reader.h"
#include "startup.h"
#include "terminal/screen.h"
#include "terminal/size.h"
#include "terminal/sink.h"

namespace qm::program {

Result<void> run(const DataFiles& data) {
  auto glosses = Glosses::load(data.glosses_fst, data.glosses_bin);
  if (!glosses) return std::unexpected(std::move(glosses.error()));
  auto morphology = Morphology::load(data.inflections_fst, data.inflections_multi_bin, *glosses);
  if (!morphology) return std::unexpected(std::move(morphology.error()));

  // Standard input, or the controlling terminal when it is not one.
  auto input = term::Input::open();
  if (!input) return std::unexpected(std::move(input.error()));
  term::RawMode raw(input->fd());
  if (auto r = raw.enable(); !r) return r;

  term::Sink out = term::Sink::to_fd(STDOUT_FILENO);
  // Stays empty until the full screen is entered. Terminal can't be assigned, so emplace moves the
  // finished object in.
  std::optional<term::Terminal> terminal;
  Result<void> set_up = enter_full_screen(out);
  if (set_up) {
    auto made = term::Terminal::create(out, term::fd_size_source(STDOUT_FILENO));
    if (made) {
      terminal.emplace(std::move(*made));
    } else {
      set_up = std::unexpected(std::move(made.error()));
    }
  }
  // Both set-up failures meet here, with raw mode already on. If restoring fails too, that error
  // is returned in place of the set-up error.
  if (!set_up) {
    if (auto restored = restore_terminal(raw, out); !restored) return restored;
    return set_up;
  }

  App app(std::move(*glosses), std::move(*morphology), layout::load_layout());
  view::ViewState view;
  Result<void> result = run_event_loop(*terminal, *input, app, view);

  // Tear-down: a failure here replaces the loop's own result.
  if (auto restored = restore_terminal(raw, out); !restored) return restored;
  if (auto shown = terminal->show_cursor(); !shown) return shown;
  return result;
}

}  // namespace qm::program
