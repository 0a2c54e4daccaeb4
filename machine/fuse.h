// Fusing frequent runs of instructions into one dispatch.
#pragma once

#include "machine/program.h"

// Give the first instruction of each frequent run (a comparison and its
// FJP, an index check and its IXA, a load and a constant...) an op that
// does the whole run.  The other instructions stay where they are, so a
// jump into the middle of a run still finds them, and every index, line
// and routine is unchanged.
void fuseInstructions(Program& prog);
