// The run-time routines called by CSP: one table of every routine the
// compiler can name, with the PAR it writes and the handler.
//
// A handler runs with m.PC, m.SP and m.FB up to date.  It pops its
// arguments (the last pushed first) with m.pop16/popInt/popReal..., and
// leaves its result as the routine's stack picture says: a function with a
// result slot (pushed by RES before the arguments) writes its result into
// the slot, which is then on top of the stack (m.SP); the ones without a
// slot (ELN, STA, MPA, DVA) push it.  Errors go through runError.
#pragma once

#include <cstdint>
#include <string_view>

struct Machine;

using RtHandler = void (*)(Machine&);

struct RtRoutine {
  char name[4];
  int par;          // the PAR the compiler writes after the CSP
  RtHandler run;
  bool rejected;    // never called by compiled code (PAK, PNT): a load error
};

// The table, and the index of a mnemonic in it (-1 if unknown).
extern const RtRoutine RTROUTINES[];
extern const int RTROUTINECOUNT;
int findRtRoutine(std::string_view name);

// Stop with code 1, naming a routine that is not supported.
[[noreturn]] void rtNotSupported(const char* name);

// Timer delivery (STARTINT): when m.timerArmed is set the interpreter calls
// this at backward jumps and calls.
void timerPoll(Machine& m);

// ---- files: set-up and control (rt_files.cpp)
void rtFIN(Machine&); void rtRES(Machine&); void rtREW(Machine&); void rtUPD(Machine&);
void rtAPD(Machine&); void rtCLO(Machine&); void rtPUR(Machine&); void rtEXI(Machine&);
void rtRNM(Machine&); void rtFNM(Machine&); void rtRPO(Machine&); void rtFPO(Machine&);
void rtSTA(Machine&); void rtNPO(Machine&); void rtGET(Machine&); void rtPUT(Machine&);
// ---- text files (rt_text.cpp)
void rtGCH(Machine&); void rtPCH(Machine&); void rtRDC(Machine&); void rtRDI(Machine&);
void rtRDR(Machine&); void rtRDS(Machine&); void rtRLN(Machine&); void rtRXI(Machine&);
void rtRXR(Machine&); void rtWRC(Machine&); void rtWRI(Machine&); void rtWRB(Machine&);
void rtWRS(Machine&); void rtWRR(Machine&); void rtWLN(Machine&); void rtOVP(Machine&);
void rtPRM(Machine&); void rtPAG(Machine&); void rtELN(Machine&);
// ---- heap (rt_heap.cpp)
void rtNEW(Machine&); void rtALO(Machine&); void rtDIS(Machine&); void rtSAV(Machine&);
void rtRST(Machine&);
// ---- real functions (rt_math.cpp)
void rtATN(Machine&); void rtCOS(Machine&); void rtEXP(Machine&); void rtLOG(Machine&);
void rtSIN(Machine&); void rtSQT(Machine&); void rtRAN(Machine&); void rtSDR(Machine&);
void rtMRS(Machine&); void rtR80(Machine&); void rtMR8(Machine&);
// ---- data scanning and movement (rt_data.cpp)
void rtSKF(Machine&); void rtSKW(Machine&); void rtSCP(Machine&); void rtCRC(Machine&);
void rtMVL(Machine&); void rtMVR(Machine&);
// ---- word and representation functions (rt_words.cpp)
void rtASL(Machine&); void rtASR(Machine&); void rtLSL(Machine&); void rtLSR(Machine&);
void rtUCP(Machine&); void rtMPA(Machine&); void rtDVA(Machine&); void rtMGB(Machine&);
void rtSPB(Machine&); void rtMGR(Machine&); void rtSPR(Machine&);
// ---- system, time and machine (rt_system.cpp)
void rtSJW(Machine&); void rtGJW(Machine&); void rtGPM(Machine&); void rtTRM(Machine&);
void rtDBG(Machine&); void rtDLY(Machine&); void rtPWS(Machine&); void rtDAT(Machine&);
void rtDGT(Machine&); void rtDTS(Machine&); void rtTCK(Machine&); void rtTMS(Machine&);
void rtCCK(Machine&); void rtITV(Machine&); void rtETM(Machine&); void rtIRR(Machine&);
void rtPEK(Machine&); void rtPOK(Machine&); void rtGPT(Machine&); void rtPPT(Machine&);
void rtSYS(Machine&); void rtIOC(Machine&); void rtBPF(Machine&);
