/*
 * Collects the seconds per iteration of each successful run as the library reports it, and divides
 * them by the baseline only once all runs have ended. The baseline may therefore be registered
 * before or after the benchmarks compared with it.
 */
#include "ratio_reporter.h"

#include <cstdio>

namespace wf::bench {

namespace {
// "Plasm/256" -> ("Plasm", "256")
std::pair<std::string, std::string> splitName(const std::string& name) {
  const auto slash = name.find('/');
  if (slash == std::string::npos) return {name, ""};
  return {name.substr(0, slash), name.substr(slash + 1)};
}
}  // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    // A run without iterations has no time per iteration, and a failed one would put a false ratio
    // in the table.
    if (run.error_occurred || run.iterations == 0) continue;
    order_.emplace_back(run.benchmark_name(), run.real_accumulated_time / run.iterations);
  }
}

void RatioReporter::Finalize() {
  ConsoleReporter::Finalize();
  std::map<std::string, double> baselines;
  for (const auto& [name, seconds] : order_) {
    const auto [family, arg] = splitName(name);
    // When the baseline is repeated at one size, the last run reported becomes the divisor.
    if (family == baseline_) baselines[arg] = seconds;
  }
  std::printf("\n%-36s %14s %14s\n", "benchmark", "time", ("x " + baseline_).c_str());
  for (const auto& [name, seconds] : order_) {
    const auto [family, arg] = splitName(name);
    const auto base = baselines.find(arg);
    if (base == baselines.end() || base->second <= 0) {
      std::printf("%-36s %11.3f ms %14s\n", name.c_str(), seconds * 1e3, "-");
    } else {
      // 0.004 s against a baseline of 0.002 s prints as 4.000 ms and 2.00x.
      std::printf("%-36s %11.3f ms %13.2fx\n", name.c_str(), seconds * 1e3, seconds / base->second);
    }
  }
}

int runWithRatios(int argc, char** argv, const std::string& baseline) {
  // Machine-readable output (--benchmark_format=json or csv) stays as the library writes it;
  // the ratio table is for people reading a terminal.
  bool console = true;
  // Scanned before Initialize, which takes the flags it recognises out of argv.
  for (int k = 1; k < argc; ++k) {
    const std::string a = argv[k];
    if (a.starts_with("--benchmark_format=") && a != "--benchmark_format=console") console = false;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (console) {
    RatioReporter reporter(baseline);
    benchmark::RunSpecifiedBenchmarks(&reporter);
  } else {
    benchmark::RunSpecifiedBenchmarks();
  }
  benchmark::Shutdown();
  return 0;
}

}  // namespace wf::bench
