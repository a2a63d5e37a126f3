// The size report's packed shares: measured by packing again without each part, so a part that
// packs to almost nothing is shown so, whatever its bytes.

#include "pack/intro_size.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace wf {
namespace {

// A 64-bit ELF file of 12 KiB loaded whole at 0x400000, with 4 KiB of zeros at 0x401000 (the
// pack's arrays) and 4 KiB of varied bytes at 0x402000 (the renderer's code).
std::string executable() {
  std::string elf(0x3000, '\0');
  std::memcpy(elf.data(),
              "\x7f"
              "ELF\x02\x01",  // 64-bit, little-endian
              6);
  const auto put = [&](std::size_t at, auto value) {
    std::memcpy(elf.data() + at, &value, sizeof value);
  };
  put(0x20, uint64_t{64});  // program headers
  put(0x36, uint16_t{56});
  put(0x38, uint16_t{1});
  put(64, uint32_t{1});  // loaded: file offset 0 at 0x400000, all of it
  put(64 + 16, uint64_t{0x400000});
  put(64 + 32, uint64_t{elf.size()});
  for (std::size_t i = 0; i < 0x1000; ++i) elf[0x2000 + i] = static_cast<char>(1 + i % 251);
  return elf;
}

constexpr const char* kMap =
    "Linker script and memory map\n\n"
    " .data.tdt      0x0000000000401000     0x1000 /tmp/b/intro_data.o\n"
    " .text._ZN2wf13FrameRenderer5frameEd\n"
    "                0x0000000000402000     0x1000 "
    "lib/libwf_intro_render.a(frame_renderer.cpp.o)\n";

// A stand-in for LZMA that packs zeros to nothing: one byte per byte that is not zero.
std::size_t nonZeroBytes(const std::string& bytes) {
  return static_cast<std::size_t>(
      std::count_if(bytes.begin(), bytes.end(), [](char c) { return c != '\0'; }));
}

std::size_t shareOf(const IntroSize& size, const std::string& part) {
  for (const IntroPart& p : size.parts) {
    if (p.name == part) return p.packedShare;
  }
  ADD_FAILURE() << "no part " << part;
  return 0;
}

TEST(IntroSize, APartThatPacksToNothingHasNoShareWhateverItsBytes) {
  const std::string elf = executable();
  const std::size_t packed = nonZeroBytes(elf);
  const IntroSize size = measureIntro({kMap, {}}, elf, packed, 100, nonZeroBytes);
  EXPECT_EQ(size.total, packed + 100);
  EXPECT_EQ(shareOf(size, "data arrays"), 0u);
  EXPECT_GE(shareOf(size, "renderer"), 0x1000u - 8);
  std::size_t shares = 0;
  for (const IntroPart& p : size.parts) shares += p.detail ? 0 : p.packedShare;
  EXPECT_EQ(shares, size.total) << "the shares add up to the file";
}

TEST(IntroSize, WithoutAPackerTheSharesFollowTheBytes) {
  const std::string elf = executable();
  const IntroSize size =
      measureIntro({kMap, {}}, elf, 3000, 100, [](const std::string&) -> std::size_t { return 0; });
  EXPECT_EQ(shareOf(size, "data arrays"), shareOf(size, "renderer"));
  const IntroSize unpacked = measureIntro({kMap, {}}, elf, 0, 0, nonZeroBytes);
  EXPECT_EQ(shareOf(unpacked, "data arrays"), 0x1000u) << "unpacked, a share is the bytes";
}

std::size_t bytesOf(const IntroSize& size, const std::string& part) {
  for (const IntroPart& p : size.parts) {
    if (p.name == part) return p.bytes;
  }
  return 0;
}

// The link-time optimiser compiles the code into objects of its own; the objects' symbols put
// each section back where its code came from.
TEST(IntroSize, OptimisedCodeGoesBackToTheObjectThatDefinedIt) {
  const char* const symbols =
      "/tmp/b/intro_tables.o: _ZN2wf16kTrackerCommandsE D 0\n"
      "lib/libwf_intro_core.a[tracker.cpp.o]: _ZN2wf7Tracker5startEv T 0\n"
      "lib/libwf_intro_core.a[tracker.cpp.o]: _ZN2wf16kTrackerCommandsE D 0\n"
      "lib/libwf_intro_core.a[tracker.cpp.o]: _ZN2wf4sizeEv W 0\n"
      "lib/libwf_intro_core.a[generators.cpp.o]: _ZN2wf4sizeEv W 0\n"
      "lib/libwf_intro_core.a[modifier_global.cpp.o]: "
      "_ZN2wf8modifier11applyGlobalILi19EEEvRNS0_4StepE W 0\n"
      "lib/libwf_intro_render.a[frame_renderer.cpp.o]: _ZN2wf13FrameRenderer5frameEd T 0\n";
  const struct {
    const char* section;
    const char* part;
  } cases[] = {
      {".text._ZN2wf7Tracker5startEv", "tracker"},
      {".text._ZN2wf13FrameRenderer5frameEd.part.0", "renderer"},     // a clone
      {".text._ZZN2wf7Tracker5startEvENKUliE_clEi", "tracker"},       // its lambda
      {".data.rel.ro._ZN2wf16kTrackerCommandsE", "the pack's tables"},  // the pack's replaces
      {".text._ZN2wf8modifier11applyGlobalILi19EEEvRNS0_4StepE", "modifiers"},  // one maker
      {".text._ZN2wf4sizeEv", "engine, other"},  // made by several objects: no home
      {".text._ZN2wf12_GLOBAL__N_111blurInPlaceIZNS_7runBlurERNS_12OperationRunEEUliE_EEvS3_",
       "texture operations"},  // private to its file, made for one operation
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.section);
    const std::string map = "Linker script and memory map\n\n " + std::string(c.section) +
                            "\n                0x0000000000402000      0x100 "
                            "/tmp/ccAbc.ltrans0.ltrans.o\n";
    const IntroSize size = measureIntro({map, symbols}, executable(), 0, 0, nullptr);
    EXPECT_EQ(bytesOf(size, c.part), 0x100u);
  }
}

}  // namespace
}  // namespace wf
