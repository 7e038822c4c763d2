// UTF-8 validation with the error texts of the data loaders.
#pragma once

#include <optional>
#include <string_view>

#include "format/error.h"

namespace qm {

// Nothing when the bytes are valid UTF-8; otherwise an error reading
// "invalid utf-8 sequence of {} bytes from index {}" or
// "incomplete utf-8 byte sequence from index {}".
std::optional<Error> check_utf8(std::string_view bytes);

bool is_utf8(std::string_view bytes);

}  // namespace qm
