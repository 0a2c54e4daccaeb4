// Listing lines and diagnostics: the error list of the current line, its
// markers and messages, the error limit.
#include <climits>
#include <cstdio>

#include "source/source.h"

namespace {

// Most characters of a line written in one piece: the whole buffer, so that
// the 109th character of a line shows even with the widest margin.
constexpr int LINEPIECE = LINEMAX - 1;

int digits(int N) { return N < 10 ? 1 : N < 100 ? 2 : 3; }

}  // namespace



void SWALLOW(Compiler& C, SYMBOL S, ERRINDEX X) {
  if (C.SY == S)
    INSYMBOL(C);
  else
    ERROR(C, X);
}

void ERRORSKIP(Compiler& C, ERRINDEX FERRN, SETOFSYS FSYS) {
  ERROR(C, FERRN);
  while (!FSYS.has(C.SY)) INSYMBOL(C);
}

void WRTSUBSTRING(TextOut& F, const ALINEBUFF& B, int FIRST, int LENGTH, int FIELD) {
  int N = LENGTH < FIELD ? LENGTH : FIELD;
  if (N <= 0) return;
  if (FIRST < 1) {
    N -= 1 - FIRST;
    FIRST = 1;
  }
  if (FIRST + N - 1 > LINEMAX) N = LINEMAX - FIRST + 1;
  if (N <= 0) return;
  F.puts(std::string_view(&B[static_cast<size_t>(FIRST)], static_cast<size_t>(N)));
}

void SOURCEOUT(Compiler& C, TextOut& LISTOUT, int LEN) {
  if (C.LINUMHI == 0) {
    LISTOUT.putInt(C.LINUMLO, 8);
  } else {
    LISTOUT.putInt(C.LINUMHI, 5);
    // Three digits by hand: printf here cost more than the rest of the line.
    const int V = C.LINUMLO % 1000;
    if (V >= 0) {
      const char LO[3] = {static_cast<char>('0' + V / 100), static_cast<char>('0' + V / 10 % 10),
                          static_cast<char>('0' + V % 10)};
      LISTOUT.puts(std::string_view(LO, 3));
    } else {
      char LO[8];
      std::snprintf(LO, sizeof LO, "%03d", V);
      LISTOUT.puts(LO);
    }
  }
  if (C.DP) {
    LISTOUT.putInt(C.LC, 6);
    LISTOUT.puts(":d ");
  } else {
    LISTOUT.putInt(C.IC, 6);
    LISTOUT.put(':');
    LISTOUT.putInt(static_cast<long>(C.LEVEL) + C.STLEVEL, 2);
  }
  int INDENT = 1, FIRST = 1;
  if (C.INPUTBUFF[1] == INDCHARORD) {
    INDENT = static_cast<unsigned char>(C.INPUTBUFF[2]) - 31;
    FIRST = 3;
  }
  if (C.INCLEVEL > 0)
    LISTOUT.put(C.INCLEVEL == 1 ? 'A' : 'B');
  else
    INDENT++;
  for (int I = 0; I < INDENT + 5; I++) LISTOUT.put(' ');
  int MAX = C.OPTIONSTATE.LINEWIDTH - INDENT + FIRST;
  if (LEN > LINEMAX - 1) LEN = LINEMAX - 1;
  if (LEN > 0) {
    if (LEN <= MAX) {
      WRTSUBSTRING(LISTOUT, C.INPUTBUFF, FIRST, LINEPIECE, LEN - FIRST + 1);
    } else {
      WRTSUBSTRING(LISTOUT, C.INPUTBUFF, FIRST, LINEPIECE, MAX - FIRST + 2);
      LISTOUT.puts("     ");
      // Past the margin; never before the text proper of the line.
      int FROM = MAX + 2 < FIRST ? FIRST : MAX + 2;
      for (int I = FROM; I <= LEN; I++) LISTOUT.put(C.INPUTBUFF[I]);
    }
  }
  LISTOUT.writeln();
}

void DUALOUT(Compiler& C, char CH) {
  C.CONSOLEOUT->put(CH);
  if (C.ISON(LOPT)) C.PASCLIST.put(CH);
}

void DUALEOLN(Compiler& C) {
  C.CONSOLEOUT->writeln();
  if (C.ISON(LOPT)) C.PASCLIST.writeln();
}

void ERRABORTMSG(Compiler& C, TextOut& F) {
  F.puts("ABORT on errorcount=");
  F.putInt(C.TOTALERR);
  F.writeln();
  SETJCW(C, -1);
}

void ENDOFLINE(Compiler& C) {
  if (C.ERRINX <= 0) return;
  int N = C.ERRINX > 10 ? 10 : C.ERRINX;
  TextOut& OUT = *C.CONSOLEOUT;
  bool LIST = C.ISON(LOPT);

  SOURCEOUT(C, OUT, C.LINELEN);
  static const char LEAD[] = "                 ****  ";
  OUT.puts(LEAD);
  if (LIST) C.PASCLIST.puts(LEAD);

  // Markers: a caret under each position, the numbers beside it.
  int LASTPOS = 0, FREEPOS = 1;
  for (int K = 1; K <= N; K++) {
    int CURRPOS = C.ERRLIST[K].POS;
    int CURRNMR = C.ERRLIST[K].NMR;
    if (CURRPOS == LASTPOS) {
      DUALOUT(C, ',');
    } else {
      while (FREEPOS < CURRPOS) {
        DUALOUT(C, ' ');
        FREEPOS++;
      }
      DUALOUT(C, '^');
      LASTPOS = CURRPOS;
    }
    OUT.putInt(CURRNMR);
    if (LIST) C.PASCLIST.putInt(CURRNMR);
    FREEPOS += digits(CURRNMR) + 1;
  }
  DUALEOLN(C);

  // Messages, in ascending order, in one forward pass over the file.
  if (EXISTXT(C.EF)) {
    int NMR[11];
    for (int K = 1; K <= N; K++) NMR[K] = C.ERRLIST[K].NMR;
    for (int K = 1; K < N; K++)
      for (int J = K + 1; J <= N; J++)
        if (NMR[K] > NMR[J]) {
          int T = NMR[K];
          NMR[K] = NMR[J];
          NMR[J] = T;
        }
    int MIN = 0, LAST = 0;
    for (int K = 1; K <= N; K++) {
      while (MIN < NMR[K]) {
        C.EF.readln();
        MIN++;
      }
      if (MIN > LAST) {
        while (!C.EF.eoln()) {
          DUALOUT(C, C.EF.FPTR());
          C.EF.GET();
        }
        LAST = MIN;
      }
      DUALEOLN(C);
    }
    C.EF.close();
  }

  C.ERRINX = 0;
  if (C.TOTALERR >= C.ERRORMAX) {
    ERRABORTMSG(C, OUT);
    ERRABORTMSG(C, C.PASCLIST);
    TERMINATE(C);
  }
}
