// Source reader: lines, sequence numbers, the margin, indentation-compressed
// lines and include files, delivered to the scanner one character at a time.
#include <sys/stat.h>

#include <climits>
#include <cstring>
#include <string>

#include "base/chars.h"
#include "source/source.h"

namespace {

// Line numbers count on past the 16-bit range; they stop at INT_MAX rather
// than wrap.
void bumpLine(int& N, int BY) {
  N = N > INT_MAX - BY ? INT_MAX : N + BY;
}

// Open F under NAME for reading; a file that cannot be opened ends the run.
void openInclude(TextIn& F, const std::string& NAME) {
  // A name with a NUL in it cannot name a file.
  if (NAME.find('\0') != std::string::npos) FAIL(FAIL_FILE_NOT_FOUND);
  // CON and NUL mean the devices, as for the files of the command line.
  const Device D = deviceOf(NAME);
  F.assign(D == Device::null ? nullDevice : NAME, D == Device::console);
  int CODE = F.open();
  if (CODE != 0) FAIL(CODE);
}

// Open F under the first word of L[FIRST..FIRST+LENGTH-1].
void RESETXT(TextIn& F, const ALINEBUFF& L, int FIRST, int LENGTH) {
  int LAST = FIRST + LENGTH - 1;
  if (LAST > LINEMAX) LAST = LINEMAX;
  int I = FIRST;
  while (I < LAST && L[I] == ' ') I++;
  std::string NAME;
  while (I <= LAST && L[I] != ' ') NAME.push_back(L[I++]);
  openInclude(F, NAME);
}

// The name in a file-name option: the first word, after leading blanks.
std::string firstWord(const FNTYP& S) {
  int I = 0;
  while (I < FNSIZE - 1 && S[I] == ' ') I++;
  std::string NAME;
  while (I < FNSIZE && S[I] != ' ') NAME.push_back(S[I++]);
  return NAME;
}

bool exists(const std::string& NAME) {
  struct stat st;
  return NAME.find('\0') == std::string::npos && ::stat(hostPath(NAME).c_str(), &st) == 0;
}

// Sequence number in columns 1..8, or the next line number.
void NUMCHECK(Compiler& C, int LINESIZE) {
  bool NUM = LINESIZE >= NUMLGH;
  for (int I = 1; NUM && I <= NUMLGH; I++) NUM = isDigit(C.INPUTBUFF[I]);
  int HI = 0, LO = 0;
  if (NUM) {
    for (int I = 1; I <= 5; I++) HI = HI * 10 + (C.INPUTBUFF[I] - '0');
    for (int I = 6; I <= 8; I++) LO = LO * 10 + (C.INPUTBUFF[I] - '0');
    // A high part beyond 16 bits is no sequence number: the line counts on.
    if (HI > MAXINT) NUM = false;
  }
  C.NUMBERED = NUM;
  if (NUM) {
    C.LINUMHI = HI;
    C.LINUMLO = LO;
  } else {
    C.LINUMLO = 0;
    bumpLine(C.LINUMHI, 1);
  }
}

[[noreturn]] void INPUTEOF(Compiler& C) {
  static const char MSG[] = "*** EOF encountered ***";
  C.CONSOLEOUT->puts(MSG);
  C.CONSOLEOUT->writeln();
  C.PASCLIST.puts(MSG);
  C.PASCLIST.writeln();
  SETJCW(C, -1);
  TERMINATE(C);
}

// A "$INCLUDE name" line: open the next include level.  True when the
// following lines come from the file just opened.
bool CHKINCLUDE(Compiler& C) {
  static const char KEY[] = "INCLUDE ";
  for (int I = 0; I < 8; I++)
    if (upCase(C.INPUTBUFF[2 + I]) != KEY[I]) return false;
  if (C.LINELEN <= 9) return false;
  // The name always ends at a blank, even when it ends the line.
  if (C.LINELEN < 40) {
    C.LINELEN++;
    C.INPUTBUFF[C.LINELEN] = ' ';
  }
  if (C.INCLEVEL == 0) {
    RESETXT(C.INCLTEXT, C.INPUTBUFF, 10, 30);
  } else if (C.INCLEVEL == 1) {
    RESETXT(C.INCL2TXT, C.INPUTBUFF, 10, 30);
  } else {
    C.CHCNT = 8;
    ERROR(C, XNESTINC);
    ENDOFLINE(C);
    return false;
  }
  C.INCLEVEL++;
  // Included lines are numbered from the next thousand on.
  if (!(C.LINUMLO == 0 && C.LINUMHI % 1000 == 0)) {
    int BASE = C.LINUMHI / 1000 * 1000;
    bumpLine(BASE, 1000);
    C.LINUMHI = BASE;
  }
  C.LINUMLO = 0;
  return true;
}

}  // namespace

int READLNSTRG(Compiler&, TextIn& F, ALINEBUFF& L) {
  // At most LINEMAX - 1 characters; the rest of a longer line is skipped.
  const size_t N = F.readLine(&L[1], LINEMAX - 1);
  std::memset(&L[1 + N], NUL, LINEMAX - N);
  return static_cast<int>(N);
}

void RESETEXT(Compiler& C, TextIn& F, const FNTYP& S) { RESETEXT(C, F, S, S); }

void RESETEXT(Compiler&, TextIn& F, const FNTYP& S, const FNTYP& AS) {
  std::string NAME = firstWord(S);
  // The upper-cased name is rarely the one a file here has.
  if (deviceOf(NAME) == Device::none && !exists(NAME)) {
    std::string WRITTEN = firstWord(AS);
    if (exists(WRITTEN)) NAME = WRITTEN;
  }
  openInclude(F, NAME);
}

void GETLINE(Compiler& C) {
  int LINESIZE = 0;
  for (;;) {
    for (;;) {
      if (C.INCLEVEL <= 0) {
        if (C.PASCTEXT.eof()) INPUTEOF(C);
        LINESIZE = READLNSTRG(C, C.PASCTEXT, C.INPUTBUFF);
        break;
      }
      TextIn& F = C.INCLEVEL == 1 ? C.INCLTEXT : C.INCL2TXT;
      if (F.eof()) {
        F.close();
        C.INCLEVEL--;
        continue;
      }
      LINESIZE = READLNSTRG(C, F, C.INPUTBUFF);
      break;
    }
    NUMCHECK(C, LINESIZE);
    C.EOL = false;
    C.CHCNT = 0;
    C.LINELEN = C.OPTIONSTATE.LINEWIDTH;
    if (C.NUMBERED) {
      LINESIZE -= NUMLGH;
      std::memmove(&C.INPUTBUFF[1], &C.INPUTBUFF[1 + NUMLGH], static_cast<size_t>(LINESIZE));
    }
    if (LINESIZE < C.LINELEN) C.LINELEN = LINESIZE;
    if (C.LINELEN < 0) C.LINELEN = 0;
    if (C.ISON(LOPT)) SOURCEOUT(C, C.PASCLIST, LINESIZE);
    if (C.ECHOOUT) {
      C.PRR.put(';');
      SOURCEOUT(C, C.PRR, LINESIZE);
    }
    if (C.INPUTBUFF[1] == '$' && CHKINCLUDE(C)) continue;
    break;
  }
  if (C.INPUTBUFF[1] == INDCHARORD) {
    int LIM = C.OPTIONSTATE.LINEWIDTH - static_cast<unsigned char>(C.INPUTBUFF[2]) + 34;
    if (LIM < C.LINELEN) C.LINELEN = LIM;
    C.CHCNT = 2;
  }
}

void nextChAtEol(Compiler& C) {
  if (C.EOL) {
    if (C.ERRINX > 0) ENDOFLINE(C);
    GETLINE(C);
  }
  if (C.CHCNT < C.LINELEN) {
    C.CHCNT++;
    C.CH = C.INPUTBUFF[C.CHCNT];
  } else {
    C.EOL = true;
    C.CH = ' ';
  }
}
