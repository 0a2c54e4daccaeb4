// Buffered text files of the compiler: source, include, message file (in),
// listing, code file and console (out).  The name "CON" binds a file to the
// standard streams.  Failures to open or write are reported as failure
// codes (RunFailure) by the caller's choice of operation.
#pragma once

#include <csignal>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "base/failures.h"

// What a file name stands for: its base name (after the last "/", "\\" or
// ":", before its extension) in any case CON is the console, NUL the null
// device.
enum class Device { none, console, null };
Device deviceOf(std::string_view name);
inline constexpr const char nullDevice[] = "/dev/null";
bool isConsoleName(const std::string& name);
// The path handed to the system: "\\" separates directories as "/" does.
// Only opening and testing a file see it; the name as given is the one
// that is kept and printed.
std::string hostPath(std::string_view name);

// Standard streams the shell left closed get a stand-in, so that no file a
// run opens takes their place; writes to it fail (and are reported), reads
// find an empty input.
void reserveStandardStreams();

// The failure code of a failed open of `path` with errno `err`: a missing
// directory is 3, a missing file 2 when reading (3 when creating, since
// only its directory can be missing then), the rest as FAILCODEOFERRNO.
int openFailureCode(const std::string& path, int err, bool creating);

class TextIn {
 public:
  TextIn() = default;
  ~TextIn();
  TextIn(const TextIn&) = delete;
  TextIn& operator=(const TextIn&) = delete;

  // Bind to a name ("" or console=true means standard input).
  void assign(const std::string& name, bool console) { name_ = name; console_ = console; }
  const std::string& name() const { return name_; }
  bool isConsole() const { return console_; }

  // Open for reading from the start; returns 0 or the failure code.
  int open();
  // Open a named file (used for include files).
  int openNamed(const std::string& name);
  // Attach to an in-memory text (tests, fuzzing).
  void openMemory(std::string text);
  // A read that a signal interrupts while *flag is set fails with
  // FAIL_ABORTED instead of waiting on (Ctrl-C at a prompt).
  void stopOnInterrupt(const volatile std::sig_atomic_t* flag) { stop_ = flag; }
  void close();
  bool isOpen() const { return open_; }

  // Current character, not consumed; code 26 at the end of the file (a
  // byte 26 in the file also ends it).
  char FPTR() {
    if (pos_ >= len_ && !fill()) return 26;
    return buf_[pos_];
  }
  // Consume the current character.
  void GET() {
    if (pos_ >= len_ && !fill()) return;
    if (buf_[pos_] == 26) return;
    pos_++;
  }
  bool eof() { return FPTR() == 26 && atEnd(); }
  // At a line end (LF or CR LF) or at the end of the file.
  bool eoln() {
    char c = FPTR();
    if (c == '\n') return true;
    if (c == '\r') return peek2() == '\n';
    return atEnd();
  }
  // Skip to the start of the next line.
  void readln();
  // Copy the rest of the line, at most `max` characters, to `dst`, then
  // skip to the start of the next line as readln does; returns the number
  // of characters copied.  The line is found by searching the buffer, not
  // character by character.
  size_t readLine(char* dst, size_t max);
  // Bytes read ahead and not yet consumed: 0 means the next look at the
  // file may wait for the device.
  size_t buffered() const { return pos_ < len_ ? len_ - pos_ : 0; }

 private:
  bool fill();
  bool atEnd() {  // the end of the data or a byte 26
    if (pos_ >= len_ && !fill()) return true;
    return buf_[pos_] == 26;
  }
  char peek2();
  void ensureBuffer(size_t n);

  std::string name_;
  bool console_ = false;
  bool open_ = false;
  int fd_ = -1;
  bool ownsFd_ = false;
  bool memory_ = false;
  bool ended_ = false;
  const volatile std::sig_atomic_t* stop_ = nullptr;
  bool interrupted() const { return stop_ && *stop_; }
  static constexpr size_t BUFSZ = 64 * 1024;
  char* buf_ = nullptr;
  size_t cap_ = 0;
  size_t pos_ = 0, len_ = 0;
};

class TextOut {
 public:
  TextOut() = default;
  ~TextOut();
  TextOut(const TextOut&) = delete;
  TextOut& operator=(const TextOut&) = delete;

  void assign(const std::string& name, bool console) { name_ = name; console_ = console; }
  const std::string& name() const { return name_; }
  bool isConsole() const { return console_; }

  // Create (truncate) for writing; returns 0 or the failure code.
  int rewrite();
  // Collect the output in memory (tests, fuzzing); see text().
  void rewriteMemory();
  const std::string& text() const {  // everything written, buffer included
    if (memory_ && used_ > 0) {
      mem_.append(buf_.get(), used_);
      used_ = 0;
    }
    return mem_;
  }
  // Attach to an already open descriptor (the console).
  void attachFd(int fd);
  // A console-bound file opened after this writes through `out` (the
  // console's own TextOut), so that the lines of both stay in order.
  void shareConsole(TextOut* out) { via_ = out; }
  bool isOpen() const { return open_ || through_; }

  void put(char c) {
    if (!open_) {
      if (through_) through_->put(c);
      return;
    }
    buf_[used_] = c;
    if (++used_ >= LIMIT) flushBuffer();
  }
  void puts(std::string_view s) {
    // The usual case is one copy, of a length the caller often knows.
    if (open_ && used_ + s.size() < LIMIT) {
      std::memcpy(buf_.get() + used_, s.data(), s.size());
      used_ += s.size();
      return;
    }
    putsFilling(s);
  }
  // Integer right-aligned in `width` columns (minimal width when 0).
  void putInt(long v, int width = 0);
  void writeln() { put('\n'); }
  // Make everything written so far visible; a write failure ends the run
  // with failure 101.
  void flush();
  void close();

 private:
  void flushBuffer();
  void putsFilling(std::string_view s);  // puts beyond the buffer, or through
  static constexpr size_t LIMIT = 64 * 1024;
  std::string name_;
  bool console_ = false;
  bool open_ = false;
  bool memory_ = false;
  int fd_ = -1;
  bool ownsFd_ = false;
  TextOut* via_ = nullptr;      // console to write through, once opened
  TextOut* through_ = nullptr;  // set while open and writing through via_
  void claimBuffer();  // the buffer exists and is empty
  // A plain array: put and puts run for every character written.
  std::unique_ptr<char[]> buf_;
  mutable size_t used_ = 0;
  mutable std::string mem_;
};

// Text-file helpers.
bool EXISTXT(TextIn& F);
char FPTR(TextIn& F);
void GET(TextIn& F);
void PAGE(TextOut& F);
void PROMPT(TextOut& F);

// Module versions (120); with SHOW the version banner goes to F first.
namespace ERRMSGS {
int VERSION(TextOut& F, bool SHOW);
}
namespace TXTFILES {
int VERSION(TextOut& F, bool SHOW);
}
