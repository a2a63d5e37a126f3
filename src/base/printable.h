#pragma once
// Text from files (names, commands) shown to a user. A name may hold line feeds or terminal escape
// sequences; printed as it is, it could forge further messages or drive the user's terminal.

#include <string>
#include <string_view>

namespace wf {

// Control characters (C0, DEL and the UTF-8 encoded C1 controls) and bytes that are not UTF-8
// become visible escapes: "\n", "\t", "\x1b"; a backslash becomes "\\". Valid UTF-8 stays as is.
std::string printable(std::string_view text);

// True when the text holds a C0 control character or DEL: names read from files holding one
// (a line feed, an escape sequence) are refused.
bool hasControlCharacters(std::string_view text);

}  // namespace wf
