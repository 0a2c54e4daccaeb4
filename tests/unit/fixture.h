// A compiler set up in process the way the driver sets up a run, reading
// its source from memory and writing listing, code file and console to
// memory.  Shared by the unit tests.
//
//   TestCompiler T("program p; begin end.");
//   INSYMBOL(T.C);            // the first symbol, as the driver reads it
//   T.listing(), T.code(), T.console()
//
// With predeclared = true, levels 0 and 1 are opened and the predeclared
// identifiers entered, as before the program heading is parsed.
#pragma once

#include <string>

// GoogleTest's FAIL() macro would hide the compiler's FAIL(code).
#pragma push_macro("FAIL")
#undef FAIL
#include "driver/driver.h"
#include "parser/parser.h"
#include "pcode/pcode.h"
#include "source/source.h"
#include "symbols/symbols.h"
#pragma pop_macro("FAIL")

struct TestCompiler {
  Compiler C;
  TextOut CONSOLE;
  TextIn KEYBOARD;

  explicit TestCompiler(const std::string& source, bool predeclared = false) {
    CONSOLE.rewriteMemory();
    KEYBOARD.openMemory("");
    C.CONSOLEOUT = &CONSOLE;
    C.CONSOLEIN = &KEYBOARD;
    C.EXEPATH = "brixolt";
    C.PASCTEXT.openMemory(source);
    C.PRR.rewriteMemory();
    C.PASCLIST.rewriteMemory();
    // The message file stays unnamed: it cannot be opened, so diagnostics
    // are listed by number only (setMessages names one).

    // Initialisation in the driver's order.  A part that is not there yet
    // (its placeholder fails) is replaced by the scanner's own set-up.
    try {
      INITSCALARS(C);
    } catch (const RunFailure&) {
      C.BLANKID.fill(' ');
      C.BLANKNAME.fill(' ');
      C.CH = ' ';
      INITOPTIONS(C);
    }
    try {
      INITSETS(C);
    } catch (const RunFailure&) {
    }
    try {
      INITTABLES(C);
    } catch (const RunFailure&) {
      RESWORDS(C);
      SYMBOLS(C);
      RATORS(C);
      CHARTYPES(C);
    }

    if (predeclared) {
      C.LEVEL = 0;
      C.TOP = 0;
      C.DISPLAY[0] = DISPREC{};
      ENTERSTDTYPES(C);
      ENTSTDNAMES(C);
      ENTERUNDECL(C);
      C.TOP = 1;
      C.LEVEL = 1;
      C.DISPLAY[1] = DISPREC{};
    }
    C.MAINNAME = ALPHA::of("MAINPROG");
    C.EOL = true;
    C.ERRINX = 0;
  }

  // Messages come from this file from now on.
  void setMessages(const std::string& path) { C.EF.assign(path, false); }

  std::string listing() { C.PASCLIST.flush(); return C.PASCLIST.text(); }
  std::string code() { C.PRR.flush(); return C.PRR.text(); }
  std::string console() { CONSOLE.flush(); return CONSOLE.text(); }

  // Runs f; tells how the run ended: -1 when f returned, else the exit
  // status of a TERMINATE or the code of a failure of the compiler.
  template <class F>
  int run(F f) {
    try {
      f();
    } catch (const Halt& h) {
      return h.status;
    } catch (const RunFailure& r) {
      return r.code;
    }
    return -1;
  }
};
