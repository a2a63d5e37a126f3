// How light the CLI starts: its overview (--help) and a texture of one command at 1024 x 1024
// written as PNG, each a whole process from start to end, beside a plain C program that starts,
// fills one 1024 x 1024 RGBA picture and ends.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ratio_reporter.h"

extern char** environ;

namespace wf::bench {
namespace {

namespace fs = std::filesystem;

// Runs a program to its end with its output discarded; false when it could not run or failed.
bool runToEnd(std::vector<std::string> words) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  return spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
         WEXITSTATUS(status) <= 1;
}

void measure(benchmark::State& state, const std::vector<std::string>& words) {
  for (auto _ : state) {
    if (!runToEnd(words)) return state.SkipWithError(("cannot run " + words[0]).c_str());
  }
}

void PlainPicture(benchmark::State& state) {
  measure(state, {WF_PLAIN_PICTURE});
}
BENCHMARK(PlainPicture)->Arg(1024)->Unit(benchmark::kMillisecond);

void CliHelp(benchmark::State& state) {
  measure(state, {WF_CLI, "--help"});
}
BENCHMARK(CliHelp)->Arg(1024)->Unit(benchmark::kMillisecond);

void CliTextureOneCommand(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path();
  const fs::path script = folder / "wobbleforge-bench-one.wtx";
  std::ofstream(script) << "texture generation log\ntsize=1024;\nttype=0;\ntname=one;\n"
                           "Plasm(255,0,255,0);\nend\n";
  measure(state, {WF_CLI, "texture", script.string(), "-o",
                  (folder / "wobbleforge-bench-one.png").string()});
  fs::remove(script);
  fs::remove(folder / "wobbleforge-bench-one.png");
}
BENCHMARK(CliTextureOneCommand)->Arg(1024)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace wf::bench

int main(int argc, char** argv) {
  return wf::bench::runWithRatios(argc, argv, "PlainPicture");
}
