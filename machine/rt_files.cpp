// Files: set-up, control and typed-file transfers.
#include "machine/machine.h"
#include "machine/runtime.h"

// Not written yet: each stops with code 1 until its owner replaces it.
void rtFIN(Machine&) { rtNotSupported("FIN"); }
void rtRES(Machine&) { rtNotSupported("RES"); }
void rtREW(Machine&) { rtNotSupported("REW"); }
void rtUPD(Machine&) { rtNotSupported("UPD"); }
void rtAPD(Machine&) { rtNotSupported("APD"); }
void rtCLO(Machine&) { rtNotSupported("CLO"); }
void rtPUR(Machine&) { rtNotSupported("PUR"); }
void rtEXI(Machine&) { rtNotSupported("EXI"); }
void rtRNM(Machine&) { rtNotSupported("RNM"); }
void rtFNM(Machine&) { rtNotSupported("FNM"); }
void rtRPO(Machine&) { rtNotSupported("RPO"); }
void rtFPO(Machine&) { rtNotSupported("FPO"); }
void rtSTA(Machine&) { rtNotSupported("STA"); }
void rtNPO(Machine&) { rtNotSupported("NPO"); }
void rtGET(Machine&) { rtNotSupported("GET"); }
void rtPUT(Machine&) { rtNotSupported("PUT"); }

void filesStart(Machine&) {}
void filesFlush(Machine& m) { m.stdOut.flush(); }
void filesCloseAll(Machine& m) { m.stdOut.flush(); }
bool fileEof(Machine&, uint16_t) { rtNotSupported("EOF"); }
void fileBuffer(Machine&, uint16_t) { rtNotSupported("FPT"); }
