// Real functions and RANDOM.
#include "machine/machine.h"
#include "machine/mathfns.h"
#include "machine/rt_result.h"
#include "machine/runtime.h"

namespace {

// [slot(r), x(r)] -> [r]
void realFn(Machine& m, RealFn fn) {
  RealResult r = realFunction(fn, m.popReal());
  if (r.code) runError(r.code, r.detail ? r.detail : "");
  setRealResult(m, r.value);
}

}  // namespace

void rtATN(Machine& m) { realFn(m, RealFn::ARCTAN); }
void rtCOS(Machine& m) { realFn(m, RealFn::COS); }
void rtEXP(Machine& m) { realFn(m, RealFn::EXP); }
void rtLOG(Machine& m) { realFn(m, RealFn::LN); }
void rtSIN(Machine& m) { realFn(m, RealFn::SIN); }
void rtSQT(Machine& m) { realFn(m, RealFn::SQRT); }

// [slot(r), a] -> [r]: the seed at a advances.
void rtRAN(Machine& m) {
  uint16_t a = m.pop16();
  int16_t seed = m.rdInt(a);
  float r = randomStep(seed);
  m.wrInt(a, seed);
  setRealResult(m, r);
}

// The machine's reals are IEEE reals already: both conversions keep the
// bit pattern.
void rtSDR(Machine& m) { setRealResult(m, m.pop32()); }
void rtMRS(Machine& m) { setRealResult(m, m.pop32()); }

void rtR80(Machine&) { rtNotSupported("REAL8080"); }
void rtMR8(Machine&) { rtNotSupported("MYREAL80"); }
