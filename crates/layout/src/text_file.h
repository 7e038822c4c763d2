// Small text files, read without ever waiting on the file and replaced
// without ever losing the old contents.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qm::layout {

// The file at path as UTF-8 text; absent when it is missing, unreadable, not
// a regular file (a directory, FIFO or device), longer than max_size bytes
// or not valid UTF-8. It is opened without blocking and at most
// max_size + 1 bytes are read, also from a file that grows meanwhile.
std::optional<std::string> read_text(const std::string& path, std::size_t max_size);

// Makes text the contents of the file at path, creating it (0666 less the
// umask) when missing; true when every byte was written. Symbolic links are
// followed: the file they end at is replaced and the links stay. Anything
// there other than a regular file this process may write (a directory,
// FIFO, device or read-only file) fails the write and is left alone.
//
// The text goes to a new file in the same directory, which takes the
// permission bits (and where it may, the owner) of the old file and then
// takes its place by rename, so a failed write leaves the old file as it was
// and nothing beside it. Only when that directory cannot take a new file is
// an existing file overwritten in place.
bool replace_text(const std::string& path, std::string_view text);

}  // namespace qm::layout
