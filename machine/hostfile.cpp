/*
 * Serves reads, writes and seeks on one descriptor from a single buffer whose role the state
 * decides: read-ahead in READING, unwritten bytes in WRITING, nothing in IDLE. The cursor, the
 * buffer's place in the file and the descriptor's own offset are tracked apart, so a seek costs no
 * lseek until bytes have to move. A change from writing to reading flushes first, and a change
 * from reading to writing drops the read-ahead. Opening returns a failure code, while failed
 * transfers are thrown as IoError through ioFail.
 */
#include "machine/hostfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "base/failures.h"
#include "base/textio.h"
#include "machine/interp.h"

namespace {
constexpr int SEEK_FAILURE = 156;  // "Disk seek error"
}  // namespace

void ioFail(int code, std::string detail) { throw IoError{code, std::move(detail)}; }

HostFile::~HostFile() { closeQuietly(); }

int HostFile::finishOpen(int fd) {
  fd_ = fd;
  if (!buf_) buf_.reset(new uint8_t[CAP]);
  state_ = IDLE;
  cur_ = bufOff_ = fdOff_ = 0;
  len_ = 0;
  return 0;
}

int HostFile::open(const std::string& path, Access access) {
  closeQuietly();
  // Indexed by Access, so the order has to match the enum: READ, WRITE, UPDATE, APPEND.
  static const int FLAGS[] = {O_RDONLY, O_WRONLY | O_CREAT | O_TRUNC, O_RDWR, O_WRONLY | O_CREAT};
  bool creating = access == WRITE || access == APPEND;
  int fd = ::open(path.c_str(), FLAGS[access] | O_CLOEXEC, 0666);
  if (fd < 0) return openFailureCode(path, errno, creating);
  struct stat st;
  // Opening a directory with O_RDONLY succeeds, so it has to be turned away here.
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    return FAIL_ACCESS_DENIED;
  }
  finishOpen(fd);
  name = path;
  if (access == APPEND) {
    off_t end = ::lseek(fd, 0, SEEK_END);
    // Where lseek fails, as on a pipe, the offsets stay 0.
    if (end > 0) cur_ = bufOff_ = fdOff_ = end;
  }
  return 0;
}

int HostFile::openTemporary() {
  closeQuietly();
  const char* dir = std::getenv("TMPDIR");
  std::string base = dir && *dir ? dir : "/tmp";
  int fd = ::open(base.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0) {
    // Not every file system has unnamed files: a named one, gone at once.
    std::string pattern = base + "/brixrunXXXXXX";
    fd = ::mkstemp(pattern.data());
    if (fd < 0) return FAILCODEOFERRNO(errno, true);
    ::unlink(pattern.c_str());
  }
  finishOpen(fd);
  name = "temporary file";
  return 0;
}

ssize_t HostFile::readSome(uint8_t* dst, size_t n) {
  for (;;) {
    // A file without end (a device, a pipe) must not outlast a Ctrl-C.
    if (interruptRequested) FAIL(FAIL_ABORTED);
    ssize_t r = ::read(fd_, dst, n);
    if (r >= 0) {
      fdOff_ += r;
      return r;
    }
    if (errno == EINTR) continue;
    int code = FAILCODEOFERRNO(errno, false);
    ioFail(code == FAIL_ACCESS_DENIED ? code : FAIL_DISK_READ, name);
  }
}

void HostFile::fdTo(int64_t off) {
  // Sequential transfers never get past this test, which lets pipes work although they cannot
  // seek.
  if (fdOff_ == off) return;
  if (::lseek(fd_, off_t(off), SEEK_SET) < 0) ioFail(SEEK_FAILURE, name);
  fdOff_ = off;
}

int HostFile::peekFilling(size_t k) {
  if (fd_ < 0) return -1;
  if (state_ != READING) {
    flush();
    state_ = READING;
    bufOff_ = cur_;
    len_ = 0;
  }
  // Keep the unread tail at the front and read behind it.
  size_t keep = size_t(bufOff_ + int64_t(len_) - cur_);
  // With the cursor on the last byte of a full buffer, peek(1) moves that one byte to the front
  // and reads the next behind it.
  if (keep) std::memmove(buf_.get(), buf_.get() + (cur_ - bufOff_), keep);
  bufOff_ = cur_;
  len_ = keep;
  // A read may return fewer bytes than asked, so this repeats until byte k is there or the file
  // ends.
  while (len_ <= k) {
    fdTo(bufOff_ + int64_t(len_));
    ssize_t r = readSome(buf_.get() + len_, CAP - len_);
    if (r == 0) break;
    len_ += size_t(r);
  }
  return len_ > k ? buf_[k] : -1;
}

size_t HostFile::read(uint8_t* dst, size_t n) {
  if (fd_ < 0) return 0;
  if (state_ != READING) {
    flush();
    state_ = READING;
    bufOff_ = cur_;
    len_ = 0;
  }
  size_t got = 0;
  while (got < n) {
    int64_t avail = bufOff_ + int64_t(len_) - cur_;
    if (avail > 0) {
      size_t take = size_t(avail) < n - got ? size_t(avail) : n - got;
      std::memcpy(dst + got, buf_.get() + (cur_ - bufOff_), take);
      cur_ += int64_t(take);
      got += take;
      continue;
    }
    fdTo(cur_);
    ssize_t r;
    if (n - got >= CAP) {  // large components bypass the buffer
      r = readSome(dst + got, n - got);
      got += size_t(r);
      cur_ += r;
      bufOff_ = cur_;
      len_ = 0;
    } else {
      bufOff_ = cur_;
      r = readSome(buf_.get(), CAP);
      len_ = size_t(r);
    }
    if (r == 0) break;
  }
  return got;
}

void HostFile::toWriting() {
  if (state_ == WRITING) return;
  // The read-ahead is dropped; the descriptor may stand beyond the cursor now, which flush puts
  // right through fdTo.
  state_ = WRITING;
  bufOff_ = cur_;
  len_ = 0;
}

void HostFile::writeSlow(const uint8_t* src, size_t n) {
  if (fd_ < 0) return;
  toWriting();
  while (n > 0) {
    if (len_ == CAP) flush();
    size_t take = CAP - len_ < n ? CAP - len_ : n;
    std::memcpy(buf_.get() + len_, src, take);
    len_ += take;
    cur_ += int64_t(take);
    src += take;
    n -= take;
  }
}

void HostFile::flush() {
  if (state_ != WRITING || len_ == 0) return;
  fdTo(bufOff_);
  const uint8_t* p = buf_.get();
  size_t n = len_;
  while (n > 0) {
    ssize_t w = ::write(fd_, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      int err = w < 0 ? errno : ENOSPC;
      // What could not be written is dropped, so it is reported once.
      fdOff_ = -1;
      // The cursor keeps counting the dropped bytes, and the unknown descriptor offset forces a
      // seek before the next transfer.
      bufOff_ = cur_;
      len_ = 0;
      ioFail(FAILCODEOFERRNO(err, true), name);
    }
    p += w;
    n -= size_t(w);
    fdOff_ += w;
  }
  bufOff_ += int64_t(len_);
  len_ = 0;
}

void HostFile::seek(int64_t off) {
  if (state_ == WRITING) flush();
  // A target inside the read-ahead, its end included, moves just the cursor and keeps the buffer.
  if (state_ == READING && off >= bufOff_ && off <= bufOff_ + int64_t(len_)) {
    cur_ = off;
    return;
  }
  state_ = IDLE;
  cur_ = bufOff_ = off;
  len_ = 0;
}

void HostFile::seekEnd() {
  if (fd_ < 0) return;
  flush();
  struct stat st;
  seek(fstat(fd_, &st) == 0 ? int64_t(st.st_size) : cur_);
}

int HostFile::byteAt(int64_t off) {
  if (fd_ < 0 || off < 0) return -1;
  if (state_ == READING && off >= bufOff_ && off < bufOff_ + int64_t(len_)) return buf_[off - bufOff_];
  flush();
  uint8_t b;
  // pread leaves the descriptor's offset alone, so fdOff_ stays true.
  return ::pread(fd_, &b, 1, off_t(off)) == 1 ? b : -1;
}

void HostFile::truncate() {
  if (fd_ < 0) return;
  // Unwritten bytes are discarded, not flushed, since the file is about to be emptied anyway.
  state_ = IDLE;
  len_ = 0;
  cur_ = bufOff_ = 0;
  if (::ftruncate(fd_, 0) < 0) ioFail(FAILCODEOFERRNO(errno, true), name);
}

void HostFile::close() {
  if (fd_ < 0) return;
  IoError failed{0, {}};
  try {
    flush();
  } catch (const IoError& e) {
    failed = e;
  }
  // The flush failure wins over one from closing, as it came first.
  if (::close(fd_) != 0 && errno != EINTR && failed.code == 0) failed = IoError{FAIL_DISK_WRITE, name};
  fd_ = -1;
  state_ = IDLE;
  len_ = 0;
  buf_.reset();  // closed entries stay in the table; their buffers need not
  if (failed.code) throw failed;
}

// Drops unwritten bytes without a report, so a caller who needs them on disk has to use close().
void HostFile::closeQuietly() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  state_ = IDLE;
  len_ = 0;
  buf_.reset();
}
