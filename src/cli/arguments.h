#pragma once
// Command-line parsing shared by every CLI command: positional arguments, options with values,
// flags, and the exit statuses (1 for bad input or a failed file, 2 for usage errors).

#include <map>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "cli/messages.h"

namespace wf::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct OptionSpec {
  std::string_view name;  // "-o", "--stage"
  bool takesValue;
};

class Arguments {
 public:
  // Throws UsageError for unknown options and missing values.
  Arguments(std::span<const std::string> args, std::span<const OptionSpec> specs);

  const std::vector<std::string>& positional() const { return positional_; }
  bool flag(std::string_view name) const { return flags_.contains(std::string(name)); }
  std::optional<std::string> value(std::string_view name) const;
  // The value of an option that must be given, and not as "".
  std::string required(std::string_view name) const;
  std::optional<int> intValue(std::string_view name, int min, int max) const;
  std::optional<double> doubleValue(std::string_view name) const;
  // A number within min .. max, or a usage error naming the option and its range.
  std::optional<double> doubleValue(std::string_view name, double min, double max) const;

 private:
  std::vector<std::string> positional_;
  std::map<std::string, std::string> values_;
  std::set<std::string> flags_;
};

}  // namespace wf::cli
