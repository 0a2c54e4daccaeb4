// Statements: labels, assignment, compound, goto, if, while, repeat, for,
// with.  The case statement lives in case.cpp.
#include "parser/parser.h"
#include "pcode/pcode.h"
#include "source/source.h"
#include "symbols/symbols.h"

namespace {

// The label of value VAL in the list starting at L, or nil.
LBP findLabel(LBP L, int VAL) {
  while (L != nullptr && L->LABVAL != VAL) L = L->NEXTLAB;
  return L;
}

bool isStructured(STP T) { return T->FORM > POWER; }

// assignment = variable ":=" expression .
void ASSIGNMENT(Compiler& C, SETOFSYS FSYS, CTP FCP) {
  SELECTOR(C, FSYS + SETOFSYS{BECOMES}, FCP);
  if (C.SY != BECOMES) {
    ERROR(C, XPKTGETS);
    return;
  }
  // A target reached through an address, or a structured one, needs its
  // address below the value.
  if (C.GATTR.TYPTR != nullptr && (C.GATTR.ACCESS != DRCT || isStructured(C.GATTR.TYPTR)))
    LOADADDRESS(C);
  ATTR LATTR = C.GATTR;
  INSYMBOL(C);
  EXPRESSION(C, FSYS);
  if (C.GATTR.TYPTR != nullptr) {
    if (isStructured(C.GATTR.TYPTR))
      LOADADDRESS(C);
    else
      LOAD(C);
  }
  if (LATTR.TYPTR == nullptr || C.GATTR.TYPTR == nullptr) return;
  if (COMPTYPES(C, LATTR.TYPTR, C.REALPTR) && C.GATTR.TYPTR == C.INTPTR) FLOATIT(C);
  if (!COMPTYPES(C, LATTR.TYPTR, C.GATTR.TYPTR)) {
    ERROR(C, XOPNDTYP);
    return;
  }
  switch (LATTR.TYPTR->FORM) {
    case SCALAR:
    case SUBRANGE:
      if (C.ISON(DOPT)) CHECKBNDS(C, LATTR.TYPTR);
      STORE(C, LATTR);
      break;
    case POINTER:
      if (C.ISON(DOPT)) GEN2T(C, CHK_, 0, MAXADDR, C.NILPTR);
      STORE(C, LATTR);
      break;
    case POWER:
      STORE(C, LATTR);
      break;
    case ARRAYS:
    case RECORDS:
      GEN1(C, MOV_, LATTR.TYPTR->SIZE);
      break;
    case FILES:
      ERROR(C, XNOFEQ);
      break;
    default:
      break;
  }
}

// compound-statement = "begin" statement { ";" statement } "end" .
void COMPOUNDSTATEMENT(Compiler& C, SETOFSYS FSYS) {
  do {
    do {
      STATEMENT(C, FSYS + SETOFSYS{SEMICOLON, ENDSY});
    } while (C.STATBEGSYS.has(C.SY));
  } while (!NOTGOBBLE(C, SEMICOLON));
  SWALLOW(C, ENDSY, XPKTEND);
}

// goto-statement = "goto" label .
void GOTOSTATEMENT(Compiler& C) {
  if (C.SY != INTCONST) {
    ERROR(C, XPKTINT);
    return;
  }
  // Only the labels of the routine itself: skip the levels of with records.
  int I = C.TOP;
  while (I > 0 && C.DISPLAY[static_cast<size_t>(I)].OCCUR != BLCK) I--;
  LBP LLP = findLabel(C.DISPLAY[static_cast<size_t>(I)].FLABEL, C.VAL.IVAL);
  if (LLP != nullptr)
    GENUJPXJP(C, LLP->DEFINED ? UGS_ : UGO_, LLP->LABNAME);
  else
    ERROR(C, XUNDECLB);
  INSYMBOL(C);
}

// if-statement = "if" expression "then" statement [ "else" statement ] .
void IFSTATEMENT(Compiler& C, SETOFSYS FSYS) {
  EXPRESSION(C, FSYS + SETOFSYS{THENSY});
  SWALLOW(C, THENSY, XPKTHEN);
  if (C.GATTR.KIND != CST) {
    int L1 = 0;
    GENLABEL(C, L1);
    LOAD(C);
    GENFJP(C, FJP_, L1);
    STATEMENT(C, FSYS + SETOFSYS{ELSESY});
    if (C.SY == ELSESY) {
      int L2 = 0;
      GENLABEL(C, L2);
      GENUJPXJP(C, UJP_, L2);
      PUTLABEL(C, L1);
      INSYMBOL(C);
      STATEMENT(C, FSYS);
      PUTLABEL(C, L2);
    } else {
      PUTLABEL(C, L1);
    }
    return;
  }
  // A constant condition: the branch that can never run is analysed but
  // gets no code.
  bool SAVECODEON = C.CODEON;
  bool TAKEN = (C.GATTR.CVAL.IVAL & 1) != 0;
  C.CODEON = TAKEN && SAVECODEON;
  // An erroneous operand (nil type) has been reported already.
  if (C.GATTR.TYPTR != nullptr && C.GATTR.TYPTR != C.BOOLPTR) ERROR(C, XILLGLEX);
  STATEMENT(C, FSYS + SETOFSYS{ELSESY});
  if (C.SY == ELSESY) {
    C.CODEON = !TAKEN && SAVECODEON;
    INSYMBOL(C);
    STATEMENT(C, FSYS);
  }
  C.CODEON = SAVECODEON;
}

// while-statement = "while" expression "do" statement .
void WHILESTATEMENT(Compiler& C, SETOFSYS FSYS) {
  int L1 = 0, L2 = 0;
  GENLABEL(C, L1);
  PUTLABEL(C, L1);
  EXPRESSION(C, FSYS + SETOFSYS{DOSY});
  LOAD(C);
  GENLABEL(C, L2);
  GENFJP(C, FJP_, L2);
  SWALLOW(C, DOSY, XPKTDO);
  STATEMENT(C, FSYS);
  GENUJPXJP(C, UJS_, L1);
  PUTLABEL(C, L2);
}

// repeat-statement = "repeat" statement { ";" statement } "until" expression .
void REPEATSTATEMENT(Compiler& C, SETOFSYS FSYS) {
  SETOFSYS INNER = FSYS + SETOFSYS{SEMICOLON, UNTILSY};
  int L = 0;
  GENLABEL(C, L);
  PUTLABEL(C, L);
  auto sequence = [&] {
    do {
      STATEMENT(C, INNER);
      if (C.STATBEGSYS.has(C.SY)) ERROR(C, XPKTSEMI);
    } while (C.STATBEGSYS.has(C.SY));
  };
  sequence();
  while (C.SY == SEMICOLON) {
    INSYMBOL(C);
    sequence();
  }
  if (C.SY == UNTILSY) {
    INSYMBOL(C);
    EXPRESSION(C, FSYS);
    LOAD(C);
    GENFJP(C, FJS_, L);
  } else {
    ERROR(C, XPKTUNTL);
  }
}

// for-statement = "for" identifier ":=" expression ("to" | "downto") expression "do" statement .
void FORSTATEMENT(Compiler& C, SETOFSYS FSYS) {
  int LLC = C.LC;
  ATTR LATTR;
  LATTR.TYPTR = nullptr;
  LATTR.KIND = VARBL;
  LATTR.ACCESS = DRCT;
  LATTR.VLEVEL = C.LEVEL;
  LATTR.DPLMT = 0;
  SETOFSYS BOUNDSYS = SETOFSYS{TOSY, DOWNTOSY, DOSY};

  if (C.SY == IDENT) {
    CTP LCP = nullptr;
    SEARCHID(C, SETOFIDS{VARS}, LCP);
    if (LCP == nullptr) LCP = C.UVARPTR;
    LATTR.TYPTR = LCP->IDTYPE;
    if (LCP->VKIND == ACTUAL) {
      LATTR.VLEVEL = LCP->VLEV;
      LATTR.DPLMT = LCP->VADDR;
    } else {
      ERROR(C, XNOINTLV);
      LATTR.TYPTR = nullptr;
    }
    if (LATTR.VLEVEL != C.LEVEL) ERROR(C, XFORINDX);
    if (LATTR.TYPTR != nullptr &&
        (LATTR.TYPTR->FORM > SUBRANGE || COMPTYPES(C, LATTR.TYPTR, C.REALPTR))) {
      ERROR(C, XILLGLTP);
      LATTR.TYPTR = nullptr;
    }
    INSYMBOL(C);
  } else {
    ERRORSKIP(C, XPKTIT, FSYS + SETOFSYS{BECOMES} + BOUNDSYS);
  }

  // Start value: left on the stack twice, once for the test and once to
  // be stored.
  if (C.SY == BECOMES) {
    INSYMBOL(C);
    EXPRESSION(C, FSYS + BOUNDSYS);
    if (C.GATTR.TYPTR != nullptr) {
      if (C.GATTR.TYPTR->FORM != SCALAR)
        ERROR(C, XILLGLEX);
      else if (COMPTYPES(C, LATTR.TYPTR, C.GATTR.TYPTR)) {
        LOAD(C);
        GEN0(C, DUP_);
      } else
        ERROR(C, XTYPCONF);
    }
  } else {
    ERRORSKIP(C, XPKTGETS, FSYS + BOUNDSYS);
  }

  // Limit: evaluated once, kept in a temporary of the frame.
  bool UPWARDS = true;
  int T = 0;
  if (C.SY == TOSY || C.SY == DOWNTOSY) {
    UPWARDS = C.SY == TOSY;
    INSYMBOL(C);
    EXPRESSION(C, FSYS + SETOFSYS{DOSY});
    if (C.GATTR.TYPTR != nullptr) {
      if (C.GATTR.TYPTR->FORM != SCALAR)
        ERROR(C, XILLGLEX);
      else if (COMPTYPES(C, LATTR.TYPTR, C.GATTR.TYPTR)) {
        LOAD(C);
        TEMPSTORE(C, T, C.INTSIZE);
        GEN0(C, DUP_);
        GEN2T(C, STR_, 0, T, C.INTPTR);
        GEN2(C, UPWARDS ? LEQ_ : GEQ_, 'I', 1);
      } else
        ERROR(C, XTYPCONF);
    }
  } else {
    ERRORSKIP(C, XPKTTO, FSYS + SETOFSYS{DOSY});
  }

  int LEXIT = 0, LLOOP = 0;
  GENLABEL(C, LEXIT);
  GENUJPXJP(C, FJP_, LEXIT);
  STORE(C, LATTR);
  SWALLOW(C, DOSY, XPKTDO);
  GENLABEL(C, LLOOP);
  PUTLABEL(C, LLOOP);
  STATEMENT(C, FSYS);

  // The control variable is tested before it is stepped, so it never
  // passes the limit.
  C.GATTR = LATTR;
  LOAD(C);
  GEN0(C, DUP_);
  GEN2T(C, LDR_, 0, T, C.INTPTR);
  GEN2(C, UPWARDS ? LES_ : GRT_, 'I', 1);
  GENUJPXJP(C, FJP_, LEXIT);
  GEN1T(C, UPWARDS ? INC_ : DEC_, 1, LATTR.TYPTR);
  STORE(C, LATTR);
  GENUJPXJP(C, UJS_, LLOOP);
  PUTLABEL(C, LEXIT);
  // One value is left on the stack whichever way the loop is left.
  GEN0(C, DEL_);
  C.LC = LLC;
}

// with-statement = "with" variable { "," variable } "do" statement .
void WITHSTATEMENT(Compiler& C, SETOFSYS FSYS) {
  int LLC = C.LC;
  int COUNT = 0;
  do {
    CTP LCP = nullptr;
    if (C.SY == IDENT) {
      SEARCHID(C, SETOFIDS{VARS, FIELD}, LCP);
      if (LCP == nullptr) LCP = C.UVARPTR;
      INSYMBOL(C);
    } else {
      ERROR(C, XPKTIT);
      LCP = C.UVARPTR;
    }
    SELECTOR(C, FSYS + SETOFSYS{COMMA, DOSY}, LCP);
    if (C.GATTR.TYPTR != nullptr) {
      if (C.GATTR.TYPTR->FORM == RECORDS) {
        if (C.TOP < DISPLIMIT) {
          C.TOP++;
          COUNT++;
          DISPREC& D = C.DISPLAY[static_cast<size_t>(C.TOP)];
          D = DISPREC{};
          D.FNAME = C.GATTR.TYPTR->FSTFLD;
          D.FLABEL = C.DISPLAY[static_cast<size_t>(C.TOP - 1)].FLABEL;
          if (C.GATTR.ACCESS == DRCT) {
            D.OCCUR = CREC;
            D.CLEV = C.GATTR.VLEVEL;
            D.CDSPL = C.GATTR.DPLMT;
          } else {
            LOADADDRESS(C);
            int T = 0;
            TEMPSTORE(C, T, C.PTRSIZE);
            GEN2T(C, STR_, 0, T, C.NILPTR);
            D.OCCUR = VREC;
            D.VDSPL = T;
          }
        } else {
          ERROR(C, XIDNESTS);
        }
      } else {
        ERROR(C, XNOTRCD);
      }
    }
  } while (!NOTGOBBLE(C, COMMA));
  SWALLOW(C, DOSY, XPKTDO);
  STATEMENT(C, FSYS);
  C.TOP -= COUNT;
  C.LC = LLC;
}

}  // namespace

// statement = [ label ":" ] [ simple-statement | structured-statement ] .
void STATEMENT(Compiler& C, SETOFSYS FSYS) {
  DepthGuard g(C);
  C.STLEVEL++;
  C.LASTLINUMOUT = C.ISON(NOPT) ? C.LINUMHI : 0;
  if (C.SY == INTCONST) {
    LBP LLP = findLabel(C.DISPLAY[static_cast<size_t>(C.TOP)].FLABEL, C.VAL.IVAL);
    if (LLP != nullptr) {
      if (LLP->DEFINED) ERROR(C, XMDEFLBL);
      PUTGOLABEL(C, LLP->LABNAME);
      LLP->DEFINED = true;
    } else {
      ERROR(C, XUNDECLB);
    }
    INSYMBOL(C);
    SWALLOW(C, COLON, XPCKTCOL);
  }
  if (!(FSYS + SETOFSYS{IDENT}).has(C.SY)) ERRORSKIP(C, XBADSYM, FSYS);
  if ((C.STATBEGSYS + SETOFSYS{IDENT}).has(C.SY)) {
    if (C.SY == IDENT) {
      CTP LCP = nullptr;
      SEARCHID(C, SETOFIDS{VARS, FIELD, PROC, FUNC}, LCP);
      if (LCP == nullptr) LCP = C.UVARPTR;
      INSYMBOL(C);
      if (LCP->KLASS == PROC)
        CALL(C, FSYS, LCP);
      else
        ASSIGNMENT(C, FSYS, LCP);
    } else {
      SYMBOL LSY = C.SY;
      INSYMBOL(C);
      switch (LSY) {
        case BEGINSY: COMPOUNDSTATEMENT(C, FSYS); break;
        case GOTOSY: GOTOSTATEMENT(C); break;
        case IFSY: IFSTATEMENT(C, FSYS); break;
        case CASESY: CASESTATEMENT(C, FSYS); break;
        case WHILESY: WHILESTATEMENT(C, FSYS); break;
        case REPEATSY: REPEATSTATEMENT(C, FSYS); break;
        case FORSY: FORSTATEMENT(C, FSYS); break;
        case WITHSY: WITHSTATEMENT(C, FSYS); break;
        default: break;
      }
    }
    if (!SETOFSYS{SEMICOLON, ENDSY, ELSESY, UNTILSY}.has(C.SY)) ERRORSKIP(C, XBADSYM, FSYS);
  }
  C.STLEVEL--;
}
