// The intro's executable without section headers: cut after the last byte a program header
// names, the header's section fields cleared, everything before unchanged; files that are no
// 64-bit ELF executable, or whose headers point past their end, are refused.

#include "pack/elf_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

namespace wf {
namespace {

template <class T>
void put(std::string& elf, std::size_t at, T value) {
  std::memcpy(elf.data() + at, &value, sizeof value);
}

template <class T>
T get(const std::string& elf, std::size_t at) {
  T value;
  std::memcpy(&value, elf.data() + at, sizeof value);
  return value;
}

// Two loaded segments ending at 0x180 and a note inside the first, then three section headers
// (64 bytes each) at 0x200; the bytes are varied so a moved byte shows.
std::string executable() {
  std::string elf(0x200 + 3 * 64, '\0');
  for (std::size_t i = 0x100; i < elf.size(); ++i) elf[i] = static_cast<char>(i * 7 + 1);
  std::memcpy(elf.data(),
              "\x7f"
              "ELF\x02\x01\x01",
              7);
  put(elf, 0x20, uint64_t{64});     // program headers
  put(elf, 0x28, uint64_t{0x200});  // section headers
  put(elf, 0x36, uint16_t{56});
  put(elf, 0x38, uint16_t{3});
  put(elf, 0x3a, uint16_t{64});
  put(elf, 0x3c, uint16_t{3});
  put(elf, 0x3e, uint16_t{2});
  const auto segment = [&](int k, uint32_t type, uint64_t offset, uint64_t bytes) {
    const std::size_t at = 64 + 56 * k;
    put(elf, at, type);
    put(elf, at + 8, offset);
    put(elf, at + 16, 0x400000 + offset);
    put(elf, at + 32, bytes);
  };
  segment(0, 1, 0, 0x100);
  segment(1, 1, 0x100, 0x80);
  segment(2, 4, 0xe0, 0x20);
  return elf;
}

TEST(ElfFile, WithoutSectionHeadersEndsWhereTheLoadedBytesEnd) {
  const std::string elf = executable();
  const std::optional<std::string> trimmed = withoutSectionHeaders(elf);
  ASSERT_TRUE(trimmed);
  ASSERT_EQ(trimmed->size(), 0x180u);
  EXPECT_EQ(get<uint64_t>(*trimmed, 0x28), 0u);
  for (std::size_t field : {0x3a, 0x3c, 0x3e}) EXPECT_EQ(get<uint16_t>(*trimmed, field), 0u);
  // Everything else the loader reads is as it was.
  std::string expected = elf.substr(0, 0x180);
  std::memset(expected.data() + 0x28, 0, 8);
  std::memset(expected.data() + 0x3a, 0, 6);
  EXPECT_EQ(*trimmed, expected);
  // The loaded bytes are still found where they were.
  EXPECT_EQ(LoadedSegments(*trimmed).offsetOf(0x400140, 0x40), std::optional<std::size_t>(0x140));
}

TEST(ElfFile, RefusesWhatIsNoSoundExecutable) {
  const std::pair<const char*, std::function<void(std::string&)>> cases[] = {
      {"a shell script", [](std::string& e) { e = "#!/bin/sh\nexit\n"; }},
      {"a 32-bit file", [](std::string& e) { e[4] = 1; }},
      {"a big-endian file", [](std::string& e) { e[5] = 2; }},
      {"program headers past the end", [](std::string& e) { put(e, 0x20, uint64_t{0x1f0}); }},
      {"a segment past the end", [](std::string& e) { put(e, 64 + 56 + 32, uint64_t{0x1000}); }},
      {"a segment's offset past the end",
       [](std::string& e) { put(e, 64 + 56 + 8, uint64_t{0xffffffffffffff00}); }},
      {"cut inside its header", [](std::string& e) { e.resize(0x30); }},
  };
  for (const auto& [name, damage] : cases) {
    SCOPED_TRACE(name);
    std::string elf = executable();
    damage(elf);
    EXPECT_FALSE(withoutSectionHeaders(elf));
  }
}

}  // namespace
}  // namespace wf
