// A host file behind one of the program's files: a descriptor with one
// buffer that serves reading, writing and repositioning in turn, so no
// byte costs a system call of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <sys/types.h>

// A failed file operation: the failure code and what to name in the report.
// The file routines turn it into a run-time error, or into the file's
// STATUS under -i.
struct IoError {
  int code;
  std::string detail;
};
[[noreturn]] void ioFail(int code, std::string detail = {});

class HostFile {
 public:
  enum Access { READ, WRITE, UPDATE, APPEND };

  HostFile() = default;
  ~HostFile();
  HostFile(const HostFile&) = delete;
  HostFile& operator=(const HostFile&) = delete;

  // Opens `path`; returns 0 or the failure code (2, 3, 4, 5...).  WRITE
  // creates or truncates, APPEND creates and starts at the end, READ and
  // UPDATE need an existing file that is not a directory.
  int open(const std::string& path, Access access);
  // An unnamed temporary for reading and writing, gone once closed.
  int openTemporary();
  bool isOpen() const { return fd_ >= 0; }

  // The byte k places after the cursor (k < 2), or -1 past the end.
  int peek(size_t k) {
    if (state_ == READING && cur_ + int64_t(k) < bufOff_ + int64_t(len_))
      return buf_[size_t(cur_ - bufOff_) + k];
    return peekFilling(k);
  }
  void skip(size_t n) { cur_ += int64_t(n); }  // over bytes seen by peek
  // Up to n bytes at the cursor; returns how many there were.
  size_t read(uint8_t* dst, size_t n);
  void write(const uint8_t* src, size_t n) {
    if (state_ == WRITING && len_ + n <= CAP) {
      if (n) std::memcpy(buf_.get() + len_, src, n);
      len_ += n;
      cur_ += int64_t(n);
      return;
    }
    writeSlow(src, n);
  }
  void flush();
  int64_t tell() const { return cur_; }
  void seek(int64_t off);
  void seekEnd();
  // The byte at `off`, or -1 past the end; the cursor stays.
  int byteAt(int64_t off);
  void truncate();  // to nothing; the cursor goes to 0
  // Flushes and closes; a failure is reported after the descriptor is gone.
  void close();
  void closeQuietly();

  std::string name;  // for reports

 private:
  enum State { IDLE, READING, WRITING };
  static constexpr size_t CAP = 16 * 1024;
  int peekFilling(size_t k);
  void writeSlow(const uint8_t* src, size_t n);
  void toWriting();
  void fdTo(int64_t off);  // the descriptor's offset, sought only if needed
  ssize_t readSome(uint8_t* dst, size_t n);
  int finishOpen(int fd);

  int fd_ = -1;
  std::unique_ptr<uint8_t[]> buf_;
  State state_ = IDLE;
  int64_t cur_ = 0;     // the cursor's file offset
  int64_t bufOff_ = 0;  // file offset of buf_[0]
  size_t len_ = 0;      // bytes in buf_: read ahead, or waiting to be written
  int64_t fdOff_ = 0;   // where the descriptor is
};
