// Module music made offline a block at a time: the blocks join into what the library plays in
// one piece, silence follows the song, and songs longer than the limit are refused.

#include <gtest/gtest.h>

#include <libopenmpt/libopenmpt.hpp>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "audio/module_file.h"
#include "audio/test_module.h"
#include "base/file_io.h"
#include "test_folder.h"

namespace wf::audio {
namespace {

constexpr int kRate = 48'000;

class ModuleRenderingTest : public ::testing::Test {
 protected:
  std::filesystem::path write(const test::TestModule& module) {
    const std::filesystem::path file = folder.path() / "tune.mod";
    EXPECT_TRUE(writeFileAtomically(file, test::writeTestModule(module)).ok);
    return file;
  }
  TestFolder folder{"module-rendering"};
};

TEST_F(ModuleRenderingTest, BlocksOfAnySizeJoinIntoTheWholeSongAndSilenceFollowsIt) {
  const test::TestModule module;  // 2 orders of 64 rows at 10 ms a row: 1.28 s
  const std::filesystem::path file = write(module);
  Outcome<std::unique_ptr<openmpt::module>> whole = openModule(file);
  ASSERT_TRUE(whole.ok) << whole.message;
  whole.value->ctl_set_integer("dither", 0);  // as the rendering makes it, repeatable
  const auto songFrames = static_cast<std::size_t>(module.songSeconds() * kRate);
  std::vector<int16_t> expected(2 * (songFrames + kRate), 0);
  std::size_t made = 0;
  while (std::size_t step = whole.value->read_interleaved_stereo(kRate, songFrames + kRate - made,
                                                                 expected.data() + 2 * made)) {
    made += step;
  }
  ASSERT_GT(made, songFrames / 2);

  // A second longer than the song, in blocks of uneven sizes.
  Outcome<std::unique_ptr<ModuleRendering>> rendering =
      ModuleRendering::open(file, kRate, module.songSeconds() + 1);
  ASSERT_TRUE(rendering.ok) << rendering.message;
  ModuleRendering& r = *rendering.value;
  EXPECT_EQ(r.frames(), songFrames + kRate);
  std::vector<int16_t> joined;
  std::vector<int16_t> block(2 * 3001, 1234);
  for (std::size_t size = 1; r.framesDone() < r.frames(); size = size * 3 % 3001 + 1) {
    const std::size_t got = r.read(block.data(), size);
    EXPECT_EQ(got, std::min(size, r.frames() - (r.framesDone() - got)));
    joined.insert(joined.end(), block.begin(), block.begin() + 2 * static_cast<long>(got));
  }
  ASSERT_EQ(joined.size(), expected.size());
  // The library rounds its mix per call, so blocks may differ from one piece in the last bit.
  int largest = 0;
  for (std::size_t i = 0; i < joined.size(); ++i) {
    largest = std::max(largest, std::abs(joined[i] - expected[i]));
  }
  EXPECT_LE(largest, 1) << "the song, then silence to the end";
  const std::size_t silent = 2 * (made + 64);  // past the song and the library's last fade
  EXPECT_TRUE(std::all_of(joined.begin() + static_cast<long>(silent), joined.end(),
                          [](int16_t v) { return v == 0; }));
  EXPECT_EQ(r.read(block.data(), 10), 0u) << "nothing after the end";
}

TEST_F(ModuleRenderingTest, ASongLongerThanTheLimitIsRefusedByItsLength) {
  test::TestModule slow;
  slow.orders = 128;
  slow.speed = 31;
  slow.tempo = 32;  // 2.4 s a row: 128 x 64 rows last about 5.5 hours
  Outcome<std::unique_ptr<ModuleRendering>> refused = ModuleRendering::open(write(slow), kRate, -1);
  EXPECT_FALSE(refused.ok);
  EXPECT_NE(refused.message.find("minutes; at most 180 are made"), std::string::npos)
      << refused.message;
  // A part of it is fine.
  EXPECT_TRUE(ModuleRendering::open(write(slow), kRate, 60).ok);
}

}  // namespace
}  // namespace wf::audio
