// The real functions and RANDOM.
#include "machine/mathfns.h"

#include <cmath>

RealResult realFunction(RealFn fn, float x) {
  double d = x;
  double r = 0;
  switch (fn) {
    case RealFn::ARCTAN: r = std::atan(d); break;
    case RealFn::COS: r = std::cos(d); break;
    case RealFn::EXP: r = std::exp(d); break;
    case RealFn::SIN: r = std::sin(d); break;
    case RealFn::LN:
      // ln 0 is no overflow: the argument is outside the domain.
      if (!(d > 0)) return {0, 207, "ln of a number <= 0"};
      r = std::log(d);
      break;
    case RealFn::SQRT:
      if (d < 0) return {0, 207, "sqrt of a negative number"};
      r = std::sqrt(d);
      break;
  }
  if (std::isnan(r)) return {0, 207, nullptr};
  // From half an ulp above the largest binary32 on, rounding gives infinity.
  if (std::fabs(r) >= 0x1.ffffffp+127) return {0, 205, nullptr};
  return {static_cast<float>(r), 0, nullptr};
}

float randomStep(int16_t& seed) {
  uint32_t s = (static_cast<uint32_t>(static_cast<uint16_t>(seed)) * 25173u + 13849u) & 0xFFFFu;
  seed = static_cast<int16_t>(static_cast<uint16_t>(s));
  return static_cast<float>(s / 65536.0);
}
