// The predeclared real functions and RANDOM on binary32, free of the
// machine so that their domains can be tabled.  The CSP handlers are in
// rt_math.cpp.
#pragma once

#include <cstdint>

enum class RealFn { ARCTAN, COS, EXP, LN, SIN, SQRT };

// The outcome of a real function: code 0 and the value, or a run-time
// error code (205 overflow, 207 invalid operation) with a detail text.
struct RealResult {
  float value;
  int code;
  const char* detail;
};

// Computed in double and rounded once to binary32.
RealResult realFunction(RealFn fn, float x);

// RANDOM: advances the seed (a 16-bit linear congruential step) and gives
// seed / 65536 as an unsigned fraction in [0, 1).
float randomStep(int16_t& seed);
