// Source reader, listing and diagnostics, scanner, option comments.
#pragma once

#include "symbols/model.h"

// Source reader.
// The next source character in CH, a blank at each line end.  It runs for
// every character, so the usual case is inline; at a line end (and for the
// line after it) nextChAtEol does the whole work.
void nextChAtEol(Compiler& C);
inline void NEXTCH(Compiler& C) {
  if (!C.EOL && C.CHCNT < C.LINELEN) {
    C.CHCNT++;
    C.CH = C.INPUTBUFF[C.CHCNT];
    return;
  }
  nextChAtEol(C);
}
void GETLINE(Compiler& C);
int READLNSTRG(Compiler& C, TextIn& F, ALINEBUFF& L);
// Open F under the first word of S (the I option); failure ends the run.
void RESETEXT(Compiler& C, TextIn& F, const FNTYP& S);
// The same, but when no file has the name S, the name AS (as the source
// spells it) is taken.
void RESETEXT(Compiler& C, TextIn& F, const FNTYP& S, const FNTYP& AS);

// Listing and diagnostics.
void SWALLOW(Compiler& C, SYMBOL S, ERRINDEX X);
void ERRORSKIP(Compiler& C, ERRINDEX FERRN, SETOFSYS FSYS);
void ENDOFLINE(Compiler& C);
void SOURCEOUT(Compiler& C, TextOut& LISTOUT, int LEN);
void WRTSUBSTRING(TextOut& F, const ALINEBUFF& B, int FIRST, int LENGTH, int FIELD);
void DUALOUT(Compiler& C, char CH);
void DUALEOLN(Compiler& C);
void ERRABORTMSG(Compiler& C, TextOut& F);

// Scanner.
void INITTABLES(Compiler& C);
void INSYMBOL(Compiler& C);
void STRINSERT(Compiler& C, CSP K, const char* S, int LEN);
void RESWORDS(Compiler& C);
void SYMBOLS(Compiler& C);
void RATORS(Compiler& C);
void CHARTYPES(Compiler& C);

// Option comments.
void OPTIONS(Compiler& C);
void INITOPTIONS(Compiler& C);
void READINTEGER(Compiler& C, int& I);
