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

    startRun(C);
    if (predeclared) openScopes(C);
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
