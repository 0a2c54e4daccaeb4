// Operands: loading, storing and addressing what GATTR describes, and the
// variable access with its qualifiers.
#include "parser/parser.h"
#include "pcode/pcode.h"
#include "source/source.h"
#include "symbols/symbols.h"

namespace {

// The displacement of a field of a directly addressed record: frames that
// grow downwards hold the record below its recorded displacement.
int fieldDispl(Compiler& C, int DPLMT, int FLDADDR, bool& OK) {
  long d = C.STACKDOWN ? static_cast<long>(DPLMT) - FLDADDR : static_cast<long>(DPLMT) + FLDADDR;
  OK = fitsInt16(d);
  return OK ? static_cast<int>(d) : 0;
}

// Apply a field offset to the access in GATTR.  A sum that leaves 16 bits
// cannot be addressed; it is refused and the operand becomes erroneous.
void applyField(Compiler& C, int FLDADDR) {
  ATTR& A = C.GATTR;
  if (A.ACCESS == DRCT) {
    bool ok;
    int d = fieldDispl(C, A.DPLMT, FLDADDR, ok);
    if (ok) A.DPLMT = d; else { ERROR(C, XINTOVF); A.TYPTR = nullptr; }
  } else if (A.ACCESS == INDRCT) {
    long d = static_cast<long>(A.IDPLMT) + FLDADDR;
    if (fitsInt16(d)) A.IDPLMT = static_cast<int>(d); else { ERROR(C, XINTOVF); A.TYPTR = nullptr; }
  } else {
    ERROR(C, XLDEXPR);
  }
}

// Size of one element, aligned as the element type; 1 for an unknown one.
int elemStride(Compiler& C, STP AEL) {
  if (AEL == nullptr) return 1;
  int s = AEL->SIZE;
  ALIGN(C, AEL, s);
  return s;
}

// v[i FOR n]: the slice of n elements starting at v[i]; LSIZE is the
// element stride and LMAX the highest start index so far.
void SUBSTRING(Compiler& C, SETOFSYS FSYS, STP ARRTYPE, int LSIZE, int& LMIN, int& LMAX) {
  if (C.ISON(SOPT)) WARNING(C, WNONSTD);
  INSYMBOL(C);
  STP LSP = nullptr;
  VALU LVALUE;
  CONSTANT(C, FSYS + SETOFSYS{RBRACK, COMMA}, LSP, LVALUE);
  if (LSP == nullptr) {  // the constant was already reported
    C.GATTR.TYPTR = nullptr;
    return;
  }
  if (LSP != C.INTPTR) { ERROR(C, XPKTIVAL); C.GATTR.TYPTR = nullptr; return; }
  int n = LVALUE.IVAL;
  if (n <= 0) { ERROR(C, XIXBNDS); C.GATTR.TYPTR = nullptr; return; }
  long size = static_cast<long>(LSIZE) * n;
  long hi = static_cast<long>(LMAX) - n + 1;
  if (size > MAXINT || !fitsInt16(hi)) {  // longer than any array can be
    ERROR(C, XIXBNDS);
    C.GATTR.TYPTR = nullptr;
    return;
  }
  STP S = newRec<STRUCTURE>(C);
  S->FORM = ARRAYS;
  S->INXTYPE = nullptr;
  S->AELTYPE = ARRTYPE->AELTYPE;
  S->PKDARRAY = ARRTYPE->PKDARRAY;
  S->SIZE = static_cast<int>(size);
  C.GATTR.TYPTR = S;
  LMAX = static_cast<int>(hi);
  (void)LMIN;
}

// One index list [i, j, ...]; SY = LBRACK on entry.
void indexList(Compiler& C, SETOFSYS FSYS) {
  do {
    ATTR LATTR = C.GATTR;
    if (LATTR.TYPTR != nullptr && LATTR.TYPTR->FORM != ARRAYS) {
      ERROR(C, XARYTYP);
      LATTR.TYPTR = nullptr;
    }
    LOADADDRESS(C);
    INSYMBOL(C);
    // A ")" in place of the "]" is reported and taken below.
    EXPRESSION(C, FSYS + SETOFSYS{RBRACK, COMMA, FORSY, RPARENT});
    LOAD(C);
    if (C.GATTR.TYPTR != nullptr && C.GATTR.TYPTR->FORM != SCALAR) ERROR(C, XIDXTYP);
    if (LATTR.TYPTR == nullptr) {
      // Nothing is known of the array; the element is erroneous too.
      C.GATTR.TYPTR = nullptr;
      if (C.SY == FORSY) {  // still read the slice length
        int lmin = 1, lmax = 1;
        STRUCTURE dummy{};
        SUBSTRING(C, FSYS, &dummy, 1, lmin, lmax);
        C.GATTR.TYPTR = nullptr;
      }
    } else {
      STP ARR = LATTR.TYPTR;
      int LSIZE = elemStride(C, ARR->AELTYPE);
      if (COMPTYPES(C, ARR->INXTYPE, C.GATTR.TYPTR)) {
        int LMIN = 0, LMAX = 0;
        if (ARR->INXTYPE != nullptr) {
          GETBOUNDS(C, ARR->INXTYPE, LMIN, LMAX);
        } else {
          // String constants and slices: 1..number of elements.
          int el = LSIZE;
          LMIN = 1;
          LMAX = el > 0 ? ARR->SIZE / el : 0;
        }
        if (C.SY == FORSY) SUBSTRING(C, FSYS, ARR, LSIZE, LMIN, LMAX);
        else C.GATTR.TYPTR = ARR->AELTYPE;
        if (C.ISON(DOPT)) GEN2T(C, CHK_, LMIN, LMAX, C.INTPTR);
        if (LMIN > 0) GEN1T(C, DEC_, LMIN, C.INTPTR);
        else if (LMIN < -MAXINT) { ERROR(C, XINTOVF); C.GATTR.TYPTR = nullptr; }  // bias beyond 16 bits
        else if (LMIN < 0) GEN1T(C, INC_, -LMIN, C.INTPTR);
      } else {
        ERROR(C, XINXTYP);
        C.GATTR.TYPTR = nullptr;
      }
      C.GATTR.KIND = VARBL;
      C.GATTR.ACCESS = INDRCT;
      C.GATTR.IDPLMT = 0;
      GEN1(C, IXA_, LSIZE);
    }
  } while (C.SY == COMMA);
  if (C.SY == RBRACK) INSYMBOL(C);
  else if (C.SY == RPARENT) { ERROR(C, XPKTRB); INSYMBOL(C); }
  else ERROR(C, XPKTRB);
}

// .field; SY = PERIOD on entry.
void fieldSelect(Compiler& C) {
  if (C.GATTR.TYPTR != nullptr && C.GATTR.TYPTR->FORM != RECORDS) {
    ERROR(C, XNOTRCD);
    C.GATTR.TYPTR = nullptr;
  }
  INSYMBOL(C);
  if (C.SY != IDENT) {
    ERROR(C, XPKTIT);
    C.GATTR.TYPTR = nullptr;
    return;
  }
  if (C.GATTR.TYPTR != nullptr) {
    CTP LCP = nullptr;
    SEARCHSECTION(C, C.GATTR.TYPTR->FSTFLD, LCP);
    if (LCP == nullptr) {
      ERROR(C, XNOFIELD);
      C.GATTR.TYPTR = nullptr;
    } else {
      C.GATTR.TYPTR = LCP->IDTYPE;
      applyField(C, LCP->FLDADDR);
    }
  }
  INSYMBOL(C);
}

// ^ on a pointer or a file; SY = ARROW on entry.
void dereference(Compiler& C) {
  STP T = C.GATTR.TYPTR;
  if (T != nullptr) {
    if (T->FORM == POINTER) {
      LOAD(C);
      C.GATTR.TYPTR = T->ELTYPE;
      if (C.ISON(DOPT)) GEN2T(C, CHK_, 1, MAXINT, C.NILPTR);
      C.GATTR.KIND = VARBL;
      C.GATTR.ACCESS = INDRCT;
      C.GATTR.IDPLMT = 0;
    } else if (T->FORM == FILES) {
      LOADADDRESS(C);
      GEN0(C, FPT_);
      C.GATTR.ACCESS = INDRCT;
      C.GATTR.TYPTR = T->FILTYPE;
    } else {
      ERROR(C, XPKTFORP);
      C.GATTR.TYPTR = nullptr;
    }
  }
  INSYMBOL(C);
}

// The qualifiers after a variable identifier.
void CHKQUALIFIERS(Compiler& C, SETOFSYS FSYS, SETOFSYS FSYSSELECT) {
  while (C.SELECTSYS.has(C.SY)) {
    if (C.SY == LBRACK) indexList(C, FSYS);
    else if (C.SY == PERIOD) fieldSelect(C);
    else dereference(C);
    if (!FSYSSELECT.has(C.SY)) ERRORSKIP(C, XBADSYM, FSYSSELECT);
  }
}

}  // namespace

// Push the value of the operand in GATTR.
void LOAD(Compiler& C) {
  ATTR& A = C.GATTR;
  STP T = A.TYPTR;
  if (T == nullptr) return;
  switch (A.KIND) {
    case CST:
      if (T->FORM == SCALAR && T != C.REALPTR) {
        if (T == C.BOOLPTR) GEN2(C, LDC_, ldcBoolean, A.CVAL.IVAL);
        else if (T == C.CHARPTR) GEN2(C, LDC_, ldcChar, A.CVAL.IVAL);
        else GEN2(C, LDC_, ldcInteger, A.CVAL.IVAL);
      } else if (T == C.NILPTR) {
        GEN2(C, LDC_, ldcNil, 0);
      } else if (A.CVAL.VALP == nullptr) {
        // a constant without a body was reported where it was made
      } else if (T == C.REALPTR) {
        GENREALCONST(C, A.CVAL.VALP);
      } else if (A.CVAL.VALP->CCLASS == PSET) {
        GENSETCONST(C, A.CVAL.VALP);
      } else if (A.CVAL.VALP->CCLASS == STRG) {
        // A multi-byte constant stands on the stack by its address.
        GENLCA(C, A.CVAL.VALP);
      }
      break;
    case VARBL:
      if (A.ACCESS == DRCT) {
        if (A.VLEVEL <= 1) GEN1T(C, LDO_, A.DPLMT, T);
        else GEN2T(C, LDR_, C.LEVEL - A.VLEVEL, A.DPLMT, T);
      } else if (A.ACCESS == INDRCT) {
        GEN1T(C, LDI_, A.IDPLMT, T);
      } else {
        ERROR(C, XLDEXPR);
      }
      break;
    case EXPR:
      break;
  }
  A.KIND = EXPR;
}

// Store the value on top of the stack into the variable FATTR.
void STORE(Compiler& C, const ATTR& FATTR) {
  STP T = FATTR.TYPTR;
  if (T == nullptr) return;
  if (FATTR.ACCESS == DRCT) {
    if (FATTR.VLEVEL <= 1) GEN1T(C, STO_, FATTR.DPLMT, T);
    else GEN2T(C, STR_, C.LEVEL - FATTR.VLEVEL, FATTR.DPLMT, T);
  } else if (FATTR.ACCESS == INDRCT && FATTR.IDPLMT == 0) {
    GEN0T(C, STI_, T);
  } else {
    ERROR(C, XLDEXPR);
  }
}

// Push the address of the operand in GATTR.
void LOADADDRESS(Compiler& C) {
  ATTR& A = C.GATTR;
  STP T = A.TYPTR;
  if (T == nullptr) return;
  switch (A.KIND) {
    case CST:
      if (!ISSTRING(C, T)) ERROR(C, XLDEXPR);
      else if (A.CVAL.VALP != nullptr && A.CVAL.VALP->CCLASS == STRG) GENLCA(C, A.CVAL.VALP);
      break;
    case VARBL:
      if (A.ACCESS == DRCT) {
        if (A.VLEVEL <= 1) GEN1(C, LAO_, A.DPLMT);
        else GEN2(C, LAR_, C.LEVEL - A.VLEVEL, A.DPLMT);
      } else if (A.ACCESS == INDRCT) {
        if (A.IDPLMT != 0) GEN1T(C, INC_, A.IDPLMT, C.NILPTR);
      } else {
        ERROR(C, XLDEXPR);
      }
      break;
    case EXPR:
      ERROR(C, XLDEXPR);
      break;
  }
  A.KIND = VARBL;
  A.ACCESS = INDRCT;
  A.IDPLMT = 0;
}

// variable-access = identifier { "[" index-list "]" | "." field | "^" } .
void SELECTOR(Compiler& C, SETOFSYS FSYS, CTP FCP) {
  DepthGuard g(C);
  ATTR& A = C.GATTR;
  A.TYPTR = FCP != nullptr ? FCP->IDTYPE : nullptr;
  A.KIND = VARBL;
  A.ACCESS = DRCT;
  A.IDPLMT = 0;
  if (FCP != nullptr) {
    switch (FCP->KLASS) {
      case VARS:
        if (FCP->VKIND == ACTUAL) {
          A.ACCESS = DRCT;
          A.VLEVEL = FCP->VLEV;
          A.DPLMT = FCP->VADDR;
        } else {
          // The slot holds the address of the actual variable.
          if (FCP->VLEV <= 1) GEN1T(C, LDO_, FCP->VADDR, C.NILPTR);
          else GEN2T(C, LDR_, C.LEVEL - FCP->VLEV, FCP->VADDR, C.NILPTR);
          A.ACCESS = INDRCT;
          A.IDPLMT = 0;
        }
        break;
      case FIELD: {
        const DISPREC& D = C.DISPLAY[static_cast<size_t>(C.DISX)];
        if (D.OCCUR == CREC) {
          A.ACCESS = DRCT;
          A.VLEVEL = D.CLEV;
          A.DPLMT = D.CDSPL;
          applyField(C, FCP->FLDADDR);
        } else {
          // The WITH statement saved the record's address in a temporary.
          if (C.LEVEL == 1) GEN1T(C, LDO_, D.VDSPL, C.NILPTR);
          else GEN2T(C, LDR_, 0, D.VDSPL, C.NILPTR);
          A.ACCESS = INDRCT;
          A.IDPLMT = FCP->FLDADDR;
        }
        break;
      }
      case FUNC:
        if (FCP->PFDECKIND == STANDARD) {
          ERROR(C, XSTFGETS);
          A.TYPTR = nullptr;
        } else {
          if (FCP->PFKIND == FORMAL) ERROR(C, XFFNCGET);
          else if (FCP->PFLEV + 1 != C.LEVEL || C.BLK == nullptr || FCP != C.BLK->FPROCP) ERROR(C, XBADFGT);
          A.ACCESS = DRCT;
          A.VLEVEL = FCP->PFLEV + 1;
          if (FCP->IDTYPE != nullptr) {
            long d = static_cast<long>(FCP->FIRSTFP) - FCP->IDTYPE->SIZE;
            if (fitsInt16(d)) A.DPLMT = static_cast<int>(d);
            else { ERROR(C, XINTOVF); A.TYPTR = nullptr; }
          }
        }
        break;
      default:
        break;
    }
  }
  SETOFSYS FSYSSELECT = FSYS + C.SELECTSYS;
  if (!FSYSSELECT.has(C.SY)) ERRORSKIP(C, XVARX, FSYSSELECT);
  if (C.SELECTSYS.has(C.SY)) CHKQUALIFIERS(C, FSYS, FSYSSELECT);
}
