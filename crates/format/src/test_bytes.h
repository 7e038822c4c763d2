// Byte-buffer helpers for the tests of this crate.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "base/bytes.h"

namespace qm::test {

// Bytes given as a mix of text and single byte values.
class Bytes {
 public:
  Bytes() = default;
  Bytes(std::string_view text) { add(text); }  // NOLINT: implicit for tables
  Bytes(std::initializer_list<int> values) { add(values); }

  Bytes& add(std::string_view text) {
    data_.insert(data_.end(), text.begin(), text.end());
    return *this;
  }
  Bytes& add(std::initializer_list<int> values) {
    for (int v : values) data_.push_back(static_cast<std::uint8_t>(v));
    return *this;
  }
  Bytes& u16(std::uint16_t v) {
    put_le_u16(data_, v);
    return *this;
  }
  Bytes& u32(std::uint32_t v) {
    put_le_u32(data_, v);
    return *this;
  }

  const std::vector<std::uint8_t>& vec() const { return data_; }
  operator std::span<const std::uint8_t>() const { return data_; }  // NOLINT

 private:
  std::vector<std::uint8_t> data_;
};

}  // namespace qm::test
