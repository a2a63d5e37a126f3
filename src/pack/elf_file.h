#pragma once
// What the intro's build reads and changes in a linked 64-bit little-endian ELF executable: where
// its loaded bytes lie in the file, and the file without what the loader never reads.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wf {

// Where the bytes loaded at an address lie in an executable's file: its loaded segments, read
// from the program headers. A file that is no such executable has none.
class LoadedSegments {
 public:
  explicit LoadedSegments(std::string_view elf);

  // The file offset of `bytes` bytes loaded at `address`, when all of them are in the file.
  std::optional<std::size_t> offsetOf(uint64_t address, std::size_t bytes) const;
  // Where the last byte any program header names ends: what the loader reads of the file.
  std::size_t loadedEnd() const { return loadedEnd_; }

 private:
  struct Segment {
    uint64_t offset = 0, address = 0, fileBytes = 0;
  };
  std::vector<Segment> segments_;
  std::size_t fileBytes_ = 0;
  std::size_t loadedEnd_ = 0;
};

// The executable without its section headers and whatever follows the bytes its program headers
// name (the section names, the compiler's note): the loader reads neither, and they pack poorly.
// Nothing when the file is no 64-bit little-endian ELF executable whose program headers lie
// within it.
std::optional<std::string> withoutSectionHeaders(std::string_view elf);

}  // namespace wf
