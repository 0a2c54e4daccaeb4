// Fuzz target: the bytes are a command line, one argument a line; after a
// NUL byte comes what the keyboard (standard input) holds.  The scratch
// directory holds a few sources, so that names can find files.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/textio.h"
#include "fuzz/common.h"

#ifndef BRIXOLT_EF
#define BRIXOLT_EF "ef"
#endif

namespace {

const char* const PROGRAM = "program p(output);\nvar i: integer;\nbegin\n  i := 1;\n  writeln(i)\nend.\n";

const std::vector<std::string>& keep() {
  static const std::vector<std::string> K = {"p.pas", "P.PAS", "q.pas", "noext", "a.inc", "ef"};
  return K;
}

void writefile(const char* name, const std::string& text) {
  FILE* F = std::fopen(name, "wb");
  if (!F) std::abort();
  std::fwrite(text.data(), 1, text.size(), F);
  std::fclose(F);
}

// Written afresh for every input: a run may have overwritten any of them.
void prepare() {
  static const std::string EF = [] {
    std::string T;
    if (FILE* F = std::fopen(BRIXOLT_EF, "rb")) {
      char B[4096];
      size_t N;
      while ((N = std::fread(B, 1, sizeof B, F)) > 0) T.append(B, N);
      std::fclose(F);
    }
    return T;
  }();
  fuzzrun::scratch();
  writefile("p.pas", PROGRAM);
  writefile("P.PAS", "program big; begin end.\n");
  writefile("q.pas", "program q;\n$INCLUDE a.inc\nbegin end.\n");
  writefile("noext", "program n; begin x end.\n");
  writefile("a.inc", "const c = 1;\n");
  writefile("ef", EF);
}

// Only names inside the scratch directory, and the two devices, may be
// written: anything absolute or climbing out is refused.
// "\\" counts as "/", as it does when the compiler opens a file, but only
// "/" starts an option.
bool safe(const std::string& NAME) {
  if (NAME.size() <= 2 && !NAME.empty() && NAME[0] == '/') return true;
  const std::string A = hostPath(NAME);
  if (A.find("..") != std::string::npos) return false;
  if (!A.empty() && A[0] == '/') return A == "/dev/null" || A == "/dev/full";
  return true;
}

bool isOption(const std::string& A) {
  return !A.empty() && (A[0] == '-' || (A[0] == '/' && A.size() <= 2) ||
                        (A[0] == '[' && A.back() == ']' && A.size() >= 2));
}

// /dev/full reads as an endless line of NULs: as the source or the message
// file it is an endless input, not a case for the fuzzer.
bool endless(const std::vector<std::string>& ARGS) {
  int POS = 0;
  for (size_t I = 0; I < ARGS.size() && I < 20; I++) {
    if (isOption(ARGS[I])) continue;
    POS++;
    if ((POS == 1 || POS == 4) && hostPath(ARGS[I]) == "/dev/full") return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return -1;
  prepare();
  std::string IN(reinterpret_cast<const char*>(data), size);
  std::string KEYS;
  size_t NUL = IN.find('\0');
  if (NUL != std::string::npos) {
    KEYS = IN.substr(NUL + 1);
    IN.resize(NUL);
  }
  std::vector<std::string> ARGS;
  size_t START = 0;
  while (START <= IN.size() && !IN.empty()) {
    size_t END = IN.find('\n', START);
    if (END == std::string::npos) END = IN.size();
    ARGS.push_back(IN.substr(START, END - START));
    START = END + 1;
  }
  if (ARGS.size() > 30) return -1;
  for (const auto& A : ARGS)
    if (!safe(A)) return -1;
  if (endless(ARGS)) return -1;
  fuzzrun::compile(ARGS, KEYS);
  fuzzrun::tidy(keep());
  return 0;
}
