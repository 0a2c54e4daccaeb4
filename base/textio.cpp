#include "base/textio.h"

#include "base/chars.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>


// ---------------------------------------------------------------- TextIn

namespace {
// Whether the directory part of a path exists (no directory part: yes).
bool directoryExists(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return true;
  std::string dir = slash == 0 ? "/" : path.substr(0, slash);
  struct stat st;
  return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

void reserveStandardStreams() {
  for (int fd = 0; fd <= 2; fd++) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    int r = ::open(nullDevice, O_RDONLY);
    if (r >= 0 && r != fd) {
      ::dup2(r, fd);
      ::close(r);
    }
  }
}

int openFailureCode(const std::string& path, int err, bool creating) {
  if (err == ENOENT && !directoryExists(path)) return FAIL_PATH_NOT_FOUND;
  return FAILCODEOFERRNO(err, creating);
}

TextIn::~TextIn() { close(); delete[] buf_; }

int TextIn::open() {
  if (console_) {
    close();
    fd_ = 0;
    ownsFd_ = false;
    open_ = true;
    ended_ = false;
    pos_ = len_ = 0;
    ensureBuffer(BUFSZ);
    return 0;
  }
  return openNamed(name_);
}

int TextIn::openNamed(const std::string& name) {
  close();
  const std::string path = hostPath(name);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return openFailureCode(path, errno, false);
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    return FAIL_ACCESS_DENIED;
  }
  fd_ = fd;
  ownsFd_ = true;
  open_ = true;
  ended_ = false;
  pos_ = len_ = 0;
  ensureBuffer(BUFSZ);
  return 0;
}

void TextIn::openMemory(std::string text) {
  close();
  ensureBuffer(text.size());
  if (!text.empty()) std::memcpy(buf_, text.data(), text.size());
  memory_ = true;
  open_ = true;
  ended_ = true;  // nothing to read beyond the text
  pos_ = 0;
  len_ = text.size();
}

void TextIn::ensureBuffer(size_t n) {
  if (n < BUFSZ) n = BUFSZ;
  if (buf_ && cap_ >= n) return;
  delete[] buf_;
  buf_ = new char[n];
  cap_ = n;
}

void TextIn::close() {
  if (ownsFd_ && fd_ >= 0) ::close(fd_);
  fd_ = -1;
  ownsFd_ = false;
  open_ = false;
  memory_ = false;
  ended_ = true;
  pos_ = len_ = 0;
}

bool TextIn::fill() {
  if (!open_ || ended_ || memory_) return false;
  // Keep an unconsumed tail (used by peek2) at the front.
  size_t keep = len_ > pos_ ? len_ - pos_ : 0;
  if (keep) std::memmove(buf_, buf_ + pos_, keep);
  pos_ = 0;
  len_ = keep;
  for (;;) {
    if (interrupted()) FAIL(FAIL_ABORTED);  // a Ctrl-C just before the read
    ssize_t n = ::read(fd_, buf_ + len_, cap_ - len_);
    if (n < 0 && errno == EINTR) {
      if (interrupted()) FAIL(FAIL_ABORTED);
      continue;
    }
    if (n <= 0) {
      if (n < 0) FAIL(FAILCODEOFERRNO(errno, false) == FAIL_ACCESS_DENIED ? FAIL_ACCESS_DENIED : FAIL_DISK_READ);
      if (len_ == 0) ended_ = true;
      return len_ > 0;
    }
    len_ += static_cast<size_t>(n);
    return true;
  }
}

char TextIn::peek2() {
  if (pos_ + 1 >= len_) {
    if (!ended_ && !memory_) {
      // Move the current character to the front and read more behind it.
      size_t keep = len_ - pos_;
      std::memmove(buf_, buf_ + pos_, keep);
      pos_ = 0;
      len_ = keep;
      for (;;) {
        if (interrupted()) FAIL(FAIL_ABORTED);
        ssize_t n = ::read(fd_, buf_ + len_, cap_ - len_);
        if (n < 0 && errno == EINTR) {
      if (interrupted()) FAIL(FAIL_ABORTED);
      continue;
    }
        if (n < 0) FAIL(FAIL_DISK_READ);
        len_ += static_cast<size_t>(n > 0 ? n : 0);
        break;
      }
    }
    if (pos_ + 1 >= len_) return 26;
  }
  return buf_[pos_ + 1];
}

void TextIn::readln() {
  for (;;) {
    if (atEnd()) return;
    char c = buf_[pos_];
    if (c == '\n') { pos_++; return; }
    if (c == '\r' && peek2() == '\n') { pos_ += 2; return; }
    pos_++;
  }
}

size_t TextIn::readLine(char* dst, size_t max) {
  size_t n = 0;
  auto take = [&](const char* from, size_t k) {  // line text; beyond max it is dropped
    if (k > max - n) k = max - n;
    std::memcpy(dst + n, from, k);
    n += k;
  };
  for (;;) {
    if (pos_ >= len_ && !fill()) return n;  // a last line without line end
    const char* p = buf_ + pos_;
    const size_t avail = len_ - pos_;
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', avail));
    size_t k = lf ? static_cast<size_t>(lf - p) : avail;
    if (const void* z = std::memchr(p, 26, k)) {  // byte 26 ends the file, unconsumed
      k = static_cast<size_t>(static_cast<const char*>(z) - p);
      take(p, k);
      pos_ += k;
      return n;
    }
    if (lf) {
      take(p, k > 0 && p[k - 1] == '\r' ? k - 1 : k);  // LF or CR LF
      pos_ += k + 1;
      return n;
    }
    // No line end in the buffer.  A CR at its end may start a CR LF: look
    // at what follows before counting it as text.
    if (p[k - 1] == '\r') {
      take(p, k - 1);
      pos_ += k - 1;
      if (peek2() == '\n') {
        pos_ += 2;
        return n;
      }
      take(buf_ + pos_, 1);
      pos_++;
      continue;
    }
    take(p, k);
    pos_ += k;
  }
}

// ---------------------------------------------------------------- TextOut

TextOut::~TextOut() {
  // Destruction never throws; an unflushed failure is lost only when the
  // run has already ended by another failure.
  if (open_ && !memory_ && fd_ >= 0 && used_ > 0) {
    const char* p = buf_.get();
    size_t n = used_;
    while (n > 0) {
      ssize_t w = ::write(fd_, p, n);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) break;
      p += w;
      n -= static_cast<size_t>(w);
    }
  }
  if (ownsFd_ && fd_ >= 0) ::close(fd_);
}

int TextOut::rewrite() {
  if (console_ && via_) {
    open_ = false;
    through_ = via_;
    return 0;
  }
  if (console_) {
    attachFd(1);
    return 0;
  }
  int fd = ::open(hostPath(name_).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return FAILCODEOFERRNO(errno, true);
  if (ownsFd_ && fd_ >= 0) ::close(fd_);  // a second rewrite starts afresh
  fd_ = fd;
  ownsFd_ = true;
  open_ = true;
  memory_ = false;
  through_ = nullptr;
  claimBuffer();
  return 0;
}

void TextOut::rewriteMemory() {
  through_ = nullptr;
  open_ = true;
  memory_ = true;
  mem_.clear();
  claimBuffer();
}

void TextOut::attachFd(int fd) {
  fd_ = fd;
  ownsFd_ = false;
  open_ = true;
  memory_ = false;
  through_ = nullptr;
  claimBuffer();
}

void TextOut::claimBuffer() {
  if (!buf_) buf_ = std::make_unique<char[]>(LIMIT);
  used_ = 0;
}

namespace {
// "00" to "99": two digits for each division, the cost of a number.
constexpr auto digitPairs = [] {
  std::array<char, 200> T{};
  for (int i = 0; i < 100; i++) {
    T[2 * i] = static_cast<char>('0' + i / 10);
    T[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return T;
}();

// The decimal digits of u, written backwards so that they end just before
// `end`; returns where they start.
char* putDigits(char* end, unsigned long u) {
  char* p = end;
  while (u >= 100) {
    p -= 2;
    std::memcpy(p, &digitPairs[2 * (u % 100)], 2);
    u /= 100;
  }
  if (u >= 10) {
    p -= 2;
    std::memcpy(p, &digitPairs[2 * u], 2);
  } else {
    *--p = static_cast<char>('0' + u);
  }
  return p;
}
}  // namespace

// Formatted by hand: this runs for every number of the code file and the
// listing, where printf's set-up cost dominated the whole run.  The usual
// case builds the field right in the buffer: blanks first, then the digits
// from the right.
void TextOut::putInt(long v, int width) {
  const unsigned long u = v < 0 ? 0UL - static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
  long n = v < 0 ? 2 : 1;  // sign and digits
  for (unsigned long t = u; t >= 10; t /= 10) n++;
  const long w = width < 0 ? -static_cast<long>(width) : width;
  const long field = n < w ? w : n;
  constexpr long SMALL = 24;  // any number, in all the fields the compiler uses
  if (open_ && field <= SMALL && used_ + SMALL < LIMIT) {
    char* start = buf_.get() + used_;
    std::memset(start, ' ', SMALL);  // what lies beyond the field is not yet written
    // "%-*ld" puts the padding behind the number.
    char* p = putDigits(width < 0 ? start + n : start + field, u);
    if (v < 0) p[-1] = '-';
    used_ += static_cast<size_t>(field);
    return;
  }
  // Near the end of the buffer, through the console, or a very wide field.
  char tmp[SMALL];
  char* end = tmp + sizeof tmp;
  char* p = putDigits(end, u);
  if (v < 0) *--p = '-';
  for (long k = n; k < width; k++) put(' ');
  puts(std::string_view(p, static_cast<size_t>(n)));
  for (long k = n; k < -static_cast<long>(width); k++) put(' ');
}

void TextOut::putsFilling(std::string_view s) {
  if (!open_) {
    if (through_) through_->puts(s);
    return;
  }
  // Whole buffers go out as they fill; what is left waits.
  while (used_ + s.size() >= LIMIT) {
    const size_t n = LIMIT - used_;
    std::memcpy(buf_.get() + used_, s.data(), n);
    used_ = LIMIT;
    s.remove_prefix(n);
    flushBuffer();
  }
  std::memcpy(buf_.get() + used_, s.data(), s.size());
  used_ += s.size();
}

void TextOut::flushBuffer() {
  if (memory_) {
    mem_.append(buf_.get(), used_);
    used_ = 0;
    return;
  }
  const char* p = buf_.get();
  size_t n = used_;
  while (n > 0) {
    ssize_t w = ::write(fd_, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      used_ = 0;
      open_ = false;  // nothing more is written to a failed file
      FAIL(FAIL_DISK_WRITE);
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  used_ = 0;
}

void TextOut::flush() {
  if (!open_) {
    if (through_) through_->flush();
    return;
  }
  flushBuffer();
}

void TextOut::close() {
  if (!open_) {
    if (through_) {
      TextOut* t = through_;
      through_ = nullptr;
      t->flush();
    }
    return;
  }
  flushBuffer();
  if (ownsFd_ && fd_ >= 0) {
    int r = ::close(fd_);
    fd_ = -1;
    ownsFd_ = false;
    open_ = false;
    if (r != 0 && errno != EINTR) FAIL(FAIL_DISK_WRITE);
    return;
  }
  open_ = false;
}

Device deviceOf(std::string_view name) {
  size_t start = name.find_last_of("/\\:");
  start = start == std::string_view::npos ? 0 : start + 1;
  size_t end = name.rfind('.');
  if (end == std::string_view::npos || end < start) end = name.size();
  if (end - start != 3) return Device::none;
  const char base[3] = {upCase(name[start]), upCase(name[start + 1]), upCase(name[start + 2])};
  if (std::memcmp(base, "CON", 3) == 0) return Device::console;
  if (std::memcmp(base, "NUL", 3) == 0) return Device::null;
  return Device::none;
}

bool isConsoleName(const std::string& name) { return deviceOf(name) == Device::console; }

std::string hostPath(std::string_view name) {
  std::string path(name);
  for (char& c : path)
    if (c == '\\') c = '/';
  return path;
}
