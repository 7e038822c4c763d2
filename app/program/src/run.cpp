#include "program/run.h"

#include <unistd.h>

#include <utility>

#include "state/app.h"
#include "dictionary/glosses.h"
#include "layout/layout_file.h"
#include "dictionary/morphology.h"
#include "view/view_state.h"
#include "input/event_source.h"
#include "input/signals.h"
#include "program/event_loop.h"
#include "program/startup.h"
#include "terminal/output.h"
#include "terminal/screen.h"

namespace qm::program {

namespace {

Result<void> run_program(const DataFiles& data) {
  QM_TRY(auto glosses, Glosses::load(data.glosses_fst, data.glosses_bin));
  QM_TRY(auto morphology, Morphology::load(data.inflections_fst, data.multi_bin, glosses));

  // Size changes and the session's signals are noticed from here on; the
  // terminal is not touched yet.
  QM_TRY(auto events, term::EventSource::open());
  QM_TRY(term::catch_session_signals());
  // Declared before the terminal object, which writes to it until its end.
  term::FdOutput out(STDOUT_FILENO);
  QM_TRY(auto terminal, set_up_terminal(out));

  // Whatever ends the session, an exception included, the terminal is given
  // back before anything is reported.
  Result<void> result = catch_exceptions([&]() -> Result<void> {
    App app(std::move(glosses), std::move(morphology), layout::load_layout());
    view::ViewState view;
    return run_event_loop(terminal, events, app, view);
  });
  return tear_down(terminal, std::move(result));
}

}  // namespace

Result<void> run(const DataFiles& data) {
  return catch_exceptions([&] { return run_program(data); });
}

}  // namespace qm::program
