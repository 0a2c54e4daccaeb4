// The instruction table (mnemonic and base size of every P-code) and the
// run-time routine table (mnemonic and parameter count of every CSP call).
#include "pcode/pcode.h"

// Rows are stored by position alone: the first goes to LDC_, the next to the ordinal after it, and
// the closing test proves only that the count matches. A new or moved row must therefore follow
// the PCODE enumeration exactly, or the writer prints one instruction's name and counts another's
// bytes.
void INSTRMNEMONICS(Compiler& C) {
  int NEXTOP = LDC_;
  // Stores at the next instruction ordinal, in PCODE order.
  auto ENTER = [&C, &NEXTOP](const char* MNW, int D) {
    // Tested before the stores, because an extra row would index beyond STP_.
    if (NEXTOP > STP_) FAIL(FAIL_RANGE);
    C.MN[static_cast<size_t>(NEXTOP)] = MNEM::of(MNW);
    // This is only the base size; the writer adds operand bytes on top. LCA with three characters
    // counts 1 + 3 + 1 = 5.
    C.CDX[static_cast<size_t>(NEXTOP)] = D;
    NEXTOP++;
  };
  // clang-format off
  ENTER("LDC", 1); ENTER("LCA", 1); ENTER("STI", 1); ENTER("LAO", 3); ENTER("PCL", 3);
  ENTER("LDI", 2); ENTER("LAR", 2); ENTER("STO", 3); ENTER("LDO", 3); ENTER("LPP", 2);
  ENTER("DUP", 1); ENTER("DDP", 1); ENTER("STR", 2); ENTER("DEL", 1); ENTER("LDR", 2);
  ENTER("FLO", 1); ENTER("FLT", 1); ENTER("TRC", 1); ENTER("RND", 1); ENTER("SGS", 1);
  ENTER("SRS", 1); ENTER("ABI", 1); ENTER("ABR", 1); ENTER("NGI", 1); ENTER("NGR", 1);
  ENTER("SQI", 1); ENTER("SQR", 1); ENTER("ADA", 1); ENTER("ADI", 1); ENTER("ADR", 1);
  ENTER("SBA", 1); ENTER("SBI", 1); ENTER("SBR", 1); ENTER("MPI", 1); ENTER("MPR", 1);
  ENTER("MSK", 1); ENTER("DVI", 1); ENTER("DVR", 1); ENTER("MOD", 1); ENTER("MOV", 2);
  ENTER("MVL", 1); ENTER("MVR", 1); ENTER("MVS", 2); ENTER("ODD", 1); ENTER("INN", 1);
  // Size 0 means that CHR and ORD still get a line but leave IC where it was. A comparison of type
  // M grows by its length operand: length 100 counts 1 + 1 + 1 = 3.
  ENTER("CHR", 0); ENTER("ORD", 0); ENTER("EQU", 1); ENTER("NEQ", 1); ENTER("GEQ", 1);
  ENTER("GRT", 1); ENTER("LEQ", 1); ENTER("LES", 1); ENTER("IXA", 1); ENTER("INC", 1);
  // GEN2T enlarges CHK for integer and char: bounds 0 and 255 count 1 + 2 + 0 + 1 = 4.
  ENTER("DEC", 1); ENTER("CHK", 1); ENTER("CKB", 5); ENTER("INT", 1); ENTER("DIF", 1);
  // The 2 of CSP covers a whole routine call in GENSTP; the .PAR line adds nothing to IC.
  ENTER("UNI", 1); ENTER("NOT", 1); ENTER("IOR", 1); ENTER("AND", 1); ENTER("CSP", 2);
  ENTER("CLP", 2); ENTER("CUP", 3); ENTER("CGP", 2); ENTER("CIP", 2); ENTER("CXP", 1);
  ENTER("RET", 2); ENTER("ENT", 3); ENTER("FJP", 3); ENTER("TJP", 3); ENTER("UGO", 3);
  ENTER("UJP", 3); ENTER("XJP", 1); ENTER("FJS", 2); ENTER("TJS", 2); ENTER("UGS", 2);
  ENTER("UJS", 2); ENTER("END", 0); ENTER("RES", 1); ENTER("FWD", 0); ENTER("NTR", 0);
  ENTER("PGM", 0); ENTER("PAR", 0); ENTER("EXT", 0); ENTER("ITR", 0); ENTER("MAI", 2);
  ENTER("XJC", 2); ENTER("XJT", 3); ENTER("EOF", 2); ENTER("PRO", 9); ENTER("CER", 2);
  ENTER("FPT", 2); ENTER("STP", 2);
  // clang-format on
  if (NEXTOP != STP_ + 1) FAIL(FAIL_RANGE);
}

// CHARSIZE and STACKELSIZE must be set before the call, since the size for FIN is computed from
// them, rounding up: with 1 and 2 it is (8 + 1) / 2 + 5 = 9.
void PROCMNEMONICS(Compiler& C) {
  // Gives every ordinal a defined name and size first, so a routine without a row below prints as
  // XXX with 0.
  for (int P = GET_; P <= SQT_; P++) {
    C.SNA[static_cast<size_t>(P)] = MNEM::of("XXX");
    C.PDX[static_cast<size_t>(P)] = 0;
  }
  // Rows are keyed by P, so their order is free; a second row for the same P would replace the
  // first.
  auto ENTER = [&C](const char* PRCW, STDPROC P, int D) {
    C.SNA[static_cast<size_t>(P)] = MNEM::of(PRCW);
    C.PDX[static_cast<size_t>(P)] = D;
  };
  // clang-format off
  ENTER("GET", GET_, 1); ENTER("GCH", GCH_, 1); ENTER("PUT", PUT_, 1); ENTER("PCH", PCH_, 1);
  ENTER("RDS", RDS_, 3); ENTER("RDC", RDC_, 2); ENTER("RDI", RDI_, 2); ENTER("RDR", RDR_, 2);
  ENTER("RLN", RLN_, 1); ENTER("WRS", WRS_, 4); ENTER("WRB", WRB_, 3); ENTER("WRC", WRC_, 3);
  ENTER("WRI", WRI_, 3); ENTER("WRR", WRR_, 5); ENTER("WLN", WLN_, 1); ENTER("PAK", PAK_, 0);
  ENTER("NEW", NEW_, 2); ENTER("ALO", ALO_, 2); ENTER("DIS", DIS_, 2); ENTER("RST", RST_, 1);
  ENTER("SAV", SAV_, 1); ENTER("PAG", PAG_, 1); ENTER("OVP", OVP_, 1); ENTER("PRM", PRM_, 1);
  // RES__ is the routine; RES_ is the instruction. Both print as RES but live in separate tables.
  ENTER("RES", RES__, 2); ENTER("REW", REW_, 2); ENTER("RPO", RPO_, 2); ENTER("CLO", CLO_, 1);
  ENTER("UPD", UPD_, 2); ENTER("APD", APD_, 2); ENTER("RNM", RNM_, 2); ENTER("PUR", PUR_, 1);
  ENTER("NPO", NPO_, 1); ENTER("FNM", FNM_, 2); ENTER("TRM", TRM_, 0); ENTER("SJW", SJW_, 1);
  ENTER("DAT", DAT_, 1); ENTER("SPB", SPB_, 3); ENTER("SPR", SPR_, 4); ENTER("PPT", PPT_, 2);
  ENTER("POK", POK_, 2); ENTER("DGT", DGT_, 1); ENTER("DTS", DTS_, 1); ENTER("TMS", TMS_, 2);
  ENTER("IRR", IRR_, 1); ENTER("TCK", TCK_, 1); ENTER("CCK", CCK_, 1); ENTER("ITV", ITV_, 2);
  ENTER("ETM", ETM_, 0); ENTER("PWS", PWS_, 2); ENTER("BPF", BPF_, 2); ENTER("CRC", CRC_, 2);
  ENTER("DLY", DLY_, 1); ENTER("DBG", DBG_, 0); ENTER("MVL", MVL, 3); ENTER("MVR", MVR, 3);
  ENTER("ELN", ELN_, 0); ENTER("STA", STA_, 0); ENTER("FPO", FPO_, 0); ENTER("RXI", RXI_, 2);
  ENTER("RXR", RXR_, 2); ENTER("EXI", EXI_, 2); ENTER("GPM", GPM_, 0); ENTER("ASL", ASL_, 2);
  ENTER("ASR", ASR_, 2); ENTER("LSL", LSL_, 2); ENTER("LSR", LSR_, 2); ENTER("MGB", MGB_, 2);
  ENTER("MGR", MGR_, 2); ENTER("SDR", SDR_, 2); ENTER("R80", R80_, 2); ENTER("MRS", MRS_, 2);
  ENTER("MR8", MR8_, 2); ENTER("GPT", GPT_, 1); ENTER("PEK", PEK_, 1); ENTER("GJW", GJW_, 0);
  ENTER("SYS", SYS_, 2); ENTER("IOC", IOC_, 2); ENTER("PNT", PNT_, 0); ENTER("SKF", SKF_, 3);
  // The printed name need not match the enumerator: UMU_ is written as MPA, and UDV_ as DVA.
  ENTER("SKW", SKW_, 3); ENTER("SCP", SCP_, 2); ENTER("UCP", UCP_, 2); ENTER("MPA", UMU_, 1);
  ENTER("DVA", UDV_, 1); ENTER("RAN", RAN_, 1); ENTER("ATN", ATN_, 2); ENTER("COS", COS_, 2);
  ENTER("EXP", EXP_, 2); ENTER("LOG", LOG_, 2); ENTER("SIN", SIN_, 2); ENTER("SQT", SQT_, 2);
  // clang-format on
  // The file-name argument of FILEINIT: eight characters in stack elements.
  const int EL = C.STACKELSIZE > 0 ? C.STACKELSIZE : 1;
  // clang-format off
  ENTER("FIN", FIN_, (8 * C.CHARSIZE + EL - 1) / EL + 5);
  // clang-format on
}
