// Writes the example samples of examples/ from readable code: a single kick drum (kick.wsm) and
// a sample pack (sounds.wsp).   usage: sample_examples OUT_FOLDER

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <memory>

#include "base/file_io.h"
#include "model/workspace.h"
#include "samplegen/sample_files.h"

namespace {

using namespace wf;

// One command as written in the tables below. The list only refers to its numbers, which live
// until the sample() call ends, so don't store a Step.
struct Step {
  int opcode;
  std::initializer_list<int> params;
};

// Selects slot `index` and rewrites its commands from the first, leaving that slot selected.
// Parameters a step omits keep what the slot already held. The steps and their numbers must fit
// the slot's arrays.
void sample(SampleGenerator& gen, int index, std::initializer_list<Step> steps) {
  gen.currentSample = index;
  SampleSlot& slot = gen.current();
  slot.count = 0;
  for (const Step& s : steps) {
    SampleCommand& c = slot.commands[slot.count++];
    c.opcode = s.opcode;
    int j = 0;
    for (int p : s.params) c.params[j++] = p;
  }
  // Index of the last command: 3 for the kick's four steps. An empty list would give -1, so pass
  // at least one step.
  gen.currentStage = slot.count - 1;
}

// Shared by both output files, so slot 0 of the pack gets the same commands as the single sample.
void kick(SampleGenerator& gen) {
  sample(gen, 0, {{kSetSize, {5}}, {kBaseDrum, {}}, {kEnv, {0, 255, 90, 0}}, {kNormalise, {}}});
}

void sounds(SampleGenerator& gen) {
  kick(gen);
  sample(gen, 1,
         {{kSetSize, {3}},
          {kNoise, {1760, 255}},
          {kHpFilter, {60, 0}},
          {kEnv, {0, 255, 40, 0}},
          {kNormalise, {}}});
  sample(gen, 2,
         {{kSetSize, {20}},
          {kSinPack2, {110, 200, 120, 90, 60, 40, 20}},
          {kVibrato, {40, 3}},
          {kLpFilter2, {160, 200, 60, 90, 20, 40, 10}},
          {kReverb, {4410, 60, 30}},
          {kEnv, {0, 40, 100, 200}},
          {kNormalise, {}}});
  sample(gen, 3,
         {{kSetSize, {10}},
          {kSaw, {220, 255, 0}},
          {kSquare, {331, 200, 64}},
          {kSampleMixer, {0, 1, 128, 128, 0, 0, 0}},
          {kLpFilter, {180, 220}},
          {kPluck, {10, 40, 8}},
          {kCompress, {90}},
          {kNormalise, {}}});
  // The last sample() call left slot 3 selected; go back to the kick.
  gen.currentSample = 0;
}

bool save(const std::filesystem::path& path, const std::string& bytes) {
  const Result written = writeFileAtomically(path, bytes);
  if (!written.ok)
    std::fprintf(stderr, "sample_examples: %s: %s\n", path.c_str(), written.message.c_str());
  return written.ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sample_examples OUT_FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  auto single = std::make_unique<SampleGenerator>();
  kick(*single);
  auto pack = std::make_unique<SampleGenerator>();
  sounds(*pack);
  // A failed first save skips the second; if only the second fails, kick.wsm stays written and the
  // exit code is still 1.
  return save(folder / "kick.wsm", writeSingleSample(*single)) &&
                 save(folder / "sounds.wsp", writeSamplePack(*pack))
             ? 0
             : 1;
}
