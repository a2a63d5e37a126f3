/*
 * Sorts a command's arguments in one pass in the constructor, then answers lookups from what it
 * stored. Values stay text until a getter converts them, so a malformed number is reported when
 * the command asks for it. An absent option gives nullopt, a bad one throws UsageError.
 */
#include "cli/arguments.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace wf::cli {

Arguments::Arguments(std::span<const std::string> args, std::span<const OptionSpec> specs) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" and an empty argument count as positional.
    if (arg.size() < 2 || arg[0] != '-') {
      positional_.push_back(arg);
      continue;
    }
    const OptionSpec* spec = nullptr;
    for (const OptionSpec& s : specs) {
      if (s.name == arg) spec = &s;
    }
    if (!spec) throw UsageError("unknown option " + arg);
    if (!spec->takesValue) {
      flags_.insert(arg);
      continue;
    }
    if (i + 1 >= args.size()) throw UsageError("option " + arg + " needs a value");
    // The next argument is taken as it stands, even with a leading "-", so "--clock -5" stores
    // "-5". A repeated option keeps its last value.
    values_[arg] = args[++i];
  }
}

std::optional<std::string> Arguments::value(std::string_view name) const {
  const auto it = values_.find(std::string(name));
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::string Arguments::required(std::string_view name) const {
  auto v = value(name);
  if (!v) throw UsageError("option " + std::string(name) + " is required");
  if (v->empty()) throw UsageError("option " + std::string(name) + " wants a value, not \"\"");
  return *v;
}

std::optional<int> Arguments::intValue(std::string_view name, int min, int max) const {
  const auto text = value(name);
  if (!text) return std::nullopt;
  int result = 0;
  const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), result);
  // The end check refuses "12x", where parsing stops after 12; an overflowing number sets ec.
  if (ec != std::errc() || end != text->data() + text->size() || result < min || result > max) {
    throw UsageError(std::string(name) + " wants a whole number from " + std::to_string(min) +
                     " to " + std::to_string(max) + ", not \"" + *text + "\"");
  }
  return result;
}

std::optional<double> Arguments::doubleValue(std::string_view name) const {
  const auto text = value(name);
  if (!text) return std::nullopt;
  char* end = nullptr;
  const double result = std::strtod(text->c_str(), &end);
  // strtod on "" stops at the terminator, which looks like success, hence the empty test. NaN
  // fails both comparisons, so the negated range refuses it along with infinity.
  if (text->empty() || *end != '\0' || !(result > -1e12 && result < 1e12)) {
    throw UsageError(std::string(name) + " wants a number, not \"" + *text + "\"");
  }
  return result;
}

std::optional<double> Arguments::doubleValue(std::string_view name, double min, double max) const {
  const std::optional<double> result = doubleValue(name);
  if (result && !(*result >= min && *result <= max)) {
    char range[64];
    std::snprintf(range, sizeof range, "%g to %g", min, max);
    throw UsageError(std::string(name) + " wants a number from " + range + ", not \"" +
                     *value(name) + "\"");
  }
  return result;
}

}  // namespace wf::cli
