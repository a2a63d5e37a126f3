/*
 * Rewrites the stored parameters of a chosen command from four tables: base, amplitude, speed and
 * phase. The set operations fill one table each from their own parameters, and the wave operations
 * then combine all four with the clock, so the tables must be set earlier. Outside live mode
 * neither tables nor commands change.
 */
#include "texgen/animation.h"

#include <cmath>
#include <cstdint>

#include "base/arithmetic.h"

namespace wf {

namespace {

void setTable(OperationRun& run, std::array<int32_t, kMaxOperationParams + 1>& table) {
  if (!run.gen.liveMode) return;
  for (int c = 1; c <= kMaxOperationParams; ++c) table[c] = run.p[c];
}

enum class Wave { kSin, kAbsSin, kCycle };

void animateCommand(OperationRun& run, Wave wave) {
  if (!run.gen.liveMode) return;
  const int j = run.p[1];
  // The register reaches 255, one past the last command entry.
  if (j >= kCommandEntryCount) return;
  TextureCommand& command = run.gen.store.currentSlot().commands[j];
  // Animation commands are never a target, so a wave cannot rewrite the parameters that fill the
  // tables.
  if (isAnimationOperation(command.operation)) return;
  const AnimationTables& a = run.gen.animation;
  for (int c = 1; c <= kMaxOperationParams; ++c) {
    // Speed times clock plus phase; each wave divides it by 128, so a phase step of 128 is one
    // radian.
    const double x = static_cast<double>(a.speed[c]) * run.gen.clock + a.phase[c];
    int32_t value = 0;
    switch (wave) {
      case Wave::kSin:
        // Base 100 with amplitude 50 swings between 50 and 150.
        value = truncToInt(std::sin(x / 128) * a.amplitude[c] + a.base[c]);
        break;
      case Wave::kAbsSin:
        value = truncToInt(std::fabs(std::sin(x / 128)) * a.amplitude[c] + a.base[c]);
        break;
      case Wave::kCycle: {
        // 64-bit so a long-running clock cannot overflow; the remainder is taken non-negative.
        const int64_t v = a.base[c] + static_cast<int64_t>(truncToInt(x / 128)) * a.amplitude[c];
        // 260 becomes 4 and -10 becomes 246, so the value stays within 0 .. 255.
        value = static_cast<int32_t>(((v % 256) + 256) % 256);
        break;
      }
    }
    command.params[c - 1] = value;
  }
}

}  // namespace

void runSetTxBase(OperationRun& run) {
  setTable(run, run.gen.animation.base);
}
void runSetTxAmp(OperationRun& run) {
  setTable(run, run.gen.animation.amplitude);
}
void runSetTxSpd(OperationRun& run) {
  setTable(run, run.gen.animation.speed);
}
void runSetTxFz(OperationRun& run) {
  setTable(run, run.gen.animation.phase);
}
void runSinAnimP(OperationRun& run) {
  animateCommand(run, Wave::kSin);
}
void runAbsSinAnimP(OperationRun& run) {
  animateCommand(run, Wave::kAbsSin);
}
void runCycleAnimP(OperationRun& run) {
  animateCommand(run, Wave::kCycle);
}

}  // namespace wf
