#pragma once
// Where an intro's bytes go: each part's bytes in the executable, read from the link's map (each
// function and table is an input section there, named after its object file), and its share of
// the packed file. A part's share is measured: the executable is packed again with the part's
// bytes blanked, and what that saves, against what blanking each other part saves, apportions
// the packed bytes (LZMA packs some parts far tighter than others: arrays of zeros to almost
// nothing). One operation's share within its family follows its bytes; the stub counts exactly.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wf {

struct IntroPart {
  std::string name;  // "texture operations", "texture operation Blur", "music", ...
  std::size_t bytes = 0;
  std::size_t packedShare = 0;
  bool detail = false;  // one operation's code, counted within "texture operations" too
};

struct IntroSize {
  std::size_t total = 0;         // the file as written
  std::size_t unpacked = 0;      // the executable
  std::vector<IntroPart> parts;  // the largest first; details behind their family
};

// Packs an executable as the intro is packed and says how many bytes came out (0: it could not,
// and the shares follow the parts' bytes instead).
using IntroPacker = std::function<std::size_t(const std::string& executable)>;

// What the link says of where each function and table came from: its memory map, and the symbols
// each object it read defines (`nm -A --defined-only --format=posix`), which name the object
// behind each function and table the link-time optimisation compiled anew.
struct IntroLink {
  std::string_view map, symbols;
};

// `executable` is the linked file; `packed` the compressed executable's size and `stub` the
// stub's, both 0 for an unpacked intro (whose shares are its bytes).
IntroSize measureIntro(const IntroLink& link, const std::string& executable, std::size_t packed,
                       std::size_t stub, const IntroPacker& pack);

// The report as the command prints it, and as JSON.
std::string introSizeText(const IntroSize& size);
std::string introSizeJson(const IntroSize& size);

}  // namespace wf
