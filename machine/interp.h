// The interpreter: runs the decoded program from m.PC until STP.
#pragma once

struct Machine;

// Runs until STP; run-time errors and TERMINATE unwind as RunError and
// RunHalt with m.PC, m.SP and m.FB describing where they happened.
void execute(Machine& m);
