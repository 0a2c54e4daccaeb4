// The interpreter: runs the decoded program from m.PC until STP.
#pragma once

#include <csignal>

struct Machine;

// Set by the SIGINT handler; the interpreter stops with 48 at the next
// backward jump, call or backward return.
extern volatile std::sig_atomic_t interruptRequested;

// Runs until STP; run-time errors and TERMINATE unwind as RunError and
// RunHalt with m.PC, m.SP and m.FB describing where they happened.
void execute(Machine& m);
