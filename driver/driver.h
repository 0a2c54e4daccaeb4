// The compilation run, the command line and the failure reporter.
#pragma once

#include <string>
#include <vector>

#include "symbols/model.h"

// One whole run: banner, files, compilation, summary.  Returns the exit
// status (TERMINATE, the help exit and failures of the compiler itself all
// unwind to here).  ARGS, EXEPATH and the console streams of C must be set.
int runCompiler(Compiler& C);

// The start of a run, once its files are open: the start values and
// tables, then level 0 with the predeclared names and level 1 for the
// program.  The tests set a compiler up through the same two steps.
void startRun(Compiler& C);
void openScopes(Compiler& C);

// The process entry: binds the console to the standard streams.
int brixoltMain(int argc, char** argv);

// Run control (SETJCW, TERMINATE and GETPARM are base/runcontrol.h's).
void SUMMARY(Compiler& C, TextOut& F);
void DATESTAMP(Compiler& C, TextOut& F);
// The text DATESTAMP writes for the given date and time.
std::string formatDateStamp(int YEAR, int MONTH, int DAY, int HOUR, int MINUTE);

// Command line.
void ASSIGNFILES(Compiler& C);
// SRC split into directory part, name and extension ("." included).
void SPLIT(const std::string& SRC, std::string& BASE, std::string& FN, std::string& FEX);



