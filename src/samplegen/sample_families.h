/*
 * Declares the functions that compute one stage each, all with one signature so that
 * runSampleStage can call them through a table indexed by opcode. An operation finds its clamped
 * parameters in r.p from index 1, the previous stage in r.prev and the frames to write in r.out.
 */
#pragma once
// The sample operations, by family.

#include "samplegen/sample_run.h"

namespace wf {

// Oscillators and additive packs (no input).
void runSinus(SampleRun& r);
void runAbsSinus(SampleRun& r);
void runSquare(SampleRun& r);
void runTriangle(SampleRun& r);
void runSaw(SampleRun& r);
void runSoftSaw(SampleRun& r);
void runNoise(SampleRun& r);
void runSinPack(SampleRun& r);
void runSinPackSlide(SampleRun& r);
void runBaseDrum(SampleRun& r);
void runSinPack2(SampleRun& r);
void runSSawPack(SampleRun& r);

// Stage combiners, envelope and time operations.
void runSampleMixer(SampleRun& r);
void runMorf(SampleRun& r);
void runEnv(SampleRun& r);
void runFlanger(SampleRun& r);
void runReverse(SampleRun& r);
void runVRoll(SampleRun& r);
void runReverb(SampleRun& r);
void runResample(SampleRun& r);
void runSampleInvert(SampleRun& r);
void runVibrato(SampleRun& r);
void runShift(SampleRun& r);
void runSampleRoll(SampleRun& r);
void runSetSize(SampleRun& r);

// The band filters.
void runEq(SampleRun& r);
void runPluck(SampleRun& r);

// Dynamics.
void runCompress(SampleRun& r);
void runCompress2(SampleRun& r);
void runSlewCompressor(SampleRun& r);
void runDistorter(SampleRun& r);
void runNormalise(SampleRun& r);
void runEasyLoop(SampleRun& r);

// Filters in double precision.
void runLsFilter(SampleRun& r);
void runHsFilter(SampleRun& r);
// The recursion needs two starting frames; a shorter stage is left unwritten.
void runResonator(SampleRun& r);
void runFmOperator(SampleRun& r);
void runHpFilter(SampleRun& r);
void runLpFilter(SampleRun& r);
// Unlike runLpFilter, it sweeps cut-off and resonance by sines, so both factors are worked out
// anew for each frame.
void runLpFilter2(SampleRun& r);

}  // namespace wf
