/*
 * Runs one whole compilation in process, with keyboard and console in memory. The driver turns a
 * foreign exception into a plain status, so that status is turned back into an abort, which a
 * fuzzer records as a crash.
 */
#include "fuzz/common.h"

#include <cstdio>
#include <cstdlib>

#include "driver/driver.h"

namespace fuzzrun {

int compile(const std::vector<std::string>& args, const std::string& keys) {
  scratch();
  TextOut CONSOLE;
  TextIn KEYBOARD;
  CONSOLE.rewriteMemory();
  KEYBOARD.openMemory(keys);
  int status;
  {
    Compiler C;
    C.ARGS = args;
    C.EXEPATH = scratch() + "/brixolt";
    C.CONSOLEIN = &KEYBOARD;
    C.CONSOLEOUT = &CONSOLE;
    status = runCompiler(C);
  }
  // 48: an exception that is none of ours escaped the compiler.
  if (status == FAIL_ABORTED) {
    std::fprintf(stderr, "foreign exception escaped the compiler\n%s\n", CONSOLE.text().c_str());
    std::abort();
  }
  return status;
}

}  // namespace fuzzrun
