// The assembler: reads code files and builds the decoded program.
#pragma once

#include <string>
#include <vector>

#include "machine/program.h"

// A code file that cannot be loaded: reported as "brixrun: FILE:LINE: text"
// (line 0: no line part) with status 11, or the given status (2 for a
// missing file).
struct LoadError {
  std::string file;
  long line;
  std::string text;
  int status = 11;
};

struct CodeFile {
  std::string name;   // for messages
  std::string bytes;  // the whole file
};

// Assemble the units (the first one given need not be the main one) into
// prog.  Throws LoadError.  Warnings go into prog.warnings.
void assemble(const std::vector<CodeFile>& files, Program& prog);

// "brixrun: FILE:LINE: text" (no line part for line 0).
std::string loadErrorMessage(const LoadError& e);

// Read a code file from disk; throws LoadError (status 2) if it cannot be read.
CodeFile readCodeFile(const std::string& path);
