// System, time and machine routines.
#include "machine/machine.h"
#include "machine/runtime.h"

// Not written yet: each stops with code 1 until its owner replaces it.
void rtSJW(Machine&) { rtNotSupported("SJW"); }
void rtGJW(Machine&) { rtNotSupported("GJW"); }
void rtGPM(Machine&) { rtNotSupported("GPM"); }
void rtTRM(Machine&) { rtNotSupported("TRM"); }
void rtDBG(Machine&) { rtNotSupported("DBG"); }
void rtDLY(Machine&) { rtNotSupported("DLY"); }
void rtPWS(Machine&) { rtNotSupported("PWS"); }
void rtDAT(Machine&) { rtNotSupported("DAT"); }
void rtDGT(Machine&) { rtNotSupported("DGT"); }
void rtDTS(Machine&) { rtNotSupported("DTS"); }
void rtTCK(Machine&) { rtNotSupported("TCK"); }
void rtTMS(Machine&) { rtNotSupported("TMS"); }
void rtCCK(Machine&) { rtNotSupported("CCK"); }
void rtITV(Machine&) { rtNotSupported("ITV"); }
void rtETM(Machine&) { rtNotSupported("ETM"); }
void rtIRR(Machine&) { rtNotSupported("IRR"); }
void rtPEK(Machine&) { rtNotSupported("PEK"); }
void rtPOK(Machine&) { rtNotSupported("POK"); }
void rtGPT(Machine&) { rtNotSupported("GPT"); }
void rtPPT(Machine&) { rtNotSupported("PPT"); }
void rtSYS(Machine&) { rtNotSupported("SYS"); }
void rtIOC(Machine&) { rtNotSupported("IOC"); }
void rtBPF(Machine&) { rtNotSupported("BPF"); }

void timerPoll(Machine&) {}
