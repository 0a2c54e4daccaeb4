// Dynamic storage and data movement: NEW and its relatives, MARK and
// RELEASE, PACK and UNPACK, the block moves and scans, and the address and
// size functions.  Arguments are checked here; the run time does the work.
#include "parser/calls.h"

#include "pcode/pcode.h"
#include "source/source.h"
#include "symbols/symbols.h"

namespace {

bool isarray(STP t, bool packed) { return t != nullptr && t->FORM == ARRAYS && t->PKDARRAY == packed; }

// An index value must be an ordinal compatible with the array's index type.
bool goodindex(Compiler& C, STP inx, STP t) {
  return t == nullptr || (t->FORM == SCALAR && COMPTYPES(C, inx, t));
}

// The stride of an element; an unknown element counts as one unit.
int elsize(STP arr) {
  return arr != nullptr && arr->AELTYPE != nullptr ? arr->AELTYPE->SIZE : 1;
}

// A variable and then the byte count from its address, the last two
// arguments of the moves and the scans; ERR unless the count is an integer.
void areaAndCount(CallCtx& X, ERRINDEX ERR) {
  Compiler& C = X.C;
  X.VARIABLE(X.FSYSRC);
  LOADADDRESS(C);
  SWALLOW(C, COMMA, XPKTCMMA);
  EXPRESSION(C, X.FSYSR);
  LOAD(C);
  if (!COMPTYPES(C, C.GATTR.TYPTR, C.INTPTR)) ERROR(C, ERR);
}

// The one argument of mark and release; true when it is a pointer.
bool pointerArg(CallCtx& X) {
  X.VARIABLE(X.FSYSR);
  STP t = X.C.GATTR.TYPTR;
  if (t == nullptr) return false;
  if (t->FORM != POINTER) {
    ERROR(X.C, XSTDPARM);
    return false;
  }
  return true;
}

}  // namespace

// The address of one element: the array's address and the index are on the
// stack.
void CallCtx::INDEX(int MININDEX, int MAXINDEX, int ELSIZE) {
  if (C.ISON(DOPT)) GEN2T(C, CHK_, MININDEX, MAXINDEX, C.INTPTR);
  if (MININDEX > 0) GEN1T(C, DEC_, MININDEX, C.INTPTR);
  else if (MININDEX < -MAXINT) ERROR(C, XINTOVF);  // the bias needs 17 bits
  else if (MININDEX < 0) GEN1T(C, INC_, -MININDEX, C.INTPTR);
  GEN1(C, IXA_, ELSIZE);
}

// new|dispose|allocate "(" pointer-variable { "," tag-constant } ")"
// getmem "(" pointer-variable "," size ")"
void CallCtx::NEW() {
  VARIABLE(FSYSRC);
  LOADADDRESS(C);
  int LSIZE = 0;
  STP LSP = nullptr;
  STP PT = C.GATTR.TYPTR;
  if (PT != nullptr) {
    if (PT->FORM != POINTER) {
      ERROR(C, XSTDPARM);
    } else if (PT->ELTYPE != nullptr) {
      LSIZE = PT->ELTYPE->SIZE;
      if (PT->ELTYPE->FORM == RECORDS) LSP = PT->ELTYPE->RECVAR;
    }
  }
  if (LKEY == GMM_) {
    SWALLOW(C, COMMA, XPKTCMMA);
    EXPRESSION(C, FSYSR);
    if (C.GATTR.TYPTR != C.INTPTR) ERROR(C, XSTDPARM);
    else LOAD(C);
    GENSTP(C, ALO_);
    return;
  }
  // One tag constant per level of nested variant parts.
  while (C.SY == COMMA) {
    INSYMBOL(C);
    STP LSP1 = nullptr;
    VALU LVAL;
    CONSTANT(C, FSYSRC, LSP1, LVAL);
    if (LSP == nullptr) {
      ERROR(C, XNOVRNT);
    } else if (LSP->FORM != TAGFLD) {
      ERROR(C, XPKTCON);
    } else if (LSP->TAGFIELDP != nullptr) {
      if (LSP1 == C.REALPTR || (LSP1 != nullptr && LSP1->FORM == ARRAYS)) {
        ERROR(C, XBADTAG);
      } else if (!COMPTYPES(C, LSP->TAGFIELDP->IDTYPE, LSP1)) {
        ERROR(C, XSTDPARM);
      } else {
        STP LSP2 = LSP->FSTVAR;
        while (LSP2 != nullptr && LSP2->VARVAL.IVAL != LVAL.IVAL) LSP2 = LSP2->NXTVAR;
        if (LSP2 != nullptr) {
          LSIZE = LSP2->SIZE;
          LSP = LSP2->SUBVAR;
        } else {
          LSIZE = LSP->SIZE;
          LSP = nullptr;
        }
      }
    }
  }
  GEN2(C, LDC_, ldcInteger, LSIZE);
  GENSTP(C, LKEY);
}

// mark "(" pointer-variable ")"
void CallCtx::MARK() {
  if (!pointerArg(*this)) return;
  LOADADDRESS(C);
  GENSTP(C, SAV_);
}

// release "(" pointer-variable ")"
void CallCtx::RELEASE() {
  if (!pointerArg(*this)) return;
  LOAD(C);
  GENSTP(C, RST_);
}

// pack "(" unpacked-array "," index "," packed-array ")"
void CallCtx::PACK() {
  int LLC = C.LC;
  VARIABLE(FSYSRC);
  STP A = C.GATTR.TYPTR;
  if (A != nullptr && !isarray(A, false)) {
    ERROR(C, XSTDPARM);
    A = nullptr;
  }
  STP AINX = A != nullptr ? A->INXTYPE : nullptr;
  STP AEL = A != nullptr ? A->AELTYPE : nullptr;
  LOADADDRESS(C);
  SWALLOW(C, COMMA, XPKTCMMA);
  EXPRESSION(C, FSYSRC);
  LOAD(C);
  STP IT = C.GATTR.TYPTR;
  int LMIN = 0, LMAX = 0;
  GETBOUNDS(C, AINX, LMIN, LMAX);
  INDEX(LMIN, LMAX, elsize(A));
  int TEMPLC = 0;
  TEMPSTORE(C, TEMPLC, C.PTRSIZE);
  GEN2T(C, STR_, 0, TEMPLC, C.NILPTR);
  if (!goodindex(C, AINX, IT)) ERROR(C, XSTDPARM);
  SWALLOW(C, COMMA, XPKTCMMA);
  VARIABLE(FSYSR);
  STP Z = C.GATTR.TYPTR;
  if (Z != nullptr) {
    if (!isarray(Z, true) || !COMPTYPES(C, Z->AELTYPE, AEL) || !COMPTYPES(C, Z->INXTYPE, AINX))
      ERROR(C, XSTDPARM);
  }
  LOADADDRESS(C);
  GEN2T(C, LDR_, 0, TEMPLC, C.NILPTR);
  GEN1(C, MOV_, Z != nullptr ? Z->SIZE : 0);
  C.LC = LLC;
}

// unpack "(" packed-array "," unpacked-array "," index ")"
void CallCtx::UNPACK() {
  int LLC = C.LC;
  VARIABLE(FSYSRC);
  STP Z = C.GATTR.TYPTR;
  int ZSIZE = Z != nullptr ? Z->SIZE : 0;
  if (Z != nullptr && !isarray(Z, true)) {
    ERROR(C, XSTDPARM);
    Z = nullptr;
  }
  STP ZINX = Z != nullptr ? Z->INXTYPE : nullptr;
  STP ZEL = Z != nullptr ? Z->AELTYPE : nullptr;
  LOADADDRESS(C);
  int TEMPLC = 0;
  TEMPSTORE(C, TEMPLC, C.PTRSIZE);
  GEN2T(C, STR_, 0, TEMPLC, C.NILPTR);
  SWALLOW(C, COMMA, XPKTCMMA);
  VARIABLE(FSYSRC);
  STP A = C.GATTR.TYPTR;
  int LMIN = 0, LMAX = 0;
  if (A != nullptr) {
    bool arr = A->FORM == ARRAYS;
    GETBOUNDS(C, arr ? A->INXTYPE : nullptr, LMIN, LMAX);
    if (!isarray(A, false) || !COMPTYPES(C, A->AELTYPE, ZEL) || !COMPTYPES(C, A->INXTYPE, ZINX))
      ERROR(C, XSTDPARM);
    if (!arr) A = nullptr;
  }
  LOADADDRESS(C);
  SWALLOW(C, COMMA, XPKTCMMA);
  EXPRESSION(C, FSYSR);
  LOAD(C);
  if (!goodindex(C, ZINX, C.GATTR.TYPTR)) ERROR(C, XSTDPARM);
  // The stride is the unpacked array's; without it, the packed one's.
  INDEX(LMIN, LMAX, A != nullptr ? elsize(A) : elsize(Z));
  GEN2T(C, LDR_, 0, TEMPLC, C.NILPTR);
  GEN1(C, MOV_, ZSIZE);
  C.LC = LLC;
}

// moveto|moveup "(" source "," destination "," count ")"
void CallCtx::MOVEBYTES() {
  VARIABLE(FSYSRC);
  LOADADDRESS(C);
  SWALLOW(C, COMMA, XPKTCMMA);
  areaAndCount(*this, XSTDPARM);
  GEN0(C, LKEY == MVL ? MVL_ : MVR_);
}

// pointert "(" variable ")": the variable's address is the value.
void CallCtx::POINTERTO() {
  if (C.ISON(SOPT)) WARNING(C, WNONSTD);
  SWALLOW(C, LPARENT, XPKTLP);
  VARIABLE(FSYSR);
  LOADADDRESS(C);
  SWALLOW(C, RPARENT, XPKTRP);
  C.GATTR.TYPTR = C.NILPTR;
}

// sizeof "(" type-or-variable-identifier ")"
void CallCtx::SIZEOFITEM() {
  SWALLOW(C, LPARENT, XPKTLP);
  if (C.SY == IDENT) {
    CTP LCP = nullptr;
    SEARCHID(C, SETOFIDS{TYPES, VARS}, LCP);
    INSYMBOL(C);
    if (LCP != nullptr && LCP->IDTYPE != nullptr) GEN2(C, LDC_, ldcInteger, LCP->IDTYPE->SIZE);
  } else {
    ERRORSKIP(C, XPKTIT, FSYSR);
  }
  SWALLOW(C, RPARENT, XPKTRP);
  C.GATTR.TYPTR = C.INTPTR;
}

// scanfor|scanwhil "(" char "," variable "," count ")"
void CallCtx::SCAN() {
  runtimeFunction(*this, C.INTPTR, [&] {
    EXPRESSION(C, FSYSRC);
    LOAD(C);
    STP CT = C.GATTR.TYPTR;
    SWALLOW(C, COMMA, XPKTCMMA);
    if (!COMPTYPES(C, CT, C.CHARPTR)) ERROR(C, XSTDFPRM);
    areaAndCount(*this, XSTDFPRM);
  });
}

// stringcp "(" string-variable "," string-variable ")"
void CallCtx::STRINGCOMPARE() {
  GEN1T(C, RES_, C.INTSIZE, C.INTPTR);
  SWALLOW(C, LPARENT, XPKTLB);
  VARIABLE(FSYSRC);
  LOADADDRESS(C);
  if (!ISSTRING(C, C.GATTR.TYPTR)) ERROR(C, XSTDFPRM);
  SWALLOW(C, COMMA, XPKTCMMA);
  VARIABLE(FSYSR);
  LOADADDRESS(C);
  if (!ISSTRING(C, C.GATTR.TYPTR)) ERROR(C, XSTDFPRM);
  GENSTP(C, SCP_);
  SWALLOW(C, RPARENT, XPKTRP);
  C.GATTR.TYPTR = C.INTPTR;
}

// crc "(" char "," integer-variable ")"
void CallCtx::CRC() {
  EXPRESSION(C, FSYSRC);
  LOAD(C);
  if (C.GATTR.TYPTR != C.CHARPTR) ERROR(C, XSTDFPRM);
  SWALLOW(C, COMMA, XPKTCMMA);
  VARIABLE(FSYSR);
  LOADADDRESS(C);
  if (C.GATTR.TYPTR != C.INTPTR) ERROR(C, XSTDFPRM);
  GENSTP(C, CRC_);
}
