// Real functions and RANDOM.
#include "machine/machine.h"
#include "machine/runtime.h"

// Not written yet: each stops with code 1 until its owner replaces it.
void rtATN(Machine&) { rtNotSupported("ATN"); }
void rtCOS(Machine&) { rtNotSupported("COS"); }
void rtEXP(Machine&) { rtNotSupported("EXP"); }
void rtLOG(Machine&) { rtNotSupported("LOG"); }
void rtSIN(Machine&) { rtNotSupported("SIN"); }
void rtSQT(Machine&) { rtNotSupported("SQT"); }
void rtRAN(Machine&) { rtNotSupported("RAN"); }
void rtSDR(Machine&) { rtNotSupported("SDR"); }
void rtMRS(Machine&) { rtNotSupported("MRS"); }
void rtR80(Machine&) { rtNotSupported("R80"); }
void rtMR8(Machine&) { rtNotSupported("MR8"); }
