// What the file and text routines share: the control block's fields,
// finding a file's table entry, opening and closing, and the text file's
// character model (f^, line ends, lazy input).
#pragma once

#include <cstdint>
#include <string>

#include "base/failures.h"
#include "machine/files.h"
#include "machine/machine.h"
#include "machine/numbertext.h"

// Control block fields (files.h shows the layout).
namespace fcb {
constexpr uint16_t MAGIC = 0x4246;
constexpr uint16_t HANDLE = 2, MODE = 4, KIND = 5, STATE = 6, STATUS = 7, CSIZE = 8, BSIZE = 10,
                   FILENO = 12, NAME = 24;
constexpr uint16_t NAMESIZE = 28;
constexpr uint8_t STANDARD = 32;  // state bit of INPUT and OUTPUT
constexpr uint8_t KIND_TEXT = 8, KIND_CHARARRAY = 16;
constexpr uint8_t CLOSED = 0, INPUT = 1, OUTPUT = 2, UPDATE = 3, APPEND = 4;
}  // namespace fcb

inline uint16_t get16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline void put16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}

inline bool isText(const FileEntry& e) { return (e.kind & fcb::KIND_TEXT) != 0; }
inline bool isCharArray(const FileEntry& e) { return !isText(e) && (e.kind & fcb::KIND_CHARARRAY) != 0; }
inline bool readable(const FileEntry& e) { return e.mode == fcb::INPUT || e.mode == fcb::UPDATE; }
inline bool writable(const FileEntry& e) { return e.mode >= fcb::OUTPUT; }

// How a routine may meet a control block that was never set up.
enum class Meet {
  TEXT,   // set it up as an anonymous text file (files in arrays, records)
  TYPED,  // 102: the component size is not known without FILEINIT
};

// The entry of the file variable at f.  A copied or stale control block
// gets a fresh, closed entry of its own.
FileEntry& fileAt(Machine& m, uint16_t f, Meet meet);
// The entry if f's control block is set up and owns one, else nullptr.
FileEntry* ownedEntry(Machine& m, uint16_t f);

// FILEINIT: a closed file with these properties, bound as its file number
// and name say; whatever f owned before is closed first.
FileEntry& initFile(Machine& m, uint16_t f, uint16_t fileNo, uint16_t csize, uint16_t bsize,
                    uint8_t kind, const uint8_t* name8);

// Opens e for `mode`; a name given to the routine (nullptr: none) rebinds it.
void openFile(Machine& m, FileEntry& e, uint8_t mode, const std::string* name);
// Flushes and closes (a text file being written gets its last line end).
void closeFile(Machine& m, FileEntry& e);
// The file name a routine was given, read up to a NUL or blank.
std::string nameAt(Machine& m, uint16_t a);
// Binds e to the file a name stands for: the console for CON, the null
// device for NUL (deviceOf, base/textio.h), else the host file.
void bindName(FileEntry& e, const std::string& name);
// Whether the host file `path` exists (the devices do).
bool hostFileExists(const std::string& path);
// What a name given by the program means on the host is hostPath's
// (base/textio.h); isConsoleName there tells the console.
// Under Options::localFilesOnly, error 5 for a host name outside the
// current directory; /dev/null and /dev/full may be opened, never renamed
// or deleted.
void checkLocal(Machine& m, const std::string& path, bool opening);
// Writes e's mode into its control block.
void syncMode(Machine& m, FileEntry& e);

// Mode checks: 103 for a closed file, 104 / 105 for the wrong direction.
void needInput(const FileEntry& e);
void needOutput(const FileEntry& e);

// A failed I/O operation on the file at f: stops the run, or under -i
// records the code as f's STATUS.
void ioFailed(Machine& m, uint16_t f, int code, const std::string& detail);
// Runs an operation on the file at f, routing its I/O failures to ioFailed.
template <class Body>
void guarded(Machine& m, uint16_t f, Body body) {
  try {
    body();
  } catch (const IoError& e) {
    ioFailed(m, f, e.code, e.detail);
  } catch (const RunFailure& e) {  // from the standard streams
    ioFailed(m, f, e.code, e.code == FAIL_DISK_WRITE ? "standard output" : "standard input");
  }
}

// ---- text input: f^ is read lazily, when something looks at it
void fillText(Machine& m, FileEntry& e);
// get(f): past f^; 100 at the end of the file.
void advanceText(Machine& m, FileEntry& e);
// The scanners' view of a text file being read.
struct TextScan {
  Machine& m;
  FileEntry& e;
  int peek() {
    fillText(m, e);
    return e.look == FileEntry::CHAR ? e.cur : e.look == FileEntry::EOLN ? SCAN_EOLN : SCAN_EOF;
  }
  void advance() { advanceText(m, e); }
};

// ---- text output
void textWrite(Machine& m, FileEntry& e, const uint8_t* p, size_t n);
inline void textWrite(Machine& m, FileEntry& e, const std::string& s) {
  textWrite(m, e, reinterpret_cast<const uint8_t*>(s.data()), s.size());
}
void textBlanks(Machine& m, FileEntry& e, int64_t n);
void textLineEnd(Machine& m, FileEntry& e);
// Makes e's output visible (the console's as well).
void flushFile(Machine& m, FileEntry& e);

// ---- components of files of char arrays are lines; others are raw bytes
// Reads the next line into dst (csize bytes); false at the end of the file.
bool readLineComponent(Machine& m, FileEntry& e, uint8_t* dst);
void writeComponent(Machine& m, FileEntry& e, const uint8_t* src);
