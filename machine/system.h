// State of the system and time routines (rt_system.cpp): the virtual
// clock, the CPU time at the start of the run, and the STARTINT timer.
#pragma once

#include <cstdint>

#include "machine/vclock.h"

struct Machine;

struct SystemState {
  VirtualClock clock;
  int64_t cpuStart = 0;       // process CPU time at the start, nanoseconds
  bool timerPending = false;  // STARTINT given, flag not yet set
  bool timerHeld = false;     // INTERRUP(false): hold delivery
  int64_t timerDeadline = 0;  // steady clock, nanoseconds
  uint16_t timerFlag = 0;     // the boolean to set
};

// At program start: the clock runs on host time, no timer.
void systemStart(Machine& m);
