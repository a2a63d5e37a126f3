// The intro's size against its goals: the example demo's intro within the 64 KiB category
// (65,536 bytes, music and font included) and an empty workspace's within 8 KiB (8,192 bytes),
// and the editor's figure against the file "Make intro…" writes. Each figure is printed as a ratio
// to its goal; below 1 the goal is met. (The build time shows as the run's time, for reference.)

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "base/file_io.h"
#include "intro/intro_music.h"
#include "pack/intro_build.h"
#include "workspace/workspace_files.h"

namespace wf::bench {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<Workspace> demo() {
  auto ws = std::make_unique<Workspace>();
  openPack(*ws, WF_DEMO_PACK, {});
  return ws;
}

void measure(benchmark::State& state, const Workspace& ws, const fs::path& folder,
             double goal) {
  IntroBuild build;
  build.music = intro::introMusicOf(ws, folder).bytes;
  std::string folderName = (fs::temp_directory_path() / "wobbleforge-bench-XXXXXX").string();
  if (!::mkdtemp(folderName.data())) return state.SkipWithError("no private folder");
  const fs::path output = fs::path(folderName) / "intro";
  Outcome<IntroSize> built;
  for (auto _ : state) built = buildIntro(ws, build, output);
  if (!built.ok) return state.SkipWithError(built.message.c_str());
  const double bytes = static_cast<double>(fs::file_size(output));
  // The editor measures without writing the file: its figure against the file's.
  const Outcome<IntroSize> measured = buildIntro(introSources(ws, build.music), build, {});
  std::error_code ec;
  fs::remove_all(folderName, ec);
  state.counters["bytes"] = bytes;
  state.counters["of_goal"] = bytes / goal;
  state.counters["editor_figure_of_file"] = measured.ok ? measured.value.total / bytes : 0;
}

void BM_DemoIntroIn64KiB(benchmark::State& state) {
  const std::unique_ptr<Workspace> ws = demo();
  measure(state, *ws, fs::path(WF_DEMO_PACK).parent_path(), 65536);
}
BENCHMARK(BM_DemoIntroIn64KiB)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_EmptyIntroIn8KiB(benchmark::State& state) {
  const auto ws = std::make_unique<Workspace>();
  measure(state, *ws, {}, 8192);
}
BENCHMARK(BM_EmptyIntroIn8KiB)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wf::bench

BENCHMARK_MAIN();
