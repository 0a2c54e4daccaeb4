#include "machine/loader.h"

void assemble(const std::vector<CodeFile>& files, Program& prog) {
  (void)prog;
  throw LoadError{files.empty() ? "" : files[0].name, 0, "the assembler is not written yet"};
}

CodeFile readCodeFile(const std::string& path) {
  throw LoadError{path, 0, "File not found", 2};
}
