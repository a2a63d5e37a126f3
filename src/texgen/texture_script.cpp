/*
 * Turns a texture slot into script text and reads such text back into the current slot of a store.
 * The writer takes names and parameter counts from kFactoryOperations, the table the reader
 * matches lines against, so both sides share one form. Reading runs in a fixed order, size, kind,
 * name, then commands, because the size decides how many commands fit. Diagnostics gather in one
 * result, handed out with the position where reading stopped. A script that breaks off leaves in
 * the store whatever was read before the break.
 */
#include "texgen/texture_script.h"

#include <algorithm>

#include "base/text_scan.h"

namespace wf {

std::string writeTextureScript(const TextureStore& store) {
  // While a command is being changed, the working count covers only part of the list. storedSlot
  // returns a copy with the whole count, so the commands behind the changed one are written too.
  return writeTextureScript(store.storedSlot(store.working.currentSlot));
}

std::string writeTextureScript(const TextureSlot& slot) {
  std::string out = "texture generation log\n";
  out += "tsize=" + std::to_string(slot.size) + ";\n";
  out += "ttype=" + std::to_string(slot.kind) + ";\n";
  out += "tname=";
  out += slot.nameView();
  out += ";\n";
  // The count is one past the last entry in use: a count of 3 writes entries 1 and 2, a count of 1
  // writes none. The cap keeps a larger count inside the array.
  const int count = std::min(slot.commandCount, kCommandEntryCount);
  for (int i = 1; i < count; ++i) {
    const TextureCommand& command = slot.commands[i];
    // An entry the reader could not name (never stored by this program) is written as an empty
    // command so the script stays readable.
    const bool known = command.operation >= 0 && command.operation < kOperationTableSize;
    const TextureOperation& op = kFactoryOperations[known ? command.operation : kOpEmpty];
    out += op.name;
    out += '(';
    for (int j = 0; j < op.paramCount; ++j) {
      if (j > 0) out += ',';
      out += std::to_string(command.params[j]);
    }
    if (command.operation == kOpDrwTxt) {
      out += ',';
      out += command.textView();
    }
    out += ");\n";
  }
  out += "end\n";
  return out;
}

namespace {

// Serves one read only, since finish moves the result out. It keeps references to the store and
// the line counter and a view of the text, so all three must outlive it.
class ScriptReader {
 public:
  ScriptReader(TextureStore& store, std::string_view text, TextLines& lines)
      : store_(store), text_(text), lines_(lines) {}

  ReadResult read(std::size_t position) {
    // Text ahead of "tsize=" is skipped, such as the heading line the writer puts out. Each later
    // search starts at the previous find, so the fields must come in the writer's order.
    std::size_t at = text_.find("tsize=", position);
    if (at == kNotFound) {
      problem(position, "not a texture script: no \"tsize=\" found");
      return finish(text_.size());
    }
    readSize(at + 6);
    at = text_.find("ttype=", at);
    if (at == kNotFound) return truncated("\"ttype=\"");
    readKind(at + 6);
    at = text_.find("tname=", at);
    if (at == kNotFound) return truncated("\"tname=\"");
    const std::size_t nameStart = at + 6;
    const std::size_t nameEnd = text_.find(';', nameStart);
    // Without a closing ";" the rest of the text counts as the name, and up to 99 characters of it
    // are set before the break is reported.
    const std::size_t nameLength = (nameEnd == kNotFound ? text_.size() : nameEnd) - nameStart;
    const std::string_view name = text_.substr(nameStart, std::min<std::size_t>(nameLength, 99));
    if (!store_.currentSlot().setNameFromFile(name)) {
      warning(nameStart, std::string(TextureSlot::kRefusedNameMessage));
    }
    if (nameEnd == kNotFound) return truncated("the end of the name line");
    // Steps over the ";" and one line-break character. The sum may lie past the end of the text,
    // which the loop in readCommands checks before it looks at a line.
    return readCommands(nameEnd + 2);
  }

 private:
  ReadResult readCommands(std::size_t line) {
    // Needs the size that readSize has set. At 1024 the limit is 21: entries 1 to 20 can be
    // filled, hence the "limit - 1" in the message.
    const int limit = maxCommandCount(store_.working.size);
    bool reportedFull = false;
    while (line < text_.size()) {
      const int operation = matchOperation(line);
      std::size_t reached = line;
      if (operation < 0) {
        warning(line, std::string(kUnknownCommandMessage));
      } else if (operation == kOpEnd) {
        return finish(line + 3);
      } else {
        // Read into a local first, so a command that breaks off leaves the slot's entry and the
        // count untouched.
        TextureCommand command;
        if (!readCommand(operation, line, command, reached)) return truncated("a command's end");
        int& n = store_.working.commandCount;
        if (n < limit) {
          store(command, store_.currentSlot().commands[n]);
          ++n;
        } else if (!reportedFull) {
          // Later lines are still parsed, to find "end" and the script's end position, but the
          // overflow is reported once.
          reportedFull = true;
          problem(line, "more commands than a texture of size " +
                            std::to_string(store_.working.size) + " holds (" +
                            std::to_string(limit - 1) + "); this line and the rest are dropped");
        }
      }
      const std::size_t semicolon = text_.find(';', reached);
      if (semicolon == kNotFound) break;
      line = semicolon + 2;
    }
    return truncated("the \"end\" line");
  }

  // The first entry whose name starts the line and is followed by "(" ("end" needs no bracket),
  // so "Map2dPShift" never takes a "Map2dPShift2" line nor "Clear" a "ClearRGB" line.
  int matchOperation(std::size_t line) const {
    const std::string_view rest = text_.substr(line);
    for (int e = 1; e < kOperationTableSize; ++e) {
      const std::string_view name = kFactoryOperations[e].name;
      if (!rest.starts_with(name)) continue;
      if (e == kOpEnd || (rest.size() > name.size() && rest[name.size()] == '(')) return e;
    }
    return -1;
  }

  // Reads the parameters (and the "DrwTxt" text); `reached` ends on the start of the last number
  // or of the text. False when the text ends before a searched separator.
  bool readCommand(int operation, std::size_t line, TextureCommand& command, std::size_t& reached) {
    const TextureOperation& op = kFactoryOperations[operation];
    command.operation = operation;
    reached = line + op.name.size();
    for (int j = 0; j < op.paramCount; ++j) {
      // The first number stands behind "(", the others behind a comma. In "(3,7)" the first search
      // stops before 3, and the second starts at 3 and finds the comma before 7.
      const std::size_t separator = text_.find(j == 0 ? '(' : ',', reached);
      if (separator == kNotFound) return false;
      reached = separator + 1;
      command.params[j] = number(reached);
    }
    if (operation == kOpDrwTxt) {
      const std::size_t comma = text_.find(',', reached);
      if (comma == kNotFound) return false;
      reached = comma + 1;
      const std::size_t close = text_.find(')', reached);
      if (close == kNotFound) return false;
      command.setText(text_.substr(reached, std::min<std::size_t>(close - reached, 31)));
    }
    return true;
  }

  // Only what the line carries is written: parameters beyond the operation's count keep what the
  // entry held, and only "DrwTxt" has a text.
  static void store(const TextureCommand& read, TextureCommand& entry) {
    entry.operation = read.operation;
    const int count = kFactoryOperations[read.operation].paramCount;
    std::copy_n(read.params.begin(), count, entry.params.begin());
    if (read.operation == kOpDrwTxt) entry.text = read.text;
  }

  void readSize(std::size_t position) {
    // A size of 2000 becomes 1024 and 0 becomes 1, each with a problem. maxCommandCount divides by
    // a value made from the size, so 0 must not get through.
    int size = number(position);
    if (size < 1 || size > kMaxTextureSize) {
      const int clamped = std::clamp(size, 1, kMaxTextureSize);
      problem(position, "texture size " + std::to_string(size) + " is outside 1 to 1024; " +
                            std::to_string(clamped) + " is used");
      size = clamped;
    }
    store_.working.size = size;
    store_.currentSlot().size = size;
  }

  void readKind(std::size_t position) {
    int kind = number(position);
    if (kind < kKindNormal || kind > kKindDisplacementMap) {
      problem(position, "texture kind " + std::to_string(kind) + " is not 0, 1 or 2; 0 is used");
      kind = kKindNormal;
    }
    store_.currentSlot().kind = kind;
  }

  int32_t number(std::size_t position) {
    const ScannedNumber n = scanNumber(text_, position);
    // The value is still returned after an overflow, so readSize and readKind check its range as
    // usual.
    if (n.overflow) problem(position, "number too large for 32 bits");
    return n.value;
  }

  ReadResult truncated(const std::string& what) {
    problem(text_.size(), "the script ends before " + what);
    return finish(text_.size());
  }
  void problem(std::size_t position, std::string message) {
    result_.diagnostics.push_back(
        {Diagnostic::Severity::kProblem, lines_.lineOf(position), std::move(message)});
  }
  void warning(std::size_t position, std::string message) {
    result_.diagnostics.push_back(
        {Diagnostic::Severity::kWarning, lines_.lineOf(position), std::move(message)});
  }
  ReadResult finish(std::size_t end) {
    result_.end = std::min(end, text_.size());
    return std::move(result_);
  }

  TextureStore& store_;
  std::string_view text_;
  TextLines& lines_;
  ReadResult result_;
};

}  // namespace

ReadResult readTextureScript(TextureStore& store, std::string_view text, std::size_t position,
                             TextLines* lines) {
  // Used when the caller passes no counter. The reader holds a reference to it, so it has to live
  // until read returns.
  TextLines own(text);
  return ScriptReader(store, text, lines ? *lines : own).read(position);
}

}  // namespace wf
