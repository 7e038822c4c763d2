#include "startup.h"

namespace qm::program {

Result<void> enter_full_screen(term::Sink& out) {
  if (auto r = out.write(ENTER_SEQUENCES); !r) return r;
  return out.flush();
}

Result<void> restore_terminal(term::RawMode& raw, term::Sink& out) {
  if (auto r = raw.disable(); !r) return r;
  if (auto r = out.write(MOUSE_OFF_SEQUENCES); !r) return r;
  if (auto r = out.write(LEAVE_ALTERNATE_SCREEN); !r) return r;
  return out.flush();
}

}  // namespace qm::program
