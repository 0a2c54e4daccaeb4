/*
 * Connects file variables in the machine's memory with host files and the standard streams. fileAt
 * turns an address into a FileEntry, setting up or renewing the control block when needed;
 * openFile binds the entry and gives it a mode, and closeFile ends that use. Text goes in through
 * fillText and advanceText and out through textWrite and textLineEnd, over shared byte helpers
 * that pick console or host file. The handle in a block and m.files.byOwner must agree.
 */
#include "machine/fileops.h"

#include <sys/stat.h>

#include <cctype>
#include <string_view>

// Index 0 gets a null entry, so the first real handle is 1 and a 0 in byOwner can mean that an
// address owns nothing.
FileTable::FileTable() : byOwner(MEMSIZE, 0) { entries.emplace_back(); }
FileTable::~FileTable() = default;

namespace {

void resetEntry(FileEntry& e) {
  e.host.closeQuietly();
  e.bind = FileEntry::ANONYMOUS;
  e.path.clear();
  e.given.clear();
  e.mode = fcb::CLOSED;
  e.kind = 0;
  e.csize = 0;
  e.unprepared = false;
  e.pos = 1;
  e.pending = true;
  e.look = FileEntry::END;
  e.cur = 0;
  e.eolLength = 0;
  e.midLine = false;
  e.column = 0;
}

// The entry owned by f, emptied (its file closed first), or a new one.
FileEntry& claimEntry(Machine& m, uint16_t f) {
  FileTable& t = m.files;
  uint16_t h = t.byOwner[f];
  if (h) {
    FileEntry& e = *t.entries[h];
    try {
      closeFile(m, e);
    } catch (...) {
      resetEntry(e);
      throw;
    }
    resetEntry(e);
    return e;
  }
  if (!t.freeHandles.empty()) {
    h = t.freeHandles.back();
    t.freeHandles.pop_back();
  } else {
    // A handle has 16 bits: with 65535 slots in use the next handle is 65535, but with 65536 it
    // would wrap to 0, which means no entry.
    if (t.entries.size() > 0xFFFF) ioFail(FAIL_TOO_MANY_FILES);
    h = uint16_t(t.entries.size());
    t.entries.push_back(std::make_unique<FileEntry>());
  }
  FileEntry& e = *t.entries[h];
  resetEntry(e);
  e.owner = f;
  t.byOwner[f] = h;
  return e;
}

std::string upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

std::string trimmed(const uint8_t* p, size_t n) {
  while (n > 0 && p[n - 1] == ' ') n--;
  return std::string(reinterpret_cast<const char*>(p), n);
}

}  // namespace

void bindName(FileEntry& e, const std::string& name) {
  e.given = name;
  e.path.clear();
  switch (deviceOf(name)) {
    case Device::console:
      e.bind = FileEntry::CONSOLE;
      return;
    case Device::null:
      e.bind = FileEntry::NAMED;
      e.path = nullDevice;
      return;
    case Device::none:
      e.bind = FileEntry::NAMED;
      e.path = hostPath(name);
      return;
  }
}

namespace {

// Program parameters are bound by NAME=path, or else to the name in lower
// case; INPUT and OUTPUT declared again are the standard streams.
void bindParameter(Machine& m, FileEntry& e, const uint8_t* name8) {
  std::string name = upper(trimmed(name8, 8));
  if (name == "INPUT" || name == "OUTPUT") {
    e.bind = FileEntry::CONSOLE;
    return;
  }
  std::string path;
  for (char c : name) path.push_back(char(std::tolower(static_cast<unsigned char>(c))));
  // The loop does not stop at a match, so a later binding for the same name overrides an earlier
  // one.
  for (const Binding& b : m.bindings) {
    std::string given = upper(b.name);
    if (given.size() > 8) given.resize(8);  // identifiers count to 8 characters
    if (given == name) path = b.path;
  }
  bindName(e, path);
}

// The host file behind e is the console: bytes through the standard
// streams, the program's output made visible before the keyboard waits.
int consolePeek(Machine& m) {
  TextIn& in = m.stdIn;
  if (in.buffered() == 0) m.stdOut.flush();
  uint8_t c = static_cast<uint8_t>(in.FPTR());
  return c == 26 ? -1 : c;
}

// The current byte (-1 at the end; byte 26 ends a text file), whether a CR
// there starts a CR LF, and moving on.
int peekByte(Machine& m, FileEntry& e) {
  if (e.onConsole()) return consolePeek(m);
  int c = e.host.peek(0);
  return c == 26 ? -1 : c;
}
bool crlfHere(Machine& m, FileEntry& e) {
  if (e.onConsole()) {
    if (m.stdIn.buffered() < 2) m.stdOut.flush();
    return m.stdIn.eoln();
  }
  return e.host.peek(1) == '\n';
}
void skipBytes(Machine& m, FileEntry& e, size_t n) {
  if (e.onConsole()) {
    for (size_t i = 0; i < n; i++) m.stdIn.GET();
  } else {
    e.host.skip(n);
  }
}

void writeRaw(Machine& m, FileEntry& e, const uint8_t* p, size_t n) {
  if (e.onConsole())
    m.stdOut.puts(std::string_view(reinterpret_cast<const char*>(p), n));
  else
    e.host.write(p, n);
}

// The host's line end; returns its length.
size_t lineEnd(Machine& m, FileEntry& e) {
  static const uint8_t CRLF[2] = {'\r', '\n'};
  if (m.opt.crlf) {
    writeRaw(m, e, CRLF, 2);
    return 2;
  }
  writeRaw(m, e, CRLF + 1, 1);
  return 1;
}

// Done with the current use: the last line ended, the output flushed.
void finishUse(Machine& m, FileEntry& e) {
  if (!writable(e)) return;
  if (isText(e) && e.column > 0) textLineEnd(m, e);
  flushFile(m, e);
}

}  // namespace

// Both sides must name the same handle. If a block at 1000 with handle 5 is copied to 2000,
// byOwner[2000] is not 5, so the copy gets nullptr and cannot reach the original's file.
FileEntry* ownedEntry(Machine& m, uint16_t f) {
  const uint8_t* p = m.at(f, FCBSIZE);
  if (get16(p) != fcb::MAGIC) return nullptr;
  uint16_t h = get16(p + fcb::HANDLE);
  if (h == 0 || m.files.byOwner[f] != h) return nullptr;
  return m.files.entries[h].get();
}

FileEntry& initFile(Machine& m, uint16_t f, uint16_t fileNo, uint16_t csize, uint16_t bsize,
                    uint8_t kind, const uint8_t* name8) {
  uint8_t name[8];
  std::memcpy(name, name8, 8);  // name8 may lie in the block rewritten below
  m.at(f, FCBSIZE);
  // This comes before the block is cleared: closing the old file records its mode through
  // syncMode, which checks the magic and handle still in the block.
  FileEntry& e = claimEntry(m, f);
  e.kind = kind;
  e.csize = csize;
  uint8_t* p = m.at(f, FCBSIZE);
  std::memset(p, 0, FCBSIZE);
  put16(p, fcb::MAGIC);
  put16(p + fcb::HANDLE, m.files.byOwner[f]);
  p[fcb::KIND] = kind;
  put16(p + fcb::CSIZE, csize);
  put16(p + fcb::BSIZE, bsize);
  put16(p + fcb::FILENO, fileNo);
  std::memset(p + fcb::NAME, ' ', fcb::NAMESIZE);
  std::memcpy(p + fcb::NAME, name, 8);
  if (fileNo > 0) bindParameter(m, e, name);
  return e;
}

FileEntry& fileAt(Machine& m, uint16_t f, Meet meet) {
  const uint8_t* p = m.at(f, FCBSIZE);
  if (get16(p) != fcb::MAGIC) {
    if (meet == Meet::TYPED) ioFail(FAIL_NOT_ASSIGNED, "file never given FILEINIT");
    static const uint8_t BLANKS[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    FileEntry& e = initFile(m, f, 0, 1, TEXTFILESIZE - FCBSIZE, fcb::KIND_TEXT | 4, BLANKS);
    e.unprepared = true;
    if (f >= m.HP && f < m.files.frameLow) m.files.frameLow = f;
    return e;
  }
  if (FileEntry* e = ownedEntry(m, f)) return *e;
  // A magic without a matching handle marks a copy or a leftover. Its own fields supply the
  // properties of the new entry, and a nonzero file number binds it to its parameter again.
  return initFile(m, f, get16(p + fcb::FILENO), get16(p + fcb::CSIZE), get16(p + fcb::BSIZE), p[fcb::KIND],
                  p + fcb::NAME);
}

void syncMode(Machine& m, FileEntry& e) {
  // Only while the block still belongs to e: its memory may be reused.
  uint8_t* p = m.mem + e.owner;
  if (get16(p) == fcb::MAGIC && m.files.byOwner[e.owner] == get16(p + fcb::HANDLE)) p[fcb::MODE] = e.mode;
}

// Without localFilesOnly every path passes. With it, data.txt passes, while sub/data.txt, .. and
// the empty name end in FAIL_ACCESS_DENIED.
void checkLocal(Machine& m, const std::string& path, bool opening) {
  if (!m.opt.localFilesOnly || (opening && (path == "/dev/null" || path == "/dev/full"))) return;
  if (path.empty() || path.find('/') != std::string::npos || path == "." || path == "..")
    ioFail(FAIL_ACCESS_DENIED, path);
}

bool hostFileExists(const std::string& path) {
  if (deviceOf(path) != Device::none) return true;
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::string nameAt(Machine& m, uint16_t a) {
  std::string s;
  // At most 80 characters are taken, and the address wraps from 65535 to 0 as a 16-bit value. A
  // leading blank or NUL gives the empty string.
  for (uint32_t i = 0; i < 80; i++) {
    uint8_t c = m.rd8(static_cast<uint16_t>(a + i));
    if (c == 0 || c == ' ') break;
    s.push_back(char(c));
  }
  return s;
}

void openFile(Machine& m, FileEntry& e, uint8_t mode, const std::string* name) {
  // A console already in this mode is not reopened, so column and pos carry on and an unfinished
  // output line gets no line end. Input is marked pending so that f^ is read afresh.
  if (e.onConsole() && e.mode == mode && (!name || deviceOf(*name) == Device::console)) {  // reset(input), rewrite(output)
    if (mode == fcb::INPUT) e.pending = true;
    m.mem[e.owner + fcb::STATUS] = 0;
    return;
  }
  // This has to run while e.mode still holds the old mode, since finishUse does nothing unless the
  // file is writable. Marking the entry closed next means that a failure further down leaves a
  // closed file.
  finishUse(m, e);
  e.mode = fcb::CLOSED;
  e.pending = true;
  e.look = FileEntry::END;
  e.midLine = false;
  e.column = 0;
  e.pos = 1;
  syncMode(m, e);
  // Without a name the host file is not closed here, which is how an anonymous file keeps its
  // temporary from REWRITE to RESET.
  if (name) {
    e.host.close();
    bindName(e, *name);
    uint8_t* p = m.at(e.owner, FCBSIZE) + fcb::NAME;
    std::memset(p, ' ', fcb::NAMESIZE);
    std::memcpy(p, name->data(), name->size() < fcb::NAMESIZE ? name->size() : fcb::NAMESIZE);
  }
  static const HostFile::Access ACCESS[] = {HostFile::READ, HostFile::READ, HostFile::WRITE, HostFile::UPDATE,
                                            HostFile::APPEND};
  HostFile::Access access = ACCESS[mode];
  switch (e.bind) {
    case FileEntry::CONSOLE:
      if (mode == fcb::UPDATE) ioFail(FAIL_ACCESS_DENIED, "the console cannot be updated");
      break;
    case FileEntry::ANONYMOUS:
      // The temporary lives from the first REWRITE (or RESET) to CLOSE.
      if (!e.host.isOpen()) {
        if (int code = e.host.openTemporary()) ioFail(code, "temporary file");
      }
      if (access == HostFile::WRITE)
        e.host.truncate();
      else if (access == HostFile::APPEND)
        e.host.seekEnd();
      else
        e.host.seek(0);
      break;
    case FileEntry::NAMED:
      checkLocal(m, e.path, true);
      // /dev/full reads as endless zeros: a fuzzed read of it would never end.
      if (m.opt.localFilesOnly && e.path == "/dev/full" && (access == HostFile::READ || access == HostFile::UPDATE))
        ioFail(FAIL_ACCESS_DENIED, e.given);
      if (int code = e.host.open(e.path, access)) ioFail(code, e.given);
      break;
  }
  if (mode == fcb::APPEND && !e.onConsole()) {
    int64_t end = e.host.tell();
    // With csize 8 and 40 bytes present, pos becomes 40 / 8 + 1 = 6, the component about to be
    // written. Text counts in bytes, and csize 0 does the same to avoid a division by zero.
    e.pos = isText(e) || e.csize == 0 ? end + 1 : end / e.csize + 1;
  }
  e.mode = mode;
  syncMode(m, e);
  m.mem[e.owner + fcb::STATUS] = 0;
}

// A failure in the last flush is held back until the mode is CLOSED and the host file has been
// closed too. When both steps fail, the caller gets the first failure.
void closeFile(Machine& m, FileEntry& e) {
  if (e.mode == fcb::CLOSED && !e.host.isOpen()) return;
  IoError failed{0, {}};
  try {
    finishUse(m, e);
  } catch (const IoError& x) {
    failed = x;
  } catch (const RunFailure& x) {
    failed = IoError{x.code, "standard output"};
  }
  e.mode = fcb::CLOSED;
  e.pending = true;
  syncMode(m, e);
  try {
    e.host.close();  // an anonymous temporary is gone with it
  } catch (const IoError& x) {
    if (failed.code == 0) failed = x;
  }
  if (failed.code) throw failed;
}

void needInput(const FileEntry& e) {
  if (e.mode == fcb::CLOSED) ioFail(FAIL_NOT_OPEN);
  if (!readable(e)) ioFail(FAIL_NOT_OPEN_INPUT);
}

void needOutput(const FileEntry& e) {
  if (e.mode == fcb::CLOSED) ioFail(FAIL_NOT_OPEN);
  if (!writable(e)) ioFail(FAIL_NOT_OPEN_OUTPUT);
}

void ioFailed(Machine& m, uint16_t f, int code, const std::string& detail) {
  if (!m.opt.ioStatus) runError(code, detail);
  // The sum is taken in 32 bits, so an f near the top of memory cannot wrap round and pass the
  // test.
  if (f >= GUARDEND && f + uint32_t(FCBSIZE) <= MEMSIZE && get16(m.mem + f) == fcb::MAGIC)
    m.mem[f + fcb::STATUS] = static_cast<uint8_t>(code);
}

// ---------------------------------------------------------------- text input

void fillText(Machine& m, FileEntry& e) {
  if (!e.pending) return;
  int c = peekByte(m, e);
  if (c < 0) {
    // A last line without its line end gets one.
    e.look = e.midLine ? FileEntry::EOLN : FileEntry::END;
    // For a file ending in abc with no line end, the first look after c gives EOLN with length 0.
    // advanceText then skips nothing but clears midLine, so the following look gives END.
    e.eolLength = 0;
  } else if (c == '\n') {
    e.look = FileEntry::EOLN;
    e.eolLength = 1;
  } else if (c == '\r' && crlfHere(m, e)) {
    e.look = FileEntry::EOLN;
    e.eolLength = 2;
  } else {
    e.look = FileEntry::CHAR;
    e.cur = static_cast<uint8_t>(c);
  }
  e.pending = false;
  // A line end shows as a blank in f^, while at the end of the file f^ keeps its old value.
  if (e.look != FileEntry::END) m.wr8(static_cast<uint16_t>(e.owner + FCBSIZE), e.look == FileEntry::CHAR ? e.cur : ' ');
}

void advanceText(Machine& m, FileEntry& e) {
  fillText(m, e);
  if (e.look == FileEntry::END) ioFail(FAIL_DISK_READ, "read past the end of the file");
  size_t n = e.look == FileEntry::CHAR ? 1 : e.eolLength;
  skipBytes(m, e, n);
  e.midLine = e.look == FileEntry::CHAR;
  // pos counts bytes, so CR LF adds 2 and a supplied line end adds 0. The next character is not
  // read yet.
  e.pos += int64_t(n);
  e.pending = true;
}

// Files of char arrays: one line a component, cut or padded with blanks.
bool readLineComponent(Machine& m, FileEntry& e, uint8_t* dst) {
  // With csize 5 the line ab becomes ab and three blanks, and abcdefg becomes abcde with the rest
  // skipped. A last line without a line end still counts as a component.
  int c = peekByte(m, e);
  if (c < 0) return false;
  size_t n = 0;
  for (;; c = peekByte(m, e)) {
    if (c < 0) break;
    if (c == '\n') {
      skipBytes(m, e, 1);
      break;
    }
    if (c == '\r' && crlfHere(m, e)) {
      skipBytes(m, e, 2);
      break;
    }
    if (n < e.csize) dst[n++] = static_cast<uint8_t>(c);
    skipBytes(m, e, 1);
  }
  std::memset(dst + n, ' ', e.csize - n);
  return true;
}

// ---------------------------------------------------------------- text output

void textWrite(Machine& m, FileEntry& e, const uint8_t* p, size_t n) {
  writeRaw(m, e, p, n);
  e.column += n;
  e.pos += int64_t(n);
}

void textBlanks(Machine& m, FileEntry& e, int64_t n) {
  static const uint8_t BLANKS[64] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                     ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                     ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                     ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  // Zero or a negative n writes nothing; 150 goes out as 64, 64 and 22.
  while (n > 0) {
    size_t k = n < 64 ? size_t(n) : 64;
    textWrite(m, e, BLANKS, k);
    n -= int64_t(k);
  }
}

void textLineEnd(Machine& m, FileEntry& e) {
  e.pos += int64_t(lineEnd(m, e));
  e.column = 0;
  if (m.files.lineByLine && e.onConsole()) m.stdOut.flush();
}

void flushFile(Machine& m, FileEntry& e) {
  if (e.onConsole())
    m.stdOut.flush();
  else
    e.host.flush();
}

void writeComponent(Machine& m, FileEntry& e, const uint8_t* src) {
  // Trailing blanks are dropped, and readLineComponent puts them back when csize is the same. A
  // component of blanks alone becomes an empty line.
  if (isCharArray(e)) {
    size_t n = e.csize;
    while (n > 0 && src[n - 1] == ' ') n--;
    writeRaw(m, e, src, n);
    lineEnd(m, e);
    return;
  }
  writeRaw(m, e, src, e.csize);
}
