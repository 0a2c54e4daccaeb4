// Writing a function's result into the slot that RES pushed before the
// arguments: once a routine has popped its arguments, the slot is on top.
#pragma once

#include <cstdint>
#include <cstring>

#include "machine/machine.h"

inline void setIntResult(Machine& m, int16_t v) {
  if (m.SP + 2u > GBASE) Machine::stackUnderflow();
  m.mem[m.SP] = static_cast<uint8_t>(v);
  m.mem[m.SP + 1] = static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8);
}

inline void setRealResult(Machine& m, uint32_t bits) {
  if (m.SP + 4u > GBASE) Machine::stackUnderflow();
  std::memcpy(m.mem + m.SP, &bits, 4);
}

inline void setRealResult(Machine& m, float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  setRealResult(m, bits);
}
