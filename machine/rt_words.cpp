// Word and representation functions.
#include "machine/machine.h"
#include "machine/rt_result.h"
#include "machine/runtime.h"
#include "machine/words.h"

namespace {

// [slot, x, y] -> [i]
template <int16_t (*F)(int16_t, int16_t)>
void function2(Machine& m) {
  // The last argument pushed comes off first. Keep the two pops in this order, because shifts,
  // divisions and comparisons change meaning when x and y swap.
  int16_t y = m.popInt();
  int16_t x = m.popInt();
  setIntResult(m, F(x, y));
}

// [x, y] -> [i], without a slot (UMULT, UDIV).
template <int16_t (*F)(int16_t, int16_t)>
void pushed2(Machine& m) {
  int16_t y = m.popInt();
  int16_t x = m.popInt();
  m.pushInt(F(x, y));
}

// SHIFT is a template argument, so the checked version has the two-integer signature that
// function2 expects. Only negative counts are refused here; a large one, such as 20, reaches SHIFT
// unchanged.
template <int16_t (*SHIFT)(int16_t, int)>
int16_t checkedShift(int16_t x, int16_t n) {
  if (n < 0) runError(201, "negative shift count " + std::to_string(n));
  return SHIFT(x, n);
}

// Zero is caught before unsignedDiv sees it, and ends in error 200.
int16_t checkedDiv(int16_t x, int16_t y) {
  if (y == 0) runError(200);
  return unsignedDiv(x, y);
}

// [..., a_hi, a_lo] -> [...]: the two variables that a split fills.
struct Halves {
  uint16_t hi, lo;
};

// The low half's address is on top, so it is popped into a local before the high one.
Halves popHalves(Machine& m) {
  uint16_t lo = m.pop16();
  return {m.pop16(), lo};
}

// The high half is written first: if both addresses name the same variable, it ends up holding lo.
void store(Machine& m, Halves to, int16_t hi, int16_t lo) {
  m.wrInt(to.hi, hi);
  m.wrInt(to.lo, lo);
}

}  // namespace

void rtASL(Machine& m) { function2<checkedShift<shiftLeft>>(m); }
void rtLSL(Machine& m) { function2<checkedShift<shiftLeft>>(m); }
void rtASR(Machine& m) { function2<checkedShift<shiftRightArith>>(m); }
void rtLSR(Machine& m) { function2<checkedShift<shiftRightLogical>>(m); }
void rtUCP(Machine& m) { function2<unsignedCompare>(m); }
void rtMGB(Machine& m) { function2<mergeBytes>(m); }
void rtMPA(Machine& m) { pushed2<unsignedMult>(m); }
void rtDVA(Machine& m) { pushed2<checkedDiv>(m); }

// [slot(r), hi, lo] -> [r]
void rtMGR(Machine& m) {
  int16_t lo = m.popInt();
  int16_t hi = m.popInt();
  setRealResult(m, mergeRealBits(hi, lo));
}

// [v, a_hi, a_lo] -> []
void rtSPB(Machine& m) {
  // The addresses lie above the value, so they must be popped before it.
  Halves to = popHalves(m);
  int16_t v = m.popInt();
  store(m, to, highByte(v), lowByte(v));
}

// [r, a_hi, a_lo] -> []
void rtSPR(Machine& m) {
  Halves to = popHalves(m);
  uint32_t bits = m.pop32();
  store(m, to, realHigh(bits), realLow(bits));
}
