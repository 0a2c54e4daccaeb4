// Files and text I/O of the P-machine: the open-file table and the hooks
// the core calls.  Owned by the files and text routines (rt_text.cpp,
// rt_files.cpp, rt_file*.cpp); the core only calls the hooks below.
//
// A file variable in memory starts with a 52-byte control block (FCB):
//   0  magic 0x4246 once set up      12 file number (program parameter)
//   2  handle: index into the table  14 reserved
//   4  mode (0 closed, 1 input, 2 output, 3 update, 4 append)
//   5  kind (12 text, 16 char arrays, 0 other)
//   6  state bits (32: a standard stream)
//   7  status: code of the last failed operation (-i), 0 = none
//   8  component size                10 buffer-area size
//   24 the name, 28 bytes, blank-padded
// and its buffer variable f^ follows at offset 52.  The table on the host
// side holds everything else; it honours a handle only when the entry's
// owner is the FCB's own address, so a copied or stale FCB is harmless.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "machine/hostfile.h"

struct Machine;

// One file variable as the host sees it: where it is bound, and its state
// when open.
struct FileEntry {
  enum Bind : uint8_t { ANONYMOUS, NAMED, CONSOLE };
  enum Look : uint8_t { CHAR, EOLN, END };

  uint16_t owner = 0;  // the FCB's address; 0 = a free entry
  Bind bind = ANONYMOUS;
  std::string path;    // the host name, when NAMED
  std::string given;   // the name as the program or command line gave it
  uint8_t mode = 0;    // as in the FCB
  uint8_t kind = 0;
  uint16_t csize = 0;  // component size
  bool unprepared = false;  // set up on meeting it, not by FILEINIT
  HostFile host;       // the open host file (not used for the console)

  // The position: the number of f^'s component, from 1 (text files count
  // bytes).
  int64_t pos = 1;
  // Input: f^ not yet read from the file (lazy); what f^ is once read.
  bool pending = true;
  Look look = END;
  uint8_t cur = 0;       // f^ when look == CHAR
  uint8_t eolLength = 0; // bytes of the line end at f^ (0: supplied at the end)
  bool midLine = false;  // characters read since the last line end
  // Output: characters written since the last line end.
  uint64_t column = 0;

  bool onConsole() const { return bind == CONSOLE; }
};

// Host-side state of the program's files.
struct FileTable {
  FileTable();
  ~FileTable();
  FileTable(const FileTable&) = delete;
  FileTable& operator=(const FileTable&) = delete;

  // Entries by handle; handle 0 is never used.
  std::vector<std::unique_ptr<FileEntry>> entries;
  std::vector<uint16_t> freeHandles;
  // The handle owned by each FCB address (0: none).
  std::vector<uint16_t> byOwner;
  std::string scratch;  // number texts
  // The lowest control block on the stack that was set up on meeting it
  // (text files in local arrays and records): the compiler closes only
  // whole file variables at block exit, so RET closes these once their
  // frame is gone.  0xFFFF: none.
  uint16_t frameLow = 0xFFFF;
  // Standard output is a terminal: each line shows as soon as it ends.
  bool lineByLine = false;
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
// RET, when m.files.frameLow < sp (the stack pointer after the return):
// closes the files whose control blocks lay in the frame just left.
void filesLeaveFrame(Machine& m, uint16_t sp);
// The EOF instruction: eof of the file at address f (the lazy buffer is
// filled first).
bool fileEof(Machine& m, uint16_t f);
// The FPT instruction: the file's buffer variable f^ is made valid (filled
// first for an input file whose buffer is pending); 102 if never set up.
void fileBuffer(Machine& m, uint16_t f);
