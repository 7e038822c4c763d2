// The key bindings: what a key event does.
#pragma once

#include <variant>

#include "state/app.h"
#include "input/event.h"

namespace qm::program {

// A key with no binding.
struct NoAction {};
// A key that ends the program.
struct Quit {};

using KeyResult = std::variant<NoAction, Quit, Action>;

// The binding of a key event: only presses count; legal_open says whether
// the documents viewer is open (Esc and ctrl+c close it then, else quit).
KeyResult key_result(const term::KeyEvent& key, bool legal_open);

}  // namespace qm::program
