// Option comments: "(*$c+,d-,w72*)", "{$I'inc.pas'}" and their defaults.
#include "base/chars.h"
#include "pcode/pcode.h"
#include "source/source.h"

namespace {

// A "+" or "-" after the option letter L.
void applySwitch(Compiler& C, char L, bool ON) {
  auto& S = C.OPTIONSTATE.ISON;
  switch (L) {
    case 'B':
      C.OPTIONSTATE.NOBUFFSIZE = 0;
      S[BOPT] = ON;
      break;
    case 'C': S[COPT] = ON; break;
    case 'D': S[DOPT] = ON; break;
    case 'E':
      if (ON && S[LOPT]) PAGE(C.PASCLIST);
      break;
    case 'H':
      S[HOPT] = ON;
      if (ON) S[SOPT] = false;
      break;
    case 'L': S[LOPT] = ON; break;
    case 'N': S[NOPT] = ON; break;
    case 'P': S[POPT] = ON; break;
    case 'S':
      S[SOPT] = ON;
      S[HOPT] = false;
      break;
    case 'T':
      S[TOPT] = ON;
      S[PTROPT] = false;
      break;
    case '^':
      S[PTROPT] = ON;
      if (ON) S[TOPT] = true;
      break;
    case 'W': C.OPTIONSTATE.LINEWIDTH = ON ? 80 : 72; break;
    case 'X':
      if (ON) C.PREVOPTIONS = C.OPTIONSTATE;
      else C.OPTIONSTATE = C.PREVOPTIONS;
      break;
    case 'Y': S[YOPT] = ON; break;
    case 'Z': S[ZOPT] = ON; break;
    default:  // "@" and "I" have no switch form
      WARNING(C, WOPTION);
      break;
  }
}

// I'name' or S'name'; entered with CH the opening quote.
void nameOption(Compiler& C, char L) {
  FNTYP FN, AS;  // the name upper-cased, and as written
  FN.fill(' ');
  AS.fill(' ');
  int N = 0;
  NEXTCH(C);
  while (C.CH != ' ' && C.CH != '\'') {
    if (N < FNSIZE) {  // further characters are dropped
      AS[N] = C.CH;
      FN[N++] = upCase(C.CH);
    }
    NEXTCH(C);
  }
  int FNLGH;
  if (N < FNSIZE) {
    FN[N] = ' ';
    FNLGH = N + 1;
  } else {
    FN[FNSIZE - 1] = ' ';
    AS[FNSIZE - 1] = ' ';
    FNLGH = FNSIZE;
  }
  if (C.CH != '\'') {  // ended at a blank or at the end of the line
    WARNING(C, WOPTION);
    return;
  }
  if (L == 'I') {
    if (C.INCLEVEL == 0) {
      RESETEXT(C, C.INCLTEXT, FN, AS);
      C.INCLEVEL = 1;
    } else if (C.INCLEVEL == 1) {
      RESETEXT(C, C.INCL2TXT, FN, AS);
      C.INCLEVEL = 2;
    } else {
      ERROR(C, XNESTINC);
    }
  } else if (!C.SEGOK) {
    WARNING(C, WSEGMENT);
  } else if (C.ISON(COPT)) {
    GENSEGMENT(C, FN, FNLGH);
  }
}

bool knownLetter(char L) {
  for (const char* p = "@BCDEHILNPSTWXYZ^"; *p; p++)
    if (*p == L) return true;
  return false;
}

// The number at CH; false (and I = 0) after XINTOVF.
bool readNumber(Compiler& C, int& I) {
  I = 0;
  while (isDigit(C.CH)) {
    if (I < (MAXINT - C.CH + '0') / 10) {
      I = 10 * I + (C.CH - '0');
      NEXTCH(C);
    } else {
      ERROR(C, XINTOVF);
      I = 0;
      while (isDigit(C.CH)) NEXTCH(C);
      return false;
    }
  }
  return true;
}

}  // namespace

void READINTEGER(Compiler& C, int& I) { readNumber(C, I); }

namespace {

// A number too big for an option leaves the option as it was.
void numberOption(Compiler& C, char L) {
  int V;
  if (!readNumber(C, V)) return;
  if (L == '@') {
    C.INTLABEL = V;
  } else if (L == 'W') {
    if (V >= LINEMAX) V = LINEMAX - 1;
    if (V > 0) C.OPTIONSTATE.LINEWIDTH = V;
  } else {
    C.OPTIONSTATE.NOBUFFSIZE = V;
    C.OPTIONSTATE.ISON[BOPT] = false;
  }
}

}  // namespace

void OPTIONS(Compiler& C) {
  do {
    NEXTCH(C);  // past the "$" or the ","
    // A comment closer where a letter is expected ends the list and stays
    // for the scanner, so that the comment ends there.
    if (C.CH == '*') return;
    if (C.CH == '}') {
      WARNING(C, WOPTION);
      return;
    }
    char L = upCase(C.CH);
    NEXTCH(C);
    if (!knownLetter(L)) {
      WARNING(C, WOPTION);
    } else if ((L == '@' || L == 'W' || L == 'B') && isDigit(C.CH)) {
      numberOption(C, L);
    } else if (C.CH == '\'' && (L == 'I' || L == 'S')) {
      nameOption(C, L);
    } else if (C.CH == '+' || C.CH == '-') {
      applySwitch(C, L, C.CH == '+');
    } else {
      WARNING(C, WOPTION);
    }
    if (C.CH != '*' && C.CH != ',' && C.CH != '}') NEXTCH(C);
  } while (C.CH == ',');
}

