// The context of one run: the state of every area of the compiler, each in
// a struct of its own named for the area whose rules its fields follow.
// `Compiler` combines them, so a use site writes C.NAME whatever the area.
// INITSCALARS sets the start values of all of them.
#pragma once

#include <array>
#include <new>
#include <string>
#include <vector>

#include "base/failures.h"
#include "base/runcontrol.h"
#include "base/textio.h"
#include "symbols/heap.h"
#include "symbols/records.h"

struct BlockCtx;  // the parser's block being compiled

// The run itself (driver/): the command line, the console, the exit word
// (JCW, PARMVALUE of RunControl).
struct RunState : RunControl {
  std::vector<std::string> ARGS;  // parameters 1..N
  std::string EXEPATH;            // path of the running compiler
  TextIn* CONSOLEIN = nullptr;    // standard input
  TextOut* CONSOLEOUT = nullptr;  // standard output (OUTPUT)
  bool SIGNALERROR = true;        // errors and warnings set the exit status
};

// The source reader (source/reader.cpp): the current line and character.
struct ReaderState {
  char CH = ' ';
  int CHCNT = 0;
  bool EOL = true;
  bool NUMBERED = false;
  int LINELEN = 0;
  int LINUMHI = 0, LINUMLO = 0;
  ALINEBUFF INPUTBUFF{};
  int INCLEVEL = 0;
  TextIn PASCTEXT, INCLTEXT, INCL2TXT;
};

// The listing and the diagnostics of the current line (source/listing.cpp;
// ERROR and WARNING below record into it).
struct ListingState {
  TextOut PASCLIST;
  TextIn EF;
  int ERRINX = 0;
  std::array<ERRREC, 11> ERRLIST{};  // 1..10
  int TOTALERR = 0;
  int WARNCOUNT = 0;
  int ERRORMAX = MAXERRORS;
  int STLEVEL = 0;
  bool DP = true;
};

// The scanner (source/scanner.cpp): the symbol last read and its tables.
struct ScannerState {
  SYMBOL SY = IDENT;
  OPERATOR OP = NOOP;
  VALU VAL;
  int LGTH = 0;
  ALPHA ID;
  bool OWISEID = false;
  std::array<CHTP, 128> CHARTP{};
  std::array<LONGID, MAXHASH + 1> RWD{};
  std::array<SYMBOL, MAXHASH + 1> RSY{};
  std::array<OPERATOR, MAXHASH + 1> ROP{};
  std::array<int, 128> HASHCHAR{};
  std::array<SYMBOL, 128> SSY{};
  std::array<OPERATOR, 128> SOP{};
  int MXINT10 = 3276;
  int LOWCVT = -32;
  ALPHA FWDID, EXTERNID, INTRINID;  // directive words, set with the reserved words
};

// The option comments (source/options.cpp).
struct OptionState {
  OPTSTATE OPTIONSTATE;
  OPTSTATE PREVOPTIONS;
  SET128 STDSTDPROC;
  bool SEGOK = true;
  bool ECHOOUT = false;
  bool ISON(OPTION o) const { return OPTIONSTATE.ISON[o]; }
};

// The code writer (pcode/): the code file, counters, instruction tables.
struct CodeState {
  TextOut PRR;
  int IC = 0;
  bool ICFULL = false;  // this body's code passed 16 bits (reported once)
  int PROGSZHI = 0, PROGSZLO = 0;
  int LINUMPUT = 0;
  int LASTLINUMOUT = 0;
  bool CODEON = true;
  int INTLABEL = 0;
  std::array<MNEM, PCODECOUNT> MN{};
  std::array<int, PCODECOUNT> CDX{};
  std::array<MNEM, STDPROCCOUNT> SNA{};
  std::array<int, STDPROCCOUNT> PDX{};
};

// Symbols and display (symbols/): scopes, predeclared entries, target
// layout, and the heaps that hold the records.
struct SymbolState {
  int LEVEL = 0;
  int TOP = 0;
  int DISX = 0;
  std::array<DISPREC, DISPLIMIT + 1> DISPLAY{};
  bool PRTERR = true;

  STP INTPTR = nullptr, REALPTR = nullptr, CHARPTR = nullptr, BOOLPTR = nullptr,
      NILPTR = nullptr, TEXTPTR = nullptr, PARMPTR = nullptr;
  CTP INPTR = nullptr, OUTPTR = nullptr;
  CTP UNDEFPTR = nullptr;
  CTP UTYPPTR = nullptr, UCSTPTR = nullptr, UVARPTR = nullptr, UFLDPTR = nullptr,
      UPRCPTR = nullptr, UFCTPTR = nullptr;
  CTP FWPTR = nullptr;
  STRPT STRHEAD = nullptr;
  EXTFILEP FEXTFILEP = nullptr;
  ALPHA MAINNAME;
  LONGID BLANKID;
  ALPHA BLANKNAME;

  // Target sizes and alignments.
  int CHARSIZE = 0, BOOLSIZE = 0, INTSIZE = 0, REALSIZE = 0, PTRSIZE = 0, SETSIZE = 0,
      FILECBSIZE = 0, TEXTBUFSIZE = 0, STACKELSIZE = 0, PARMSIZE = 0, SMSIZE = 0,
      LCAFTERMARKSTACK = 0, INTAL = 0, REALAL = 0, CHARAL = 0, BOOLAL = 0, ADRAL = 0,
      SETAL = 0, FILEAL = 0, PARMAL = 0, RECAL = 0, IOBUFFSIZE = 0;
  bool BYTEMACHINE = true;
  bool STACKDOWN = true;

  // Records of the run, released per routine block.
  Heap HEAP;
  // String-table chunks added by the scanner beyond a block's first one.
  // Never released: a routine's release must not cut a chunk out of the
  // enclosing block's chain, which the look-ahead after the routine's end
  // can extend.
  Heap STRHEAP;
  int NEXTSERIAL = 0;
};

// The parser (parser/): the operand, the location counter, the start sets.
struct ParserState {
  ATTR GATTR;
  int LC = 0;
  SETOFSYS CONSTBEGSYS, SIMPTYPEBEGSYS, TYPEBEGSYS, BLOCKBEGSYS, SELECTSYS, FACBEGSYS,
      STATBEGSYS, TYPEDELS;
  // Parser recursion depth (bounded, see MAXRECURSION).
  int DEPTH = 0;
  // The innermost block being compiled.
  BlockCtx* BLK = nullptr;
};

struct Compiler : RunState,
                  ReaderState,
                  ListingState,
                  ScannerState,
                  OptionState,
                  CodeState,
                  SymbolState,
                  ParserState {
  Compiler();
  ~Compiler();
  Compiler(const Compiler&) = delete;
  Compiler& operator=(const Compiler&) = delete;
};

// A cleared record of type T on the run's heap.
template <class T>
T* newRec(Compiler& C) {
  void* p = C.HEAP.allocate(sizeof(T));
  T* r = new (p) T{};
  if constexpr (requires { r->SERIAL; }) r->SERIAL = ++C.NEXTSERIAL;
  return r;
}

// Counts one level of parser recursion; beyond MAXRECURSION the run ends
// with a stack-overflow failure instead of overflowing the native stack.
struct DepthGuard {
  Compiler& C;
  explicit DepthGuard(Compiler& c) : C(c) {
    if (++C.DEPTH > MAXRECURSION) FAIL(FAIL_STACK_OVERFLOW);
  }
  ~DepthGuard() { C.DEPTH--; }
};

// Records a diagnostic at the current column for the listing to print at
// the line's end; every layer reports through these.
void ERROR(Compiler& C, ERRINDEX FERRNR);
void WARNING(Compiler& C, ERRINDEX FERRNR);

// The next code label number (the code writer's and the predeclared
// routines' labels come from one counter).
void GENLABEL(Compiler& C, int& NXTLAB);

// The options at the start of a run.
void INITOPTIONS(Compiler& C);
