// The error value: a message with an ordered chain of context messages added
// on the way up, and the report that the program prints for it. Fallible
// operations return a Result, and QM_TRY hands a failure on to the caller.
//
//   Result<Header> parse_header(std::span<const std::uint8_t> bytes);
//
//   Result<Index> load(std::span<const std::uint8_t> bytes) {
//     QM_TRY(auto header, parse_header(bytes), "parsing the header");
//     QM_TRY(check(header));
//     ...
//   }
#pragma once

#include <exception>
#include <expected>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace qm {

class Error {
 public:
  explicit Error(std::string message);

  // Wraps this error in a context message; the context becomes the outermost
  // message and everything so far becomes its causes.
  Error context(std::string message) &&;
  Error context(std::string message) const&;

  // Outermost message first.
  const std::vector<std::string>& chain() const { return chain_; }
  const std::string& message() const { return chain_.front(); }

  // "Error: " with the message, then, when there are causes, an empty line,
  // "Caused by:" and the causes, ending with a newline.
  std::string report() const;

 private:
  std::vector<std::string> chain_;
};

template <typename T>
using Result = std::expected<T, Error>;

// The failure of a Result, from a message or from an error value.
inline std::unexpected<Error> fail(std::string message) {
  return std::unexpected(Error(std::move(message)));
}
inline std::unexpected<Error> fail(Error error) { return std::unexpected(std::move(error)); }

// Calls f, which returns a Result, and gives that result; an exception that
// leaves f becomes an error value with the exception's text (what()), so
// that the caller's clean-up still runs before anything is reported.
template <typename F>
auto catch_exceptions(F&& f) -> decltype(f()) {
  try {
    return f();
  } catch (const std::exception& e) {
    return fail(e.what());
  } catch (...) {
    return fail("unknown exception");
  }
}

namespace detail {

// What QM_TRY assigns from a successful result: its value, or for a
// Result<void> a value that only std::ignore takes.
struct NoValue {};
template <typename T>
decltype(auto) try_value(Result<T>& result) {
  if constexpr (std::is_void_v<T>) {
    return NoValue{};
  } else {
    return std::move(*result);
  }
}

}  // namespace detail

}  // namespace qm

// QM_TRY hands the error of a Result on to the caller, itself returning a
// Result of any type; it takes one to three arguments:
//   QM_TRY(expr)                   returns expr's error, if any
//   QM_TRY(lhs, expr)              the same; on success lhs = expr's value,
//                                  where lhs is a declaration (auto x) or an
//                                  lvalue (std::ignore for a Result<void>)
//   QM_TRY(lhs, expr, context)     the same, with the error wrapped in the
//                                  context message, evaluated only on failure
// An argument that holds a comma outside parentheses needs parentheses; the
// forms with lhs declare a hidden result variable, so take one to a line.
#define QM_TRY(...) QM_TRY_PICK_(__VA_ARGS__, QM_TRY_3_, QM_TRY_2_, QM_TRY_1_, unused)(__VA_ARGS__)

#define QM_TRY_PICK_(a, b, c, chosen, ...) chosen
#define QM_TRY_NAME_(line) QM_TRY_NAME2_(line)
#define QM_TRY_NAME2_(line) qm_try_result_##line
#define QM_TRY_1_(expr)                                                          \
  do {                                                                           \
    if (auto qm_try_result_ = (expr); !qm_try_result_) {                         \
      return ::std::unexpected(::std::move(qm_try_result_).error());             \
    }                                                                            \
  } while (false)
#define QM_TRY_2_(lhs, expr) QM_TRY_WITH_(lhs, expr, QM_TRY_NAME_(__LINE__), )
#define QM_TRY_3_(lhs, expr, message) QM_TRY_WITH_(lhs, expr, QM_TRY_NAME_(__LINE__), .context(message))
#define QM_TRY_WITH_(lhs, expr, result, wrap)                               \
  auto result = (expr);                                                     \
  if (!result) return ::std::unexpected(::std::move(result).error() wrap); \
  lhs = ::qm::detail::try_value(result)
