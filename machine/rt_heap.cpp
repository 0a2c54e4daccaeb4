// The heap: NEW, ALLOCATE/GETMEM, DISPOSE, MARK, RELEASE.
#include "machine/machine.h"
#include "machine/runtime.h"

// Not written yet: each stops with code 1 until its owner replaces it.
void rtNEW(Machine&) { rtNotSupported("NEW"); }
void rtALO(Machine&) { rtNotSupported("ALO"); }
void rtDIS(Machine&) { rtNotSupported("DIS"); }
void rtSAV(Machine&) { rtNotSupported("SAV"); }
void rtRST(Machine&) { rtNotSupported("RST"); }

void heapStart(Machine&) {}
