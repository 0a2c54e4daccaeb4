// Fuzz target: the bytes are a whole Pascal source, compiled in process
// with listing and code file in the scratch directory.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/common.h"

#ifndef BRIXOLT_EF
#define BRIXOLT_EF "ef"
#endif

namespace {

// Include files the source may name, so that include paths are exercised.
void prepare() {
  static bool done = false;
  if (done) return;
  done = true;
  fuzzrun::scratch();
  // The I option names files in upper case, the $INCLUDE line as written.
  for (const char* N : {"a.inc", "A.INC"}) {
    if (FILE* F = std::fopen(N, "wb")) {
      std::fputs("const inca = 1;\n", F);
      std::fclose(F);
    }
  }
  for (const char* N : {"b.inc", "B.INC"}) {
    if (FILE* F = std::fopen(N, "wb")) {
      std::fputs("(*$I'a.inc'*)\nvar incb: integer;\n", F);
      std::fclose(F);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  prepare();
  if (FILE* F = std::fopen("src.pas", "wb")) {
    if (size) std::fwrite(data, 1, size, F);
    std::fclose(F);
  } else {
    std::abort();
  }
  fuzzrun::compile({"src.pas", "src.LST", "src.TIC", BRIXOLT_EF});
  return 0;
}
