// The real functions' domains and values, and RANDOM's sequence.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "machine/mathfns.h"

namespace {

// Builds a float from its binary32 bit pattern, which pins an expected value to the last bit;
// memcpy does this without breaking the aliasing rules.
float fromBits(uint32_t b) {
  float f;
  std::memcpy(&f, &b, 4);
  return f;
}

struct RealCase {
  RealFn fn;
  float x;
  int code;
  float value;  // when code is 0
};

TEST(RealFunctions, DomainsAndValues) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Code 207 marks an argument outside the function's domain, 205 a result too large for binary32:
  // e^88 is about 1.65e38 and fits, e^89 is about 4.5e38 and passes the limit near 3.4e38.
  const RealCase cases[] = {
      {RealFn::SQRT, 4, 0, 2},
      {RealFn::SQRT, 2, 0, fromBits(0x3FB504F3)},
      {RealFn::SQRT, 0, 0, 0},
      {RealFn::SQRT, -0.0f, 0, 0},
      {RealFn::SQRT, -1, 207, 0},
      {RealFn::SQRT, -1e-30f, 207, 0},
      {RealFn::LN, 1, 0, 0},
      {RealFn::LN, 2, 0, fromBits(0x3F317218)},
      {RealFn::LN, 0, 207, 0},
      {RealFn::LN, -0.0f, 207, 0},
      {RealFn::LN, -1, 207, 0},
      {RealFn::LN, 1e-45f, 0, -103.27893f},  // the smallest subnormal
      {RealFn::EXP, 0, 0, 1},
      {RealFn::EXP, 1, 0, fromBits(0x402DF854)},
      {RealFn::EXP, 88, 0, 1.6516363e38f},
      {RealFn::EXP, 89, 205, 0},
      {RealFn::EXP, -200, 0, 0},  // underflow is no error
      {RealFn::EXP, inf, 205, 0},
      {RealFn::ARCTAN, 1, 0, fromBits(0x3F490FDB)},
      {RealFn::ARCTAN, inf, 0, fromBits(0x3FC90FDB)},
      {RealFn::SIN, 0, 0, 0},
      {RealFn::COS, 0, 0, 1},
      {RealFn::SIN, inf, 207, 0},
      {RealFn::COS, nan, 207, 0},
      {RealFn::LN, inf, 205, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "function " << static_cast<int>(c.fn) << " of " << c.x);
    RealResult r = realFunction(c.fn, c.x);
    EXPECT_EQ(r.code, c.code);
    if (c.code == 0) {
      // The comparison has no tolerance, but it holds -0 and 0 equal, so the sign of a zero result
      // is not checked.
      EXPECT_EQ(r.value, c.value);
    }
  }
}

TEST(RealFunctions, RandomSequence) {
  int16_t seed = 0;
  const struct {
    int16_t seed;
    float value;
  } steps[] = {
      {13849, 0.2113189697265625f}, {-16794, 0.743743896484375f}, {31223, 0.4764251708984375f}};
  for (const auto& s : steps) {
    // The call replaces seed, and the fraction is the new seed read as unsigned over 65536: -16794
    // is 48742, and 48742 / 65536 is 0.743743896484375.
    EXPECT_EQ(randomStep(seed), s.value);
    EXPECT_EQ(seed, s.seed);
  }
  // The step has the full period, so this meets every seed, 65535 too:
  // the fraction stays below 1.
  for (int i = 0; i < 70000; i++) {
    float r = randomStep(seed);
    ASSERT_GE(r, 0.0f);
    // The largest fraction, 65535 / 65536, needs only 16 significant bits, so a float holds it
    // exactly and it does not round up to 1.
    ASSERT_LT(r, 1.0f);
  }
}

}  // namespace
