// Shared set-up of the fuzz targets: a private scratch directory that is the
// current directory of every run, and one in-process compilation with the
// console in memory.
#pragma once

#include <string>
#include <vector>

namespace fuzzrun {

// The scratch directory (created once per process, made current).
const std::string& scratch();

// Runs runCompiler on a fresh Compiler with ARGS, the keyboard reading
// KEYS;
// aborts when the run ends through an exception that is none of the
// compiler's own (the driver maps those to failure 48).
int compile(const std::vector<std::string>& args, const std::string& keys = "\n");

// Removes every file of the scratch directory except KEEP.
void tidy(const std::vector<std::string>& keep);

}  // namespace fuzzrun
