// Target storage models, alignment, ordinal bounds and the start values of
// the compiler's scalars.
#include "symbols/symbols.h"

namespace {

// Descriptor chains (subrange hosts, array elements) are short; a longer one
// can only be a cycle made by a broken caller.
constexpr int CHAINLIMIT = 1000;

// Alignment required by a value of type FSP.
int ALIGNQUOT(Compiler& C, STP FSP) {
  for (int steps = 0; FSP != nullptr && steps < CHAINLIMIT; steps++) {
    switch (FSP->FORM) {
      case SCALAR:
        if (FSP == C.INTPTR) return C.INTAL;
        if (FSP == C.BOOLPTR) return C.BOOLAL;
        if (FSP->SCALKIND == DECLARED) return C.INTAL;
        if (FSP == C.CHARPTR) return C.CHARAL;
        if (FSP == C.REALPTR) return C.REALAL;
        return C.PARMAL;
      case SUBRANGE:
        FSP = FSP->RANGETYPE;
        break;
      case POINTER:
        return C.ADRAL;
      case POWER:
        return C.SETAL;
      case ARRAYS:
        FSP = FSP->AELTYPE;
        break;
      case RECORDS:
        return C.RECAL;
      case FILES:
        return C.FILEAL;
      default:  // TAGFLD, VARIANT: no storage of their own
        ERROR(C, XSPAR145);
        return 1;
    }
  }
  return 1;
}

}  // namespace

void INITSCALARS(Compiler& C) {
  const int PARM = GETPARM(C);
  C.SIGNALERROR = (PARM / 4) % 2 == 0;
  C.BYTEMACHINE = (PARM / 8) % 2 == 0;
  C.ECHOOUT = (PARM / 128) % 2 != 0;

  if (C.BYTEMACHINE) {
    C.CHARSIZE = 1;
    C.BOOLSIZE = 1;
    C.INTSIZE = 2;
    C.REALSIZE = 4;
    C.PTRSIZE = 2;
    C.SETSIZE = 16;
    C.FILECBSIZE = 52;
    C.TEXTBUFSIZE = 134;
    C.IOBUFFSIZE = 128;
    C.PARMSIZE = 2;
    C.STACKELSIZE = 2;
    C.SMSIZE = 10;
    C.LCAFTERMARKSTACK = 0;
    C.STACKDOWN = true;
  } else {
    C.CHARSIZE = 1;
    C.BOOLSIZE = 1;
    C.INTSIZE = 1;
    C.REALSIZE = 2;
    C.PTRSIZE = 1;
    C.SETSIZE = 8;
    C.FILECBSIZE = 21;
    C.TEXTBUFSIZE = 67;
    C.IOBUFFSIZE = 0;
    C.PARMSIZE = 1;
    C.STACKELSIZE = 1;
    C.SMSIZE = 5;
    C.LCAFTERMARKSTACK = 1;
    C.STACKDOWN = false;
  }
  C.INTAL = 1;
  C.REALAL = 1;
  C.CHARAL = 1;
  C.BOOLAL = 1;
  C.ADRAL = 1;
  C.SETAL = 1;
  C.FILEAL = 1;
  C.RECAL = 1;
  C.PARMAL = 2;

  C.BLANKID = LONGID::of("");
  C.BLANKNAME = ALPHA::of("");
  C.SEGOK = true;
  C.FWPTR = nullptr;
  C.STRHEAD = nullptr;
  C.FEXTFILEP = nullptr;
  INITOPTIONS(C);
  C.LASTLINUMOUT = 0;
  C.LINUMPUT = 0;
  C.WARNCOUNT = 0;
  C.TOTALERR = 0;
  C.INTLABEL = 0;
  C.INCLEVEL = 0;
  C.STLEVEL = 0;
  C.LINUMHI = 0;
  C.LINUMLO = 0;
  C.PROGSZHI = 0;
  C.PROGSZLO = 0;
  C.IC = 0;
  C.ICFULL = false;
  C.CHCNT = 0;
  C.ERRORMAX = MAXERRORS;
  C.CODEON = true;
  C.DP = true;
  C.PRTERR = true;
  C.LC = C.LCAFTERMARKSTACK;
  C.CH = ' ';
  C.MXINT10 = MAXINT / 10;
  C.LOWCVT = -32;
}

void ALIGN(Compiler& C, STP FSP, int& FLC) {
  const int K = ALIGNQUOT(C, FSP);
  if (K <= 1) return;
  // Rounded up through the truncating remainder (its sign is the
  // dividend's), as the allocation code of every declaration expects.
  const long L = static_cast<long>(FLC) - 1;
  const long R = (L + K) - ((L + K) % K);
  if (!fitsInt16(R)) {
    ERROR(C, XINTOVF);
    return;
  }
  FLC = static_cast<int>(R);
}

void GETBOUNDS(Compiler& C, STP FSP, int& FMIN, int& FMAX) {
  FMIN = 0;
  FMAX = 0;
  if (FSP == nullptr) return;
  if (FSP->FORM == SUBRANGE) {
    FMIN = FSP->MIN.IVAL;
    FMAX = FSP->MAX.IVAL;
  } else if (FSP == C.CHARPTR) {
    FMIN = ORDMINCHAR;
    FMAX = ORDMAXCHAR;
  } else if (FSP->FORM == SCALAR && FSP->FCONST != nullptr) {
    FMAX = FSP->FCONST->VALUES.IVAL;
  }
}
