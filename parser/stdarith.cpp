// Arithmetic, conversion and system routines: the ISO ordinal and
// arithmetic functions compile inline; the word, conversion, time, port and
// system routines check their arguments and call the run time.
#include "parser/calls.h"

#include "pcode/pcode.h"
#include "source/source.h"
#include "symbols/symbols.h"

namespace {

bool isint(Compiler& C, STP t) { return COMPTYPES(C, t, C.INTPTR); }

// A value argument, loaded; ERR unless it is an integer.
void integerArg(Compiler& C, SETOFSYS FSYS, ERRINDEX ERR) {
  EXPRESSION(C, FSYS);
  LOAD(C);
  if (!isint(C, C.GATTR.TYPTR)) ERROR(C, ERR);
}

// Two of them, separated by a comma; the second is the last argument.
void integerPair(CallCtx& X, ERRINDEX ERR) {
  integerArg(X.C, X.FSYSRC, ERR);
  SWALLOW(X.C, COMMA, XPKTCMMA);
  integerArg(X.C, X.FSYSR, ERR);
}

}  // namespace

// The one argument of these is already loaded by CALL.

// abs|sqr "(" integer-or-real ")"
void CallCtx::SQRABS() {
  STP t = C.GATTR.TYPTR;
  if (t == C.INTPTR) {
    GEN0(C, LKEY == ABS_ ? ABI_ : SQI_);
  } else if (t == C.REALPTR) {
    GEN0(C, LKEY == ABS_ ? ABR_ : SQR_);
  } else {
    ERROR(C, XSTDFPRM);
    C.GATTR.TYPTR = C.INTPTR;
  }
}

// trunc|round "(" real ")"
void CallCtx::TRUNC() {
  if (C.GATTR.TYPTR != C.REALPTR) ERROR(C, XSTDFPRM);
  GEN0(C, LKEY == TRC ? TRC_ : RND_);
  C.GATTR.TYPTR = C.INTPTR;
}

// odd "(" integer ")"
void CallCtx::ODD() {
  if (C.GATTR.TYPTR != C.INTPTR) ERROR(C, XSTDFPRM);
  GEN0(C, ODD_);
  C.GATTR.TYPTR = C.BOOLPTR;
}

// ord "(" ordinal-or-pointer ")": the value is only retyped.
void CallCtx::ORD() {
  STP t = C.GATTR.TYPTR;
  if (t != nullptr && t->FORM != SCALAR && t->FORM != SUBRANGE && t->FORM != POINTER)
    ERROR(C, XSTDFPRM);
  C.GATTR.TYPTR = C.INTPTR;
}

// chr "(" integer ")": the value is only retyped.
void CallCtx::CHR() {
  if (C.GATTR.TYPTR != C.INTPTR) ERROR(C, XSTDFPRM);
  C.GATTR.TYPTR = C.CHARPTR;
}

// pred|succ "(" scalar ")": no range check.
void CallCtx::PREDSUCC() {
  STP t = C.GATTR.TYPTR;
  if (t != nullptr && t->FORM != SCALAR) ERROR(C, XSTDFPRM);
  GEN1T(C, LKEY == PRED_ ? DEC_ : INC_, 1, t);
}

// mask|uadd|usub "(" integer "," integer ")"
void CallCtx::MASK() {
  SWALLOW(C, LPARENT, XPKTLP);
  integerPair(*this, XSTDFPRM);
  GEN0(C, LKEY == MSK ? MSK_ : LKEY == UAD_ ? ADA_ : SBA_);
  SWALLOW(C, RPARENT, XPKTRP);
  C.GATTR.TYPTR = C.INTPTR;
}

// asl|asr|lsl|lsr|ucompare|umult|udiv "(" integer "," integer ")"
void CallCtx::SHIFTS() {
  if (LKEY != UMU_ && LKEY != UDV_) GEN1T(C, RES_, C.INTSIZE, C.INTPTR);
  SWALLOW(C, LPARENT, XPKTLB);
  EXPRESSION(C, FSYSRC);
  if (isint(C, C.GATTR.TYPTR)) LOAD(C);
  else ERROR(C, XSTDFPRM);
  SWALLOW(C, COMMA, XPKTCMMA);
  EXPRESSION(C, FSYSR);
  if (isint(C, C.GATTR.TYPTR)) LOAD(C);
  else ERROR(C, XSTDFPRM);
  GENSTP(C, LKEY);
  SWALLOW(C, RPARENT, XPKTRP);
  C.GATTR.TYPTR = C.INTPTR;
}

// random "(" integer-variable ")"
void CallCtx::RANDOM() {
  runtimeFunction(*this, C.REALPTR, [&] {
    VARIABLE(FSYSR);
    if (C.GATTR.TYPTR != C.INTPTR) ERROR(C, XSTDFPRM);
    LOADADDRESS(C);
  });
}

// mergebyt|mergerea "(" integer "," integer ")"
void CallCtx::MERGES() {
  runtimeFunction(*this, LKEY == MGB_ ? C.INTPTR : C.REALPTR, [&] { integerPair(*this, XSTDFPRM); });
}

// splitbyt "(" integer "," var "," var ")"; splitrea "(" real "," var "," var ")"
void CallCtx::SPLITS() {
  EXPRESSION(C, FSYSRC);
  LOAD(C);
  STP t = C.GATTR.TYPTR;
  if (LKEY == SPB_ ? !isint(C, t) : t != C.REALPTR) ERROR(C, XSTDPARM);
  for (int k = 0; k < 2; k++) {
    SWALLOW(C, COMMA, XPKTCMMA);
    VARIABLE(k == 0 ? FSYSRC : FSYSR);
    LOADADDRESS(C);
    if (!isint(C, C.GATTR.TYPTR)) ERROR(C, XSTDPARM);
  }
  GENSTP(C, LKEY);
}

// stdreals|real8080|myrealst|myreal80 "(" real ")"
void CallCtx::REALCONVERT() {
  runtimeFunction(*this, C.REALPTR, [&] {
    EXPRESSION(C, FSYSR);
    LOAD(C);
    if (C.GATTR.TYPTR != C.REALPTR) ERROR(C, XSTDFPRM);
  });
}

// setjcw|delay "(" integer ")"
void CallCtx::SETJCW() {
  EXPRESSION(C, FSYSR);
  LOAD(C);
  if (C.GATTR.TYPTR != C.INTPTR) ERROR(C, XSTDPARM);
  GENSTP(C, LKEY);
}

// getparm|getjcw, without an argument list
void CallCtx::GETPARM() {
  GEN1T(C, RES_, C.INTSIZE, C.INTPTR);
  GENSTP(C, LKEY);
  C.GATTR.TYPTR = C.INTPTR;
}

// dater "(" variable ")": room for the date text
void CallCtx::DATER() {
  VARIABLE(FSYSR);
  LOADADDRESS(C);
  if (C.GATTR.TYPTR != nullptr && C.GATTR.TYPTR->SIZE < DLSIZE) ERROR(C, XSTDPARM);
  GENSTP(C, DAT_);
}

// dateget|dateset "(" variable ")": three integers; timeclk|cputime: two
void CallCtx::DATEGETSET() {
  VARIABLE(FSYSR);
  LOADADDRESS(C);
  int need = (LKEY == DGT_ || LKEY == DTS_ ? 3 : 2) * C.INTSIZE;
  if (C.GATTR.TYPTR != nullptr && C.GATTR.TYPTR->SIZE < need) ERROR(C, XSTDPARM);
  GENSTP(C, LKEY);
}

// poke|putport|timeset "(" integer "," integer ")"
void CallCtx::POKE() {
  integerPair(*this, XSTDPARM);
  GENSTP(C, LKEY);
}

// startint "(" integer "," boolean-variable ")"; startpro "(" integer "," variable ")"
void CallCtx::INTERVALTIMER() {
  EXPRESSION(C, FSYSRC);
  LOAD(C);
  if (C.GATTR.TYPTR != C.INTPTR) ERROR(C, XSTDPARM);
  SWALLOW(C, COMMA, XPKTCMMA);
  VARIABLE(FSYSR);
  LOADADDRESS(C);
  if (LKEY == ITV_ && C.GATTR.TYPTR != C.BOOLPTR) ERROR(C, XSTDPARM);
  GENSTP(C, LKEY);
}

// interrup "(" boolean ")"
void CallCtx::INTERRUPTS() {
  EXPRESSION(C, FSYSR);
  LOAD(C);
  if (C.GATTR.TYPTR != C.BOOLPTR) ERROR(C, XSTDPARM);
  GENSTP(C, IRR_);
}

// pause "(" real ")"
void CallCtx::PAUSE() {
  EXPRESSION(C, FSYSR);
  LOAD(C);
  if (C.GATTR.TYPTR != C.REALPTR) ERROR(C, XSTDPARM);
  GENSTP(C, PWS_);
}

// peek|getport "(" integer ")"
void CallCtx::PEEK() {
  runtimeFunction(*this, C.INTPTR, [&] { integerArg(C, FSYSR, XSTDFPRM); });
}

// syscall|iocall "(" integer "," value ")"
void CallCtx::IOSYSCALLS() {
  runtimeFunction(*this, C.INTPTR, [&] {
    integerArg(C, FSYSRC, XSTDFPRM);
    SWALLOW(C, COMMA, XPKTCMMA);
    EXPRESSION(C, FSYSR);
    LOAD(C);
  });
}
