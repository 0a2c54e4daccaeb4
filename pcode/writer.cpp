// The code-file writer: every instruction, label, declaration and equate
// goes through here as one text line of PRR, and IC counts the code bytes.
//
// Two switches decide: CODEON false (unreachable code) writes and counts
// nothing; the C option off writes nothing but still counts.
#include "pcode/pcode.h"
#include "symbols/symbols.h"

namespace {

bool writing(const Compiler& C) { return C.CODEON && C.ISON(COPT); }

// The opcode as a table index; anything else is a broken caller.
size_t opIndex(PCODE FOP) {
  if (FOP > STP_) FAIL(FAIL_RANGE);
  return FOP;
}

// Values of the code file are 16-bit; a wider one is refused, not wrapped.
void checkInt16(Compiler& C, long V) {
  if (!fitsInt16(V)) ERROR(C, XINTOVF);
}

void addCodeBytes(Compiler& C, long N) {
  const long R = static_cast<long>(C.IC) + N;
  if (R > MAXINT) {
    // Once per body: every later instruction would say it again.
    if (!C.ICFULL) ERROR(C, XINTOVF);
    C.ICFULL = true;
    C.IC = MAXINT;
  } else {
    C.IC = static_cast<int>(R);
  }
}

void putNum(Compiler& C, long V) {
  checkInt16(C, V);
  C.PRR.putInt(V);
}

void yPrefix(Compiler& C) {
  if (C.ISON(YOPT)) {
    C.PRR.putInt(C.IC, 5);
    C.PRR.put(' ');
  }
}

void putMnem(Compiler& C, PCODE FOP) {
  const MNEM& M = C.MN[opIndex(FOP)];
  char TEXT[MNEMSIZE + 1];  // handed over in one piece
  TEXT[0] = '.';
  for (int i = 0; i < MNEMSIZE; i++) TEXT[i + 1] = M[i];
  C.PRR.puts(std::string_view(TEXT, sizeof TEXT));
}

// Starts an instruction line, after the line-number record when one is due.
void PUTOPCODE(Compiler& C, PCODE FOP) {
  if (C.LINUMPUT != C.LASTLINUMOUT) {
    yPrefix(C);
    C.LINUMPUT = C.LASTLINUMOUT;
    C.PRR.puts(".PCL ");
    // Line numbers count on past 16 bits so that records stay true.
    C.PRR.putInt(C.LINUMPUT);
    C.PRR.writeln();
    addCodeBytes(C, C.CDX[PCL_]);
  }
  yPrefix(C);
  putMnem(C, FOP);
}

// Extra code bytes of a constant operand.
int MEASURELDC(long I) {
  int N = 0;
  if (I < 0) {
    N = 1;
    I = -I;
  }
  if (I > 255) N++;
  if (I > 93) N++;
  return N;
}

// Descriptor chains are short; a longer one can only be a cycle.
constexpr int CHAINLIMIT = 1000;

void putAlpha(Compiler& C, const ALPHA& A) {
  for (int i = 0; i < ALPHALIM; i++) C.PRR.put(A[i]);
}

// One operand after a blank; two after a blank, separated by a comma.
void putOperand(Compiler& C, long V) {
  C.PRR.put(' ');
  putNum(C, V);
}

void putPair(Compiler& C, long V1, long V2) {
  putOperand(C, V1);
  C.PRR.put(',');
  putNum(C, V2);
}

// One instruction: nothing in unreachable code; else its line (opcode,
// then what OPERANDS writes) when the C option is on, and its bytes
// counted, EXTRA beyond the opcode's own.
template <class F>
void instruction(Compiler& C, PCODE FOP, F OPERANDS, long EXTRA = 0) {
  opIndex(FOP);
  if (!C.CODEON) return;
  if (C.ISON(COPT)) {
    PUTOPCODE(C, FOP);
    OPERANDS();
    C.PRR.writeln();
  }
  addCodeBytes(C, C.CDX[FOP] + EXTRA);
}

}  // namespace

void GENTYPINDICATOR(Compiler& C, STP FSP) {
  for (int steps = 0; FSP != nullptr && steps < CHAINLIMIT; steps++) {
    switch (FSP->FORM) {
      case SCALAR:
        if (FSP == C.INTPTR)
          C.PRR.put('I');
        else if (FSP == C.BOOLPTR)
          C.PRR.put('B');
        else if (FSP == C.CHARPTR)
          C.PRR.put('C');
        else
          C.PRR.put(FSP->SCALKIND == DECLARED ? 'I' : 'R');
        return;
      case SUBRANGE:
        FSP = FSP->RANGETYPE;
        break;
      case POINTER:
        C.PRR.put('A');
        return;
      case POWER:
        C.PRR.put('S');
        return;
      case ARRAYS:
      case RECORDS:
        C.PRR.put('M');
        return;
      default:  // FILES, TAGFLD, VARIANT
        ERROR(C, XNOTYP);
        return;
    }
  }
}

void GEN0(Compiler& C, PCODE FOP) {
  instruction(C, FOP, [] {});
}

void GEN1(Compiler& C, PCODE FOP, int FP2) {
  instruction(C, FOP, [&] { putOperand(C, FP2); });
}

void GEN2(Compiler& C, PCODE FOP, int FP1, int FP2) {
  opIndex(FOP);
  if (!C.CODEON) return;
  int EXTRA = 0;
  if (C.ISON(COPT)) {
    PUTOPCODE(C, FOP);
    switch (FOP) {
      case LAR_:
      case STR_:
      case LDR_:
        putPair(C, FP1, FP2);
        if (!(FP1 <= 1 && FP2 >= -127 && FP2 <= 127)) EXTRA = 2;
        break;
      case EQU_:
      case NEQ_:
      case GEQ_:
      case GRT_:
      case LEQ_:
      case LES_:
        C.PRR.put(static_cast<char>(FP1 & 0xFF));
        if (FP1 == 'M') {
          putOperand(C, FP2);
          EXTRA = 1 + MEASURELDC(FP2);
        }
        break;
      case LDC_:
        switch (FP1) {
          case ldcInteger:
            C.PRR.puts("I ");
            putNum(C, FP2);
            EXTRA = MEASURELDC(FP2);
            break;
          case ldcBoolean:
            C.PRR.puts("B ");
            putNum(C, FP2);
            break;
          case ldcNil:
            C.PRR.put('N');
            break;
          case ldcChar:
            if (FP2 >= 32 && FP2 <= 254) {
              C.PRR.puts("C '");
              C.PRR.put(static_cast<char>(FP2));
              C.PRR.put('\'');
            } else {
              C.PRR.puts("I ");
              putNum(C, FP2);
            }
            if (((FP2 % 256) + 256) % 256 > 93) EXTRA = 1;
            break;
          default:  // no other constant goes through here
            ERROR(C, XNOTYP);
            break;
        }
        break;
      default:
        break;
    }
    C.PRR.writeln();
  }
  addCodeBytes(C, C.CDX[FOP] + EXTRA);
}

void GEN0T(Compiler& C, PCODE FOP, STP FSP) {
  instruction(C, FOP, [&] { GENTYPINDICATOR(C, FSP); });
}

void GEN1T(Compiler& C, PCODE FOP, int FP2, STP FSP) {
  // A real result takes one more byte.
  const long EXTRA = (FOP == RES_ && FSP != nullptr && FSP == C.REALPTR) ? 1 : 0;
  instruction(
      C, FOP,
      [&] {
        GENTYPINDICATOR(C, FSP);
        putOperand(C, FP2);
      },
      EXTRA);
}

void GEN2T(Compiler& C, PCODE FOP, int FP1, int FP2, STP FSP) {
  long EXTRA = 0;
  // Integer and char checks carry both bounds as constants.
  if (FOP == CHK_ && FSP != nullptr && (FSP == C.INTPTR || FSP == C.CHARPTR))
    EXTRA = 2 + MEASURELDC(FP1) + MEASURELDC(FP2);
  instruction(
      C, FOP,
      [&] {
        GENTYPINDICATOR(C, FSP);
        putPair(C, FP1, FP2);
      },
      EXTRA);
}

void GENLCA(Compiler& C, CSP FP2) {
  if (!C.CODEON) return;
  // A missing constant counts as the empty string.
  int LEN = 0;
  const STRTAB* T = nullptr;
  int FIRST = 1;
  if (FP2 != nullptr) {
    LEN = FP2->STRLEN;
    T = FP2->STRTABLE;
    FIRST = FP2->STRFIRST;
    if (LEN < 0) FAIL(FAIL_RANGE);
    // The characters must lie inside their chunk.
    if (LEN > 0 && (T == nullptr || FIRST < 1 || FIRST > STRTBLEN - LEN + 1)) FAIL(FAIL_RANGE);
  }
  instruction(
      C, LCA_,
      [&] {
        C.PRR.puts(" '");
        for (int i = 0; i < LEN; i++) C.PRR.put(T->CH[FIRST + i]);
        C.PRR.put('\'');
      },
      LEN + 1);
}

void GENREALCONST(Compiler& C, CSP R) {
  if (!C.CODEON) return;
  if (C.ISON(COPT)) {
    PUTOPCODE(C, LDC_);
    C.PRR.put('R');
    const DIGSTRING D = R != nullptr ? R->RVAL : DIGSTRING::of("");
    for (int i = 0; i < DIGMAX; i++) C.PRR.put(D[i]);
    C.PRR.writeln();
  }
  addCodeBytes(C, 5);
}

void GENSETCONST(Compiler& C, CSP SVAL) {
  SET128 S;
  if (SVAL != nullptr) S = SVAL->PVAL;
  if (S.empty()) {  // the empty range 1..0
    GEN2(C, LDC_, ldcInteger, 1);
    GEN2(C, LDC_, ldcInteger, 0);
    GEN0(C, SRS_);
    return;
  }
  int I = SETLOW;
  // One group: a single element (SGS) or a run of two or more (SRS).
  auto group = [&]() {
    while (I < SETHIGH && !S.has(I)) I++;
    S.remove(I);
    GEN2(C, LDC_, ldcInteger, I);
    I++;
    if (S.has(I)) {
      S.remove(I);
      while (S.has(I + 1)) {
        I++;
        S.remove(I);
      }
      GEN2(C, LDC_, ldcInteger, I);
      GEN0(C, SRS_);
    } else {
      GEN0(C, SGS_);
    }
  };
  group();
  while (!S.empty()) {
    group();
    GEN0(C, UNI_);
  }
}

void GENSTP(Compiler& C, STDPROC FP) {
  if (FP > SQT_) FAIL(FAIL_RANGE);
  // The name of the routine, then its parameter size on a line of its own.
  instruction(C, CSP_, [&] {
    C.PRR.put(' ');
    const MNEM& M = C.SNA[FP];
    for (int i = 0; i < MNEMSIZE; i++) C.PRR.put(M[i]);
    C.PRR.put('.');
    C.PRR.writeln();
    C.PRR.puts(".PAR ");
    putNum(C, C.PDX[FP]);
  });
}

void GENFJP(Compiler& C, PCODE FOP, int FADDR) {
  opIndex(FOP);
  if (C.GATTR.TYPTR != nullptr && C.GATTR.TYPTR != C.BOOLPTR) ERROR(C, XILLGLEX);
  if (!C.CODEON) return;
  if (C.ISON(COPT)) {
    PUTOPCODE(C, FOP);
    C.PRR.puts(" @");
    putNum(C, FADDR);
    C.PRR.writeln();
  }
  addCodeBytes(C, C.CDX[FJP_]);
}

void GENUJPXJP(Compiler& C, PCODE FOP, int FP2) {
  instruction(C, FOP, [&] {
    // Jumps to statement labels of the program use their own label form.
    C.PRR.puts((FOP == UGO_ || FOP == UGS_) ? " @0" : " @");
    putNum(C, FP2);
  });
}

void GENCUPENT(Compiler& C, PCODE FOP, int FP1, int FP2) {
  opIndex(FOP);
  if (!C.CODEON) return;
  if (C.ISON(COPT)) {
    // A call at level difference 0 is the short form.
    PUTOPCODE(C, (FOP == CUP_ && FP1 == 0) ? CLP_ : FOP);
    putOperand(C, FP1);
    C.PRR.puts(",@");
    putNum(C, FP2);
    C.PRR.writeln();
  }
  addCodeBytes(C, C.CDX[FOP]);
}

void GENCGPCIP(Compiler& C, PCODE FOP, int FP1, const ALPHA& ALFA) {
  instruction(C, FOP, [&] {
    putOperand(C, FP1);
    C.PRR.put(',');
    putAlpha(C, ALFA);
  });
}

void CHECKBNDS(Compiler& C, STP FSP) {
  if (FSP == nullptr || FSP == C.INTPTR || FSP == C.REALPTR) return;
  if (FSP->FORM != SCALAR && FSP->FORM != SUBRANGE) return;
  int LMIN, LMAX;
  GETBOUNDS(C, FSP, LMIN, LMAX);
  GEN2T(C, CHK_, LMIN, LMAX, FSP);
}

void PUTLABEL(Compiler& C, int LABNAME) {
  if (!writing(C)) return;
  C.PRR.put('@');
  putNum(C, LABNAME);
  C.PRR.put(':');
  C.PRR.writeln();
}

void PUTGOLABEL(Compiler& C, int LABNAME) {
  if (!writing(C)) return;
  C.PRR.puts("@0");
  putNum(C, LABNAME);
  C.PRR.put(':');
  C.PRR.writeln();
}

void PUTALPHALBL(Compiler& C, const ALPHA& ALFA) {
  if (!writing(C)) return;
  C.PRR.puts(ALFA.trimmed());
  C.PRR.put(':');
  C.PRR.writeln();
}

void GENALPHADECL(Compiler& C, PCODE FOP, const ALPHA& ALFA) {
  opIndex(FOP);
  if (!writing(C)) return;
  putMnem(C, FOP);
  C.PRR.put(' ');
  putAlpha(C, ALFA);
  C.PRR.writeln();
}

void GENLBLDECL(Compiler& C, PCODE FOP, int FP1) {
  opIndex(FOP);
  if (!writing(C)) return;
  putMnem(C, FOP);
  C.PRR.puts(" @");
  putNum(C, FP1);
  C.PRR.writeln();
}

void GENEQUATE(Compiler& C, int LBL, int VALUE) {
  C.PRR.put('@');
  putNum(C, LBL);
  C.PRR.put('=');
  putNum(C, VALUE);
  C.PRR.writeln();
}

void GENEND(Compiler& C) {
  if (!C.CODEON) return;
  C.PRR.puts(" END");
  C.PRR.writeln();
}

void GENSEGMENT(Compiler& C, const FNTYP& SNAME, int LGH) {
  C.PRR.puts(".SEG ");
  const int N = LGH < 0 ? 0 : (LGH > FNSIZE ? FNSIZE : LGH);
  for (int i = 0; i < N; i++) C.PRR.put(SNAME[i]);
  C.PRR.writeln();
}

void addProgSize(Compiler& C) {
  C.PROGSZLO += C.IC;
  if (C.PROGSZLO >= 10000) {
    C.PROGSZHI += C.PROGSZLO / 10000;
    C.PROGSZLO %= 10000;
  }
  if (C.PROGSZHI > MAXINT) FAIL(FAIL_RANGE);  // beyond the 16-bit high part
}
