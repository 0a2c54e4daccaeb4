// Word and representation functions.
#include "machine/machine.h"
#include "machine/rt_result.h"
#include "machine/runtime.h"
#include "machine/words.h"

namespace {

// [slot, x, n] -> [i]
template <int16_t (*SHIFT)(int16_t, int)>
void shift(Machine& m) {
  int16_t n = m.popInt();
  int16_t x = m.popInt();
  if (n < 0) runError(201, "negative shift count " + std::to_string(n));
  setIntResult(m, SHIFT(x, n));
}

}  // namespace

void rtASL(Machine& m) { shift<shiftLeft>(m); }
void rtLSL(Machine& m) { shift<shiftLeft>(m); }
void rtASR(Machine& m) { shift<shiftRightArith>(m); }
void rtLSR(Machine& m) { shift<shiftRightLogical>(m); }

// [slot, x, y] -> [i]
void rtUCP(Machine& m) {
  int16_t y = m.popInt();
  int16_t x = m.popInt();
  setIntResult(m, unsignedCompare(x, y));
}

// [x, y] -> [i]: no slot.
void rtMPA(Machine& m) {
  int16_t y = m.popInt();
  int16_t x = m.popInt();
  m.pushInt(unsignedMult(x, y));
}

void rtDVA(Machine& m) {
  int16_t y = m.popInt();
  int16_t x = m.popInt();
  if (y == 0) runError(200);
  m.pushInt(unsignedDiv(x, y));
}

// [slot, hi, lo] -> [i]
void rtMGB(Machine& m) {
  int16_t lo = m.popInt();
  int16_t hi = m.popInt();
  setIntResult(m, mergeBytes(hi, lo));
}

// [v, a_hi, a_lo] -> []
void rtSPB(Machine& m) {
  uint16_t alo = m.pop16();
  uint16_t ahi = m.pop16();
  int16_t v = m.popInt();
  m.wrInt(ahi, highByte(v));
  m.wrInt(alo, lowByte(v));
}

// [slot(r), hi, lo] -> [r]
void rtMGR(Machine& m) {
  int16_t lo = m.popInt();
  int16_t hi = m.popInt();
  setRealResult(m, mergeRealBits(hi, lo));
}

// [r, a_hi, a_lo] -> []
void rtSPR(Machine& m) {
  uint16_t alo = m.pop16();
  uint16_t ahi = m.pop16();
  uint32_t bits = m.pop32();
  m.wrInt(ahi, realHigh(bits));
  m.wrInt(alo, realLow(bits));
}
