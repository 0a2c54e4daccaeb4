// Word and representation functions.
#include "machine/machine.h"
#include "machine/runtime.h"

// Not written yet: each stops with code 1 until its owner replaces it.
void rtASL(Machine&) { rtNotSupported("ASL"); }
void rtASR(Machine&) { rtNotSupported("ASR"); }
void rtLSL(Machine&) { rtNotSupported("LSL"); }
void rtLSR(Machine&) { rtNotSupported("LSR"); }
void rtUCP(Machine&) { rtNotSupported("UCP"); }
void rtMPA(Machine&) { rtNotSupported("MPA"); }
void rtDVA(Machine&) { rtNotSupported("DVA"); }
void rtMGB(Machine&) { rtNotSupported("MGB"); }
void rtSPB(Machine&) { rtNotSupported("SPB"); }
void rtMGR(Machine&) { rtNotSupported("MGR"); }
void rtSPR(Machine&) { rtNotSupported("SPR"); }
