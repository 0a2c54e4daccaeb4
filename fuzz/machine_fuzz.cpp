// Fuzz target of the P-machine: the bytes are a code file, assembled and run
// in process with a step limit, its standard streams in memory, in the
// scratch directory (so that files it creates go nowhere else).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz/common.h"
#include "machine/loader.h"
#include "machine/machine.h"

namespace {

// Enough for most corpus programs to finish; a fuzzed loop ends with 48,
// soon enough even when each turn opens and closes a file (about a
// millisecond each under the sanitizers, so 5,000 turns neared the
// fuzzer's time limit on a busy machine).
constexpr long STEPS = 1000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzrun::scratch();
  auto m = std::make_unique<Machine>();
  m->stdIn.openMemory("12 -7 3.5\nabc def\n\nlast\n");
  m->stdOut.rewriteMemory();
  m->stdErr.rewriteMemory();
  m->opt.stepLimit = STEPS;
  m->opt.sleeps = false;  // DELAY and PAUSE would pass for hangs
  m->opt.localFilesOnly = true;  // files in the scratch directory only
  try {
    assemble({CodeFile{"fuzz.TIC", std::string(reinterpret_cast<const char*>(data), size)}}, m->prog);
  } catch (const LoadError&) {
    return 0;
  }
  runProgram(*m);
  m.reset();
  fuzzrun::tidy({});
  return 0;
}
