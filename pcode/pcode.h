// Instruction and run-time routine tables, and the code-file writer.
#pragma once

#include "symbols/model.h"

// The type code of an LDC constant, GEN2's first operand with LDC_.
enum LdcType : int { ldcInteger = 1, ldcBoolean = 3, ldcNil = 4, ldcChar = 6 };

void INSTRMNEMONICS(Compiler& C);
void PROCMNEMONICS(Compiler& C);

void GEN0(Compiler& C, PCODE FOP);
void GEN1(Compiler& C, PCODE FOP, int FP2);
void GEN2(Compiler& C, PCODE FOP, int FP1, int FP2);
void GEN0T(Compiler& C, PCODE FOP, STP FSP);
void GEN1T(Compiler& C, PCODE FOP, int FP2, STP FSP);
void GEN2T(Compiler& C, PCODE FOP, int FP1, int FP2, STP FSP);
void GENTYPINDICATOR(Compiler& C, STP FSP);
void GENLCA(Compiler& C, CSP FP2);
void GENREALCONST(Compiler& C, CSP R);
void GENSETCONST(Compiler& C, CSP SVAL);
void GENSTP(Compiler& C, STDPROC FP);
void GENFJP(Compiler& C, PCODE FOP, int FADDR);
void GENUJPXJP(Compiler& C, PCODE FOP, int FP2);
void GENCUPENT(Compiler& C, PCODE FOP, int FP1, int FP2);
void GENCGPCIP(Compiler& C, PCODE FOP, int FP1, const ALPHA& ALFA);
void CHECKBNDS(Compiler& C, STP FSP);
void PUTLABEL(Compiler& C, int LABNAME);
void PUTGOLABEL(Compiler& C, int LABNAME);
void PUTALPHALBL(Compiler& C, const ALPHA& ALFA);
void GENALPHADECL(Compiler& C, PCODE FOP, const ALPHA& ALFA);
void GENLBLDECL(Compiler& C, PCODE FOP, int FP1);
void GENEQUATE(Compiler& C, int LBL, int VALUE);
void GENEND(Compiler& C);
void GENSEGMENT(Compiler& C, const FNTYP& SNAME, int LGH);
// The accumulation of IC into PROGSZHI/PROGSZLO (IC is not reset here).
void addProgSize(Compiler& C);
