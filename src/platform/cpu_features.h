// What the processor can do beyond the baseline the program is built for,
// so that a few inner loops take wider vectors where they exist.
#pragma once

// Code for AVX2 can be built here (functions marked target("avx2")); it
// runs only where HaveAvx2() says so.
#if defined(__x86_64__) && defined(__GNUC__)
#define DVN_AVX2_PATHS 1
#endif

namespace pc::cpu {

inline bool HaveAvx2() {
#ifdef DVN_AVX2_PATHS
    static const bool have = __builtin_cpu_supports("avx2");
    return have;
#else
    return false;
#endif
}

}  // namespace pc::cpu
