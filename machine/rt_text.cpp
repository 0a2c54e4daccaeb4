// Text files: reading and writing characters, numbers, strings and lines.
#include "machine/machine.h"
#include "machine/runtime.h"

// Not written yet: each stops with code 1 until its owner replaces it.
void rtGCH(Machine&) { rtNotSupported("GCH"); }
void rtPCH(Machine&) { rtNotSupported("PCH"); }
void rtRDC(Machine&) { rtNotSupported("RDC"); }
void rtRDI(Machine&) { rtNotSupported("RDI"); }
void rtRDR(Machine&) { rtNotSupported("RDR"); }
void rtRDS(Machine&) { rtNotSupported("RDS"); }
void rtRLN(Machine&) { rtNotSupported("RLN"); }
void rtRXI(Machine&) { rtNotSupported("RXI"); }
void rtRXR(Machine&) { rtNotSupported("RXR"); }
void rtWRC(Machine&) { rtNotSupported("WRC"); }
void rtWRI(Machine&) { rtNotSupported("WRI"); }
void rtWRB(Machine&) { rtNotSupported("WRB"); }
void rtWRS(Machine&) { rtNotSupported("WRS"); }
void rtWRR(Machine&) { rtNotSupported("WRR"); }
void rtWLN(Machine&) { rtNotSupported("WLN"); }
void rtOVP(Machine&) { rtNotSupported("OVP"); }
void rtPRM(Machine&) { rtNotSupported("PRM"); }
void rtPAG(Machine&) { rtNotSupported("PAG"); }
void rtELN(Machine&) { rtNotSupported("ELN"); }
