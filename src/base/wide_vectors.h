#pragma once
// Byte loops that the compiler vectorises run twice as wide on processors with AVX2. A function
// marked WF_WIDE_VECTORS is compiled twice, for AVX2 and for the baseline, and the loader picks
// the one the processor runs; integer results are the same either way. Builds for size (the
// intro) keep one copy, and so does clang, which cannot clone templates.

#if defined(__OPTIMIZE_SIZE__) || !defined(__x86_64__) || defined(__clang__)
#define WF_WIDE_VECTORS
#else
#define WF_WIDE_VECTORS [[gnu::target_clones("avx2", "default")]]
#endif
