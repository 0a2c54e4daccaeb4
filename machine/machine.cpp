// The machine's memory, registers and stack helpers.
#include "machine/machine.h"

#include <unistd.h>

#include <cstdio>

#include "base/failures.h"
#include "machine/interp.h"

void runError(int code, std::string detail) { throw RunError{code, std::move(detail)}; }

Machine::Machine() {
  std::memset(mem, 0, sizeof mem);
  stdIn.assign("", true);
  stdIn.stopOnInterrupt(&interruptRequested);
  stdOut.attachFd(1);
  stdErr.attachFd(2);
}

void Machine::badAccess(uint32_t a, uint32_t w) {
  char buf[64];
  // Address 0 is nil itself. An offset from nil, such as a 2-byte access at address 4, falls in
  // the guard page and is reported with its width and address instead.
  if (a == 0)
    std::snprintf(buf, sizeof buf, "nil pointer");
  else
    std::snprintf(buf, sizeof buf, "access to %u bytes at address %u", w, a);
  runError(FAIL_INVALID_POINTER, buf);
}

void Machine::stackOverflow() { runError(FAIL_STACK_OVERFLOW); }
void Machine::stackUnderflow() { runError(FAIL_INVALID_POINTER, "stack underflow"); }

int Machine::currentLine() const { return PC < prog.line.size() ? prog.line[PC] : 0; }

const std::string& Machine::currentRoutineName() const {
  static const std::string none;
  // PC may lie outside the code, and the result is a reference, so the empty name is static and
  // outlives the call.
  if (PC >= prog.routineOf.size()) return none;
  return prog.routines[prog.routineOf[PC]].name;
}
