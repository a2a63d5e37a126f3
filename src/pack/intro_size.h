#pragma once
// Where an intro's bytes go: each part's bytes in the executable, read from the link's map (each
// function and table is an input section there, named after its object file), and its share of
// the packed file. A share is the part's fraction of the executable applied to the compressed
// bytes: an estimate, since LZMA packs some parts tighter than others; the stub counts exactly.

#include <cstddef>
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

// `packed` is the compressed executable's size and `stub` the stub's, both 0 for an unpacked
// intro.
IntroSize measureIntro(std::string_view linkMap, std::size_t unpacked, std::size_t packed,
                       std::size_t stub);

// The report as the command prints it, and as JSON.
std::string introSizeText(const IntroSize& size);
std::string introSizeJson(const IntroSize& size);

}  // namespace wf
