// Files and text I/O of the P-machine: the open-file table and the hooks
// the core calls.  Owned by the files and text routines (rt_text.cpp,
// rt_files.cpp, rt_file*.cpp); the core only calls the hooks below.
#pragma once

#include <cstdint>

struct Machine;

// Host-side state of the program's files (filled in by the files family).
struct FileTable {
};

// At program start, after the memory is reset: set up INPUT (at
// INPUTFILE, lazy reading on m.stdIn) and OUTPUT (at OUTPUTFILE, writing on
// m.stdOut) and whatever the table needs.
void filesStart(Machine& m);
// Before an error report or at the end: make all output written so far
// visible (every open output file and the standard output).
void filesFlush(Machine& m);
// At the end of the run, normal or not: close every file (a text file being
// written gets its final line end), delete anonymous temporaries.
void filesCloseAll(Machine& m);
// The EOF instruction: eof of the file at address f (the lazy buffer is
// filled first).
bool fileEof(Machine& m, uint16_t f);
// The FPT instruction: the file's buffer variable f^ is made valid (filled
// first for an input file whose buffer is pending); 102 if never set up.
void fileBuffer(Machine& m, uint16_t f);
