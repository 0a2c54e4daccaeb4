// A machine for calling run-time routines directly: the arguments are
// pushed as compiled code would push them, the routine is called, and the
// stack and memory are inspected.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "machine/machine.h"
#include "machine/runtime.h"

struct MachineTest : testing::Test {
  std::unique_ptr<Machine> owner = std::make_unique<Machine>();
  Machine& m = *owner;

  MachineTest() {
    m.heapBase = m.HP = 0x1000;
    heapStart(m);
    systemStart(m);
  }

  // The run-time error a call raises, 0 if none.
  template <class F>
  int errorOf(F&& f) {
    try {
      f();
    } catch (const RunError& e) {
      lastDetail = e.detail;
      return e.code;
    }
    return 0;
  }
  std::string lastDetail;

  void putText(uint16_t a, const char* s, size_t n) {
    for (size_t i = 0; i < n; i++) m.mem[a + i] = static_cast<uint8_t>(s[i]);
  }
};
