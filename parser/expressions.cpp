// Expressions: factors, terms, simple expressions and relations, set
// constructors and type transfers.  Nothing is folded at compile time
// except the constant members of a set constructor.
#include "parser/parser.h"
#include "pcode/pcode.h"
#include "source/source.h"
#include "symbols/symbols.h"

namespace {

// Report X and make the operand erroneous, so it raises nothing further.
void BADOPERANDS(Compiler& C, ERRINDEX X) {
  ERROR(C, X);
  C.GATTR.TYPTR = nullptr;
}

// Convert the integer operand of a pair (the left one first).
void floatMixed(Compiler& C, ATTR& LATTR) {
  if (LATTR.TYPTR == C.INTPTR) {
    GEN0(C, FLO_);
    LATTR.TYPTR = C.REALPTR;
  } else if (C.GATTR.TYPTR == C.INTPTR) {
    FLOATIT(C);
  }
}

// Convert the integer operand of a mixed pair; true when both are real.
bool BOTHCANBEREAL(Compiler& C, ATTR& LATTR) {
  floatMixed(C, LATTR);
  return LATTR.TYPTR == C.REALPTR && C.GATTR.TYPTR == C.REALPTR;
}

void hostType(ATTR& A) {
  if (A.TYPTR != nullptr && A.TYPTR->FORM == SUBRANGE) A.TYPTR = A.TYPTR->RANGETYPE;
}

bool isPower(STP T) { return T != nullptr && T->FORM == POWER; }

// Both operands sets of compatible types.
bool bothSets(Compiler& C, const ATTR& LATTR) {
  return isPower(LATTR.TYPTR) && COMPTYPES(C, LATTR.TYPTR, C.GATTR.TYPTR);
}

// The right operand of a dyadic operator: the left one, loaded, and the
// operator are kept in LATTR and LOP, the right one read by OPERAND and
// loaded.  False when either has no type; the result has none then.
bool rightOperand(Compiler& C, SETOFSYS FS, void (*OPERAND)(Compiler&, SETOFSYS), ATTR& LATTR,
                  OPERATOR& LOP) {
  LOAD(C);
  LATTR = C.GATTR;
  LOP = C.OP;
  INSYMBOL(C);
  OPERAND(C, FS);
  LOAD(C);
  if (LATTR.TYPTR == nullptr || C.GATTR.TYPTR == nullptr) {
    C.GATTR.TYPTR = nullptr;
    return false;
  }
  return true;
}

// A literal constant of type T.
void literal(Compiler& C, STP T) {
  C.GATTR.TYPTR = T;
  C.GATTR.KIND = CST;
  C.GATTR.CVAL = C.VAL;
  INSYMBOL(C);
}

// Values of scalars, pointers and sets travel on the stack; structured
// operands by their address.
void fetch(Compiler& C) {
  STP T = C.GATTR.TYPTR;
  if (T == nullptr) return;
  if (T->FORM <= POWER) LOAD(C);
  else LOADADDRESS(C);
}

// The type letter of a comparison, and the diagnostic its operator draws.
char relLetter(Compiler& C, STP T, OPERATOR LOP) {
  bool ordering = LOP == LTOP || LOP == LEOP || LOP == GEOP || LOP == GTOP;
  while (T->FORM == SUBRANGE && T->RANGETYPE != nullptr) T = T->RANGETYPE;
  switch (T->FORM) {
    case SCALAR:
      if (T == C.REALPTR) return 'R';
      if (T == C.BOOLPTR) return 'B';
      if (T == C.CHARPTR) return 'C';
      return 'I';
    case POINTER:
      if (ordering) ERROR(C, XEQONLY);
      return 'A';
    case POWER:
      if (LOP == LTOP || LOP == GTOP) ERROR(C, XNOSTRCT);
      return 'S';
    case ARRAYS:
      if (ordering && !ISSTRING(C, T)) ERROR(C, XEQONLY);
      return 'M';
    case RECORDS:
      if (ordering) ERROR(C, XEQONLY);
      return 'M';
    case FILES:
      ERROR(C, XNOFCMP);
      return 'F';
    default:
      return 'I';
  }
}

// The test of a set element or range bound against the elements so far.
bool setElementOk(Compiler& C, STP LSP) {
  STP T = C.GATTR.TYPTR;
  if (T == nullptr) return false;
  // Reals are scalars too, but have no ordinal to be a member.
  if (T->FORM != SCALAR || T == C.REALPTR) { BADOPERANDS(C, XSETELX); return false; }
  if (!COMPTYPES(C, LSP->ELSET, T)) { BADOPERANDS(C, XSETELXX); return false; }
  return true;
}

void loadElement(Compiler& C) {
  LOAD(C);
  if (C.ISON(DOPT)) GEN2T(C, CHK_, SETLOW, SETHIGH, C.INTPTR);
}

// An undeclared name (already reported) with what may follow it: an
// argument list or qualifiers are read without further reports, and the
// operand is erroneous.
void undeclared(Compiler& C, SETOFSYS FSYS) {
  if (C.SY == LPARENT) {
    do {
      INSYMBOL(C);
      EXPRESSION(C, FSYS + SETOFSYS{COMMA, RPARENT});
    } while (C.SY == COMMA);
    if (C.SY == RPARENT) INSYMBOL(C);
  }
  if (C.SELECTSYS.has(C.SY)) SELECTOR(C, FSYS, C.UVARPTR);
  C.GATTR.TYPTR = nullptr;
}

CSP setConst(Compiler& C, const SET128& S) {
  CSP K = newRec<CONSTREC>(C);
  K->CCLASS = PSET;
  K->PVAL = S;
  return K;
}

}  // namespace

// Convert the integer on top of the stack to real.
void FLOATIT(Compiler& C) {
  GEN0(C, FLT_);
  C.GATTR.TYPTR = C.REALPTR;
}

// type-transfer = type-identifier "(" expression ")" .
void TYPECONVERT(Compiler& C, SETOFSYS FSYS, CTP FCP) {
  if (C.ISON(SOPT)) WARNING(C, WNONSTD);
  SWALLOW(C, LPARENT, XPKTLP);
  EXPRESSION(C, FSYS + SETOFSYS{RPARENT});
  LOAD(C);
  STP TARGET = FCP != nullptr ? FCP->IDTYPE : nullptr;
  if (C.GATTR.TYPTR != nullptr && TARGET != nullptr && C.GATTR.TYPTR->SIZE != TARGET->SIZE)
    ERROR(C, XBADPRMX);
  SWALLOW(C, RPARENT, XPKTRP);
  C.GATTR.TYPTR = TARGET;
}

// set-constructor = "[" [ element { "," element } ] "]" ; element = expression [ ".." expression ] .
void SETFACTOR(Compiler& C, SETOFSYS FSYS) {
  DepthGuard g(C);
  INSYMBOL(C);
  SET128 CSTPART;
  bool VARPART = false;
  STP LSP = newRec<STRUCTURE>(C);
  LSP->FORM = POWER;
  LSP->ELSET = nullptr;
  LSP->SIZE = C.SETSIZE;
  if (C.SY == RBRACK) {
    C.GATTR.TYPTR = LSP;
    C.GATTR.KIND = CST;
    INSYMBOL(C);
  } else {
    do {
      EXPRESSION(C, FSYS + SETOFSYS{COLON});
      if (C.SY == COLON) {
        // Ranges are built at run time, even between constants.
        bool lowok = setElementOk(C, LSP);
        if (lowok) loadElement(C);
        INSYMBOL(C);
        EXPRESSION(C, FSYS);
        bool highok = setElementOk(C, LSP);
        if (highok) loadElement(C);
        GEN0(C, SRS_);
        if (VARPART) GEN0(C, UNI_); else VARPART = true;
        if (lowok && highok) {
          LSP->ELSET = C.GATTR.TYPTR;
          C.GATTR.TYPTR = LSP;
        } else {
          C.GATTR.TYPTR = nullptr;
        }
      } else if (setElementOk(C, LSP)) {
        if (C.GATTR.KIND == CST) {
          int v = C.GATTR.CVAL.IVAL;
          if (v < SETLOW || v > SETHIGH) ERROR(C, XELRANGE);
          else CSTPART.add(v);
        } else {
          loadElement(C);
          GEN0(C, SGS_);
          if (VARPART) GEN0(C, UNI_); else VARPART = true;
        }
        LSP->ELSET = C.GATTR.TYPTR;
        C.GATTR.TYPTR = LSP;
      }
    } while (!NOTGOBBLE(C, COMMA));
    SWALLOW(C, RBRACK, XPKTRP);
  }
  if (VARPART) {
    if (!CSTPART.empty()) {
      GENSETCONST(C, setConst(C, CSTPART));
      GEN0(C, UNI_);
    }
    C.GATTR.KIND = EXPR;
  } else {
    C.GATTR.CVAL.VALP = setConst(C, CSTPART);
    C.GATTR.KIND = CST;
  }
}

// factor = variable | constant | function-designator | type-transfer
//        | set-constructor | "(" expression ")" | NOT factor .
void FACTOR(Compiler& C, SETOFSYS FSYS) {
  DepthGuard g(C);
  ATTR& A = C.GATTR;
  if (!C.FACBEGSYS.has(C.SY)) {
    ERRORSKIP(C, XFACTORX, FSYS + C.FACBEGSYS);
    A.TYPTR = nullptr;
  }
  while (C.FACBEGSYS.has(C.SY)) {
    switch (C.SY) {
      case IDENT: {
        CTP LCP = nullptr;
        SEARCHID(C, SETOFIDS{TYPES, KONST, VARS, FIELD, FUNC}, LCP);
        INSYMBOL(C);
        if (LCP == nullptr) { A.TYPTR = nullptr; break; }
        switch (LCP->KLASS) {
          case FUNC:
            CALL(C, FSYS, LCP);
            A.KIND = EXPR;
            hostType(A);
            break;
          case TYPES:
            if (LCP != C.UTYPPTR) {
              TYPECONVERT(C, FSYS, LCP);
            } else {
              undeclared(C, FSYS);
            }
            A.KIND = EXPR;
            hostType(A);
            break;
          case KONST:
            A.TYPTR = LCP->IDTYPE;
            A.KIND = CST;
            A.CVAL = LCP->VALUES;
            break;
          case VARS:
          case FIELD:
            SELECTOR(C, FSYS, LCP);
            hostType(A);
            break;
          default:
            A.TYPTR = nullptr;
            break;
        }
        break;
      }
      case INTCONST:
        literal(C, C.INTPTR);
        break;
      case REALCONST:
        literal(C, C.REALPTR);
        break;
      case STRINGCONST:
        literal(C, C.LGTH == 1 ? C.CHARPTR : STRTYPE(C, C.LGTH * C.CHARSIZE));
        break;
      case LPARENT:
        INSYMBOL(C);
        EXPRESSION(C, FSYS + SETOFSYS{RPARENT});
        SWALLOW(C, RPARENT, XPKTRP);
        break;
      case NOTSY:
        INSYMBOL(C);
        FACTOR(C, FSYS);
        LOAD(C);
        GEN0(C, NOT_);
        if (A.TYPTR != nullptr && A.TYPTR != C.BOOLPTR) BADOPERANDS(C, XPBOOL);
        break;
      case LBRACK:
        SETFACTOR(C, FSYS + SETOFSYS{RBRACK, COMMA});
        break;
      default:
        break;
    }
    if (!FSYS.has(C.SY)) ERRORSKIP(C, XBADSYM, FSYS + C.FACBEGSYS);
  }
}

// term = factor { mulop factor } .
void TERM(Compiler& C, SETOFSYS FSYS) {
  DepthGuard g(C);
  SETOFSYS FS = FSYS + SETOFSYS{MULOP};
  FACTOR(C, FS);
  while (C.SY == MULOP) {
    ATTR LATTR;
    OPERATOR LOP = NOOP;
    if (!rightOperand(C, FS, FACTOR, LATTR, LOP)) continue;
    ATTR& R = C.GATTR;
    switch (LOP) {
      case MUL:
        if (LATTR.TYPTR == C.INTPTR && R.TYPTR == C.INTPTR) GEN0(C, MPI_);
        else if (BOTHCANBEREAL(C, LATTR)) GEN0(C, MPR_);
        else if (bothSets(C, LATTR)) GEN0(C, INT_);
        else BADOPERANDS(C, XBADOPDS);
        break;
      case RDIV:
        if (R.TYPTR == C.INTPTR) FLOATIT(C);
        if (LATTR.TYPTR == C.INTPTR) { GEN0(C, FLO_); LATTR.TYPTR = C.REALPTR; }
        if (LATTR.TYPTR == C.REALPTR && R.TYPTR == C.REALPTR) GEN0(C, DVR_);
        else BADOPERANDS(C, XBADOPDS);
        break;
      case IDIV:
        if (LATTR.TYPTR == C.INTPTR && R.TYPTR == C.INTPTR) GEN0(C, DVI_);
        else BADOPERANDS(C, XBADOPDS);
        break;
      case IMOD:
        if (LATTR.TYPTR == C.INTPTR && R.TYPTR == C.INTPTR) GEN0(C, MOD_);
        else BADOPERANDS(C, XBADOPDS);
        break;
      case ANDOP:
        if (LATTR.TYPTR == C.BOOLPTR && R.TYPTR == C.BOOLPTR) GEN0(C, AND_);
        else BADOPERANDS(C, XBADOPDS);
        break;
      default:
        BADOPERANDS(C, XBADOPDS);
        break;
    }
  }
}

// simple-expression = [ sign ] term { addop term } .
void SIMPLEEXPRESSION(Compiler& C, SETOFSYS FSYS) {
  DepthGuard g(C);
  SETOFSYS FS = FSYS + SETOFSYS{ADDOP};
  bool SIGNED = false;
  if (C.SY == ADDOP && (C.OP == PLUS || C.OP == MINUS)) {
    SIGNED = C.OP == MINUS;
    INSYMBOL(C);
  }
  TERM(C, FS);
  if (SIGNED) {
    LOAD(C);
    if (C.GATTR.TYPTR == C.INTPTR) GEN0(C, NGI_);
    else if (C.GATTR.TYPTR == C.REALPTR) GEN0(C, NGR_);
    else if (C.GATTR.TYPTR != nullptr) BADOPERANDS(C, XBADOPDS);
  }
  while (C.SY == ADDOP) {
    ATTR LATTR;
    OPERATOR LOP = NOOP;
    if (!rightOperand(C, FS, TERM, LATTR, LOP)) continue;
    ATTR& R = C.GATTR;
    switch (LOP) {
      case PLUS:
      case MINUS:
        if (LATTR.TYPTR == C.INTPTR && R.TYPTR == C.INTPTR) GEN0(C, LOP == PLUS ? ADI_ : SBI_);
        else if (BOTHCANBEREAL(C, LATTR)) GEN0(C, LOP == PLUS ? ADR_ : SBR_);
        else if (bothSets(C, LATTR)) GEN0(C, LOP == PLUS ? UNI_ : DIF_);
        else BADOPERANDS(C, XBADOPDS);
        break;
      case OROP:
        if (LATTR.TYPTR == C.BOOLPTR && R.TYPTR == C.BOOLPTR) {
          GEN0(C, IOR_);
        } else if (bothSets(C, LATTR)) {
          if (!C.ISON(HOPT)) WARNING(C, WNONSTD);
          GEN0(C, UNI_);
        } else {
          BADOPERANDS(C, XBADOPDS);
        }
        break;
      default:
        BADOPERANDS(C, XBADOPDS);
        break;
    }
  }
}

// expression = simple-expression [ relop simple-expression ] .
void EXPRESSION(Compiler& C, SETOFSYS FSYS) {
  DepthGuard g(C);
  SIMPLEEXPRESSION(C, FSYS + SETOFSYS{RELOP});
  if (C.SY != RELOP) return;
  fetch(C);
  ATTR LATTR = C.GATTR;
  OPERATOR LOP = C.OP;
  INSYMBOL(C);
  SIMPLEEXPRESSION(C, FSYS);
  fetch(C);
  ATTR& R = C.GATTR;
  if (LATTR.TYPTR != nullptr && R.TYPTR != nullptr) {
    if (LOP == INOP) {
      if (!isPower(R.TYPTR)) ERROR(C, XSETYPX);
      else if (!COMPTYPES(C, LATTR.TYPTR, R.TYPTR->ELSET)) ERROR(C, XOPNDTYP);
      else GEN0(C, INN_);
    } else {
      if (LATTR.TYPTR != R.TYPTR) floatMixed(C, LATTR);
      if (COMPTYPES(C, LATTR.TYPTR, R.TYPTR)) {
        PCODE OPC = EQU_;
        switch (LOP) {
          case LTOP: OPC = LES_; break;
          case LEOP: OPC = LEQ_; break;
          case GTOP: OPC = GRT_; break;
          case GEOP: OPC = GEQ_; break;
          case NEOP: OPC = NEQ_; break;
          default: OPC = EQU_; break;
        }
        char L = relLetter(C, LATTR.TYPTR, LOP);
        GEN2(C, OPC, static_cast<unsigned char>(L), LATTR.TYPTR->SIZE);
      } else {
        ERROR(C, XOPNDTYP);
      }
    }
  }
  R.TYPTR = C.BOOLPTR;
  R.KIND = EXPR;
}
