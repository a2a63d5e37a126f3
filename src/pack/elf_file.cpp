/*
 * Finds out from a linked executable's program headers which file bytes the loader needs, maps
 * load addresses to file offsets, and cuts the file down to those bytes. The LoadedSegments
 * constructor does all the parsing and sets the loaded end last, so an end of 0 tells
 * withoutSectionHeaders that the headers were not accepted.
 */
#include "pack/elf_file.h"

#include <algorithm>
#include <cstring>

namespace wf {

namespace {

// The ELF header's fields this file reads or clears.
constexpr std::size_t kClass = 4, kByteOrder = 5, kProgramHeaders = 0x20, kSectionHeaders = 0x28,
                      kProgramHeaderSize = 0x36, kProgramHeaderCount = 0x38,
                      kSectionHeaderSize = 0x3a, kHeaderEnd = 0x40;
constexpr uint32_t kLoad = 1;

template <class T>
bool read(std::string_view elf, std::size_t at, T& value) {
  // Compares by subtraction, since adding a huge offset and the size could wrap around. The copy
  // also allows unaligned offsets.
  if (at > elf.size() || sizeof value > elf.size() - at) return false;
  std::memcpy(&value, elf.data() + at, sizeof value);
  return true;
}

bool isElf64(std::string_view elf) {
  // The signature is split in two because "E" is a hex digit and would be taken into the "\x7f"
  // escape.
  return elf.size() >= kHeaderEnd &&
         elf.substr(0, 4) ==
             "\x7f"
             "ELF" &&
         elf[kClass] == 2 && elf[kByteOrder] == 1;
}

}  // namespace

LoadedSegments::LoadedSegments(std::string_view elf) : fileBytes_(elf.size()) {
  uint64_t tableAt = 0;
  uint16_t entrySize = 0, entries = 0;
  // An entry needs 40 bytes because the last field read is 8 bytes at offset 32.
  if (!isElf64(elf) || !read(elf, kProgramHeaders, tableAt) ||
      !read(elf, kProgramHeaderSize, entrySize) || !read(elf, kProgramHeaderCount, entries) ||
      entrySize < 40 || tableAt > elf.size() ||
      static_cast<uint64_t>(entrySize) * entries > elf.size() - tableAt) {
    return;
  }
  uint64_t end =
      std::max<uint64_t>(kHeaderEnd, tableAt + static_cast<uint64_t>(entrySize) * entries);
  for (uint16_t k = 0; k < entries; ++k) {
    const std::size_t at = tableAt + static_cast<std::size_t>(k) * entrySize;
    uint32_t type = 0;
    Segment s;
    if (!read(elf, at, type) || !read(elf, at + 8, s.offset) || !read(elf, at + 16, s.address) ||
        !read(elf, at + 32, s.fileBytes)) {
      return;
    }
    if (s.offset > elf.size() || s.fileBytes > elf.size() - s.offset) return;
    // Every entry moves the end, loaded or not; only loadable ones are kept for address lookups.
    end = std::max(end, s.offset + s.fileBytes);
    if (type == kLoad) segments_.push_back(s);
  }
  loadedEnd_ = static_cast<std::size_t>(end);
}

std::optional<std::size_t> LoadedSegments::offsetOf(uint64_t address, std::size_t bytes) const {
  for (const Segment& s : segments_) {
    // With a segment at address 0x401000 and file offset 0x1000, address 0x401010 gives 0x1010.
    // Memory beyond the segment's file bytes has no offset.
    if (address >= s.address && address - s.address <= s.fileBytes &&
        bytes <= s.fileBytes - (address - s.address)) {
      const uint64_t at = s.offset + (address - s.address);
      if (at <= fileBytes_ && bytes <= fileBytes_ - at) return static_cast<std::size_t>(at);
    }
  }
  return std::nullopt;
}

std::optional<std::string> withoutSectionHeaders(std::string_view elf) {
  const LoadedSegments segments(elf);
  // An accepted file's end is at least 0x40, so both fills below stay inside the header.
  if (segments.loadedEnd() == 0) return std::nullopt;
  std::string trimmed(elf.substr(0, segments.loadedEnd()));
  // No section header table: its offset, entry size, count and the names' index all zero.
  std::fill_n(trimmed.begin() + kSectionHeaders, 8, '\0');
  std::fill_n(trimmed.begin() + kSectionHeaderSize, 6, '\0');
  return trimmed;
}

}  // namespace wf
