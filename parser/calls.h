// The state of one call being compiled and every handler of the standard
// routines.  CALL builds a CallCtx for each call; the handlers share its
// follow sets, the routine and its key.
#pragma once

#include "parser/parser.h"
#include "pcode/pcode.h"
#include "source/source.h"

struct CallCtx {
  Compiler& C;
  SETOFSYS FSYS;     // follow set given to CALL
  SETOFSYS FSYSR;    // FSYS + [RPARENT]
  SETOFSYS FSYSRC;   // FSYSR + [COMMA]
  SETOFSYS FSYSRCC;  // FSYSRC + [COLON]
  CTP FCP;           // the routine being called
  STDPROC LKEY = PPP_;  // key of a standard routine

  CallCtx(Compiler& c, SETOFSYS fsys, CTP fcp);

  // The whole call: dispatch or CALLNONSTANDARD.
  void run();

  // Calls of declared routines.
  void CALLNONSTANDARD();
  void PASSEDPROC(CTP NXT);
  void PASSFORMAL();

  // Shared argument helpers.
  void VARIABLE(SETOFSYS FVSYS);
  void INOUTADDR(CTP FI, ATTR& FATTR);

  // File and text I/O.
  void FILEPARAM(CTP DEFAULT);
  void KEEPFILE(ATTR& FATTR);
  void FILEPOINTER(ATTR& LATTR, bool FORMFILE);
  void FILEOPNS();
  void FOPEN();
  void FILENAME();
  void INITFILE();
  void READ();
  void READX();
  void WRITE();
  void PAGE();
  void EOFEOL();
  void STATUS();
  void LINELENGTH();
  void FILEPOS();
  void REPOSITION();

  // Dynamic storage and data movement (stdstore.cpp).
  void NEW();
  void MARK();
  void RELEASE();
  void PACK();
  void UNPACK();
  void MOVEBYTES();
  void POINTERTO();
  void SIZEOFITEM();
  void SCAN();
  void STRINGCOMPARE();
  void CRC();
  void INDEX(int MININDEX, int MAXINDEX, int ELSIZE);

  // Arithmetic, conversion and system routines (stdarith.cpp).
  void SQRABS();
  void TRUNC();
  void ODD();
  void ORD();
  void CHR();
  void PREDSUCC();
  void MASK();
  void SHIFTS();
  void RANDOM();
  void MERGES();
  void SPLITS();
  void REALCONVERT();
  void SETJCW();   // the run-control SETJCW(C, v) is ::SETJCW inside members
  void GETPARM();  // likewise ::GETPARM
  void DATER();
  void DATEGETSET();
  void POKE();
  void INTERVALTIMER();
  void INTERRUPTS();
  void PAUSE();
  void PEEK();
  void IOSYSCALLS();
};

// A function of the run time: room for its result of type RT, then
// "(" ARGS ")" and the call.
template <class F>
inline void runtimeFunction(CallCtx& X, STP RT, F ARGS) {
  Compiler& C = X.C;
  GEN1T(C, RES_, RT->SIZE, RT);
  SWALLOW(C, LPARENT, XPKTLP);
  ARGS();
  GENSTP(C, X.LKEY);
  SWALLOW(C, RPARENT, XPKTRP);
  C.GATTR.TYPTR = RT;
}
