// The table of run-time routines, in the order the compiler enters them.
#include "machine/runtime.h"

#include <string>

#include "machine/machine.h"

namespace {
// Stands in the table for PAK and PNT, whose entries keep their positions so that the entries
// after them do not shift. Reaching it raises error 1.
void rtRejected(Machine&) { runError(1, "routine not produced by the compiler"); }
}  // namespace

// An entry's position is its number: findRtRoutine returns the index, so GET is 0, GCH is 1 and
// PAK is 15. Inserting, removing or reordering entries renumbers those behind the change, and the
// order must stay in step with the compiler's. The last field is true just for the two entries
// that point to rtRejected.
const RtRoutine RTROUTINES[] = {
    {"GET", 1, rtGET, false}, {"GCH", 1, rtGCH, false}, {"PUT", 1, rtPUT, false},
    {"PCH", 1, rtPCH, false}, {"RDS", 3, rtRDS, false}, {"RDC", 2, rtRDC, false},
    {"RDI", 2, rtRDI, false}, {"RDR", 2, rtRDR, false}, {"RLN", 1, rtRLN, false},
    {"WRS", 4, rtWRS, false}, {"WRB", 3, rtWRB, false}, {"WRC", 3, rtWRC, false},
    {"WRI", 3, rtWRI, false}, {"WRR", 5, rtWRR, false}, {"WLN", 1, rtWLN, false},
    {"PAK", 0, rtRejected, true}, {"NEW", 2, rtNEW, false}, {"ALO", 2, rtALO, false},
    {"DIS", 2, rtDIS, false}, {"RST", 1, rtRST, false}, {"SAV", 1, rtSAV, false},
    {"PAG", 1, rtPAG, false}, {"OVP", 1, rtOVP, false}, {"PRM", 1, rtPRM, false},
    {"RES", 2, rtRES, false}, {"REW", 2, rtREW, false}, {"RPO", 2, rtRPO, false},
    {"CLO", 1, rtCLO, false}, {"UPD", 2, rtUPD, false}, {"APD", 2, rtAPD, false},
    {"RNM", 2, rtRNM, false}, {"PUR", 1, rtPUR, false}, {"NPO", 1, rtNPO, false},
    {"FNM", 2, rtFNM, false}, {"TRM", 0, rtTRM, false}, {"SJW", 1, rtSJW, false},
    {"DAT", 1, rtDAT, false}, {"SPB", 3, rtSPB, false}, {"SPR", 4, rtSPR, false},
    {"PPT", 2, rtPPT, false}, {"POK", 2, rtPOK, false}, {"DGT", 1, rtDGT, false},
    {"DTS", 1, rtDTS, false}, {"TMS", 2, rtTMS, false}, {"IRR", 1, rtIRR, false},
    {"TCK", 1, rtTCK, false}, {"CCK", 1, rtCCK, false}, {"ITV", 2, rtITV, false},
    {"ETM", 0, rtETM, false}, {"PWS", 2, rtPWS, false}, {"BPF", 2, rtBPF, false},
    {"CRC", 2, rtCRC, false}, {"DLY", 1, rtDLY, false}, {"DBG", 0, rtDBG, false},
    {"MVL", 3, rtMVL, false}, {"MVR", 3, rtMVR, false}, {"ELN", 0, rtELN, false},
    {"STA", 0, rtSTA, false}, {"FPO", 0, rtFPO, false}, {"RXI", 2, rtRXI, false},
    {"RXR", 2, rtRXR, false}, {"EXI", 2, rtEXI, false}, {"GPM", 0, rtGPM, false},
    {"ASL", 2, rtASL, false}, {"ASR", 2, rtASR, false}, {"LSL", 2, rtLSL, false},
    {"LSR", 2, rtLSR, false}, {"MGB", 2, rtMGB, false}, {"MGR", 2, rtMGR, false},
    {"SDR", 2, rtSDR, false}, {"R80", 2, rtR80, false}, {"MRS", 2, rtMRS, false},
    {"MR8", 2, rtMR8, false}, {"GPT", 1, rtGPT, false}, {"PEK", 1, rtPEK, false},
    {"GJW", 0, rtGJW, false}, {"SYS", 2, rtSYS, false}, {"IOC", 2, rtIOC, false},
    {"PNT", 0, rtRejected, true}, {"SKF", 3, rtSKF, false}, {"SKW", 3, rtSKW, false},
    {"SCP", 2, rtSCP, false}, {"UCP", 2, rtUCP, false}, {"MPA", 1, rtMPA, false},
    {"DVA", 1, rtDVA, false}, {"RAN", 1, rtRAN, false}, {"ATN", 2, rtATN, false},
    {"COS", 2, rtCOS, false}, {"EXP", 2, rtEXP, false}, {"LOG", 2, rtLOG, false},
    {"SIN", 2, rtSIN, false}, {"SQT", 2, rtSQT, false}, {"FIN", 9, rtFIN, false},
};
// Derived from the array, so a new entry is counted without a second edit.
const int RTROUTINECOUNT = sizeof RTROUTINES / sizeof RTROUTINES[0];

// A linear search with an exact, case-sensitive match: "GCH" gives 1, "gch" gives -1. Callers must
// test for -1 before using the result as an index.
int findRtRoutine(std::string_view name) {
  for (int i = 0; i < RTROUTINECOUNT; i++)
    if (name == RTROUTINES[i].name) return i;
  return -1;
}

// Shared by the routines that exist in the table but have no implementation here. They leave their
// arguments on the stack, which does no harm because the error ends the run. For GETPORT the
// detail reads "GETPORT is not supported", which the report puts in parentheses after the message
// for error 1.
void rtNotSupported(const char* name) {
  runError(1, std::string(name) + " is not supported");
}
