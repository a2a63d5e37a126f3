#pragma once
// What an action (open, save, undo, a check) reports back: whether it worked and, when not, why,
// in words for the user. Core code shows nothing itself: the CLI prints the message and exits 1,
// the editor shows it in a message box. Readers of stored text report Diagnostics instead.

#include <string>
#include <utility>

namespace wf {

struct [[nodiscard]] Result {
  bool ok = false;
  std::string message;  // why it failed: "cannot open: No such file or directory"

  static Result success() { return {true, {}}; }
  static Result failure(std::string message) { return {false, std::move(message)}; }
};

// An action that makes something: the result, and what it made when it worked.
template <typename T>
struct [[nodiscard]] Outcome : Result {
  T value;
};

}  // namespace wf
