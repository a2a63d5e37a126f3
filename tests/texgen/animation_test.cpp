/*
 * Checks the texture commands that animate the parameters of other commands. Setter commands fill
 * the base, amplitude, speed and phase tables; an animating command then computes new parameters
 * from these and the clock and writes them into the command it names. Setters stand before the
 * animating command and the target after it, so one regeneration already shows the new values.
 * live() has to come before regen(), since nothing acts while live mode is off.
 */
#include <cmath>

#include "texgen/texture_fixture.h"

namespace wf::test {
namespace {

class AnimationTest : public TextureFixture {
 protected:
  // A fixed clock makes the computed parameters repeatable.
  void live(double clock) {
    workspace->textures.liveMode = true;
    workspace->textures.clock = clock;
  }
  const TextureCommand& command(int i) const { return store.currentSlot().commands[i]; }
  const AnimationTables& tables() const { return workspace->textures.animation; }
};

TEST_F(AnimationTest, TableSettersFillAllSevenEntries) {
  live(0);
  add(kOpSetTxBase, {1, 2, 3, 4, 5, 10, 20});
  add(kOpSetTxAmp, {7, 7, 7, 7, 7, 7, 8});
  add(kOpSetTxSpd, {0, 0, 0, 0, 0, 0, 9});
  add(kOpSetTxFz, {3, 3, 3, 3, 3, 3, 300});
  regen();
  // The tables count from 1, like the registers: the sixth parameter goes to entry 6 and the
  // seventh to entry 7.
  EXPECT_EQ(tables().base[6], 10);
  EXPECT_EQ(tables().base[7], 20);
  EXPECT_EQ(tables().amplitude[7], 8);
  EXPECT_EQ(tables().speed[7], 9);
  EXPECT_EQ(tables().phase[7], 255) << "values come through the clamped registers";
}

TEST_F(AnimationTest, NothingActsWhileLiveModeIsOff) {
  add(kOpPlasm, {64, 0, 64, 0});
  add(kOpSetTxBase, {9, 9, 9, 9, 9, 9, 9});
  add(kOpSinAnimP, {1});
  workspace->textures.clock = 50;
  regen();
  // A second pass would show a parameter that the first had rewritten too late to be used.
  regen();
  EXPECT_EQ(tables().base[1], 0);
  EXPECT_EQ(command(1).params[0], 64);
}

TEST_F(AnimationTest, SinAnimPRewritesItsTargetFromTheClock) {
  add(kOpSetTxBase, {10, 10, 10, 10, 10, 10, 10});
  add(kOpSetTxAmp, {100, 100, 100, 100, 100, 100, 100});
  add(kOpSetTxSpd, {2, 2, 2, 2, 2, 2, 2});
  add(kOpSetTxFz, {0, 0, 0, 0, 0, 0, 0});
  // The target is named by its index, and added commands count from 1, so the sixth one is command
  // 6.
  add(kOpSinAnimP, {6});
  add(kOpLGradient, {0, 0, 0, 0, 0, 0});  // command 6, animated
  // x is speed * clock + phase = 2 * 32 + 0, and the sine takes x / 128.
  live(32);                               // x = 64, sin(0.5) * 100 + 10 = 57.94
  regen();
  for (int c = 0; c < 7; ++c) EXPECT_EQ(command(6).params[c], 57) << c;
  EXPECT_EQ(result(0, 0), (Pixel{57, 57, 57, 0})) << "the later command runs with the new values";

  live(-128);  // sin(-2) * 100 + 10 = -80.9: written unclamped, run as 0
  regen();
  // The command stores the raw -80; the limit applies only when its parameters are loaded to run
  // it, hence the black pixel.
  EXPECT_EQ(command(6).params[0], -80);
  EXPECT_EQ(result(0, 0), (Pixel{0, 0, 0, 0}));
}

TEST_F(AnimationTest, AbsSinAnimPUsesTheMagnitude) {
  add(kOpSetTxAmp, {100, 100, 100, 100, 100, 100, 100});
  add(kOpSetTxSpd, {2, 2, 2, 2, 2, 2, 2});
  add(kOpAbsSinAnimP, {4});
  // Base and phase are not set here and count as 0.
  add(kOpLGradient, {0, 0, 0, 0, 0, 0});
  live(-128);  // |sin(-2)| * 100 = 90.9
  regen();
  EXPECT_EQ(command(4).params[3], 90);
}

TEST_F(AnimationTest, CycleAnimPWrapsModulo256) {
  add(kOpSetTxBase, {250, 250, 250, 250, 250, 250, 250});
  add(kOpSetTxAmp, {10, 10, 10, 10, 10, 10, 10});
  add(kOpSetTxFz, {255, 255, 255, 255, 255, 255, 255});  // x = 255: trunc(255/128) = 1
  add(kOpCycleAnimP, {5});
  add(kOpLGradient, {0, 0, 0, 0, 0, 0});
  // Speed is left at 0, so the clock adds nothing and x is the phase alone.
  live(1000);
  regen();
  EXPECT_EQ(command(5).params[0], 4) << "(250 + 1 * 10) mod 256";
}

TEST_F(AnimationTest, CycleAnimPWithPhase256WritesFourteen) {
  // A phase of 256 can only come from a table written directly, as the player's own tables may be.
  live(0);
  AnimationTables& a = workspace->textures.animation;
  a.base.fill(250);
  a.amplitude.fill(10);
  // Set directly because a setter command would stop at 255. 256 / 128 = 2, and (250 + 2 * 10) mod
  // 256 = 14.
  a.phase.fill(256);
  add(kOpCycleAnimP, {2});
  add(kOpLGradient, {0, 0, 0, 0, 0, 0});
  regen();
  EXPECT_EQ(command(2).params[6], 14);
}

TEST_F(AnimationTest, AnimationCommandsAreNeverTargets) {
  add(kOpSetTxBase, {50, 50, 50, 50, 50, 50, 50});
  add(kOpSinAnimP, {3});
  add(kOpSinAnimP, {1});
  live(7);
  regen();
  // Had command 2 reached its target, this would be 50, the base with no amplitude.
  EXPECT_EQ(command(3).params[0], 1);
  EXPECT_EQ(command(1).params[0], 50);
}

TEST_F(AnimationTest, TargetPastTheLastCommandEntryIsIgnored) {
  add(kOpSetTxBase, {50, 50, 50, 50, 50, 50, 50});
  add(kOpSinAnimP, {255});
  live(7);
  regen();
  // Two commands were added and entry 0 counts too; index 255 neither extends the list nor writes
  // to it.
  EXPECT_EQ(store.working.commandCount, 3);
}

}  // namespace
}  // namespace wf::test
