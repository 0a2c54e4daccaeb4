#include "machine/interp.h"

#include "machine/machine.h"

void execute(Machine& m) { runError(1, "the interpreter is not written yet"); (void)m; }
