#pragma once
// Benchmarks report a ratio against a baseline measured in the same run, never an absolute time:
// a run named "X/size" is divided by the baseline run "<baseline>/size" of the same size.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace wf::bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(std::string baseline) : baseline_(std::move(baseline)) {}
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  std::string baseline_;
  std::vector<std::pair<std::string, double>> order_;  // name and seconds per iteration
};

// Runs every registered benchmark and prints the ratio table; the usual main() of a bench program.
int runWithRatios(int argc, char** argv, const std::string& baseline);

}  // namespace wf::bench
