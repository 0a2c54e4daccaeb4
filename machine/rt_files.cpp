// Files: set-up, control and typed-file transfers, and the hooks the core
// calls at the start and end of a run and for the FPT and EOF instructions.
#include <unistd.h>

#include <cstdio>

#include "machine/fileops.h"
#include "machine/runtime.h"

namespace {

// The standard streams: INPUT and OUTPUT on the console, open from the
// start.
void setUpStandard(Machine& m, uint16_t f, const char* name, uint8_t mode) {
  // Names in a control block are blank-padded to 8 bytes: "INPUT" gets three blanks. The copy is
  // bounded only by strlen, so a name passed here may have at most 8 characters.
  uint8_t name8[8];
  std::memset(name8, ' ', 8);
  std::memcpy(name8, name, std::strlen(name));
  FileEntry& e = initFile(m, f, 0, 1, TEXTFILESIZE - FCBSIZE, fcb::KIND_TEXT | 4, name8);
  e.bind = FileEntry::CONSOLE;
  e.mode = mode;
  m.mem[f + fcb::STATE] |= fcb::STANDARD;
  syncMode(m, e);
}

// Typed files: f^ holds the component at the position once read.
void fillTyped(Machine& m, FileEntry& e) {
  // Reading is lazy: pending means that the component at pos has not been fetched yet. The flag is
  // cleared before the read, so looking at f^ repeatedly reads the component once.
  if (!e.pending) return;
  e.pending = false;
  uint8_t* dst = m.at(static_cast<uint16_t>(e.owner + FCBSIZE), e.csize);
  if (isCharArray(e)) {
    e.look = readLineComponent(m, e, dst) ? FileEntry::CHAR : FileEntry::END;
    return;
  }
  size_t got = 0;
  if (e.onConsole()) {
    for (; got < e.csize; got++) {
      TextIn& in = m.stdIn;
      // The next character may have to wait for the user, so pending output such as a prompt is
      // written first.
      if (in.buffered() == 0) m.stdOut.flush();
      char c = in.FPTR();
      // Character 26 ends the input only if eof() agrees; otherwise it is an ordinary data byte.
      if (c == 26 && in.eof()) break;
      dst[got] = static_cast<uint8_t>(c);
      in.GET();
    }
  } else {
    // Positions count from 1: with csize 10, component 3 starts at byte 20. The seek is skipped
    // when sequential reading has already left the host file there.
    int64_t at = (e.pos - 1) * e.csize;
    if (e.host.tell() != at) e.host.seek(at);
    got = e.host.read(dst, e.csize);
  }
  // A partial component counts as the end: 7 bytes of 10 give END. Size 0 must give END too, since
  // 0 bytes got would otherwise match and the file would never end.
  e.look = got == e.csize && e.csize > 0 ? FileEntry::CHAR : FileEntry::END;
}

// GET and PUT are typed-file routines (text files use GCH and PCH), so a
// text block here is one the machine set up on meeting it unprepared.
FileEntry& typedFile(Machine& m, uint16_t f) {
  FileEntry& e = fileAt(m, f, Meet::TYPED);
  if (isText(e)) ioFail(FAIL_NOT_ASSIGNED, "file never given FILEINIT");
  return e;
}

// RESET, REWRITE, UPDATE, APPENDTO: [f, name or 0].
void openRoutine(Machine& m, uint8_t mode) {
  // The last operand pushed is popped first. Both come off before guarded runs, so the stack is
  // balanced even when the opening fails.
  uint16_t nameAddr = m.pop16();
  uint16_t f = m.pop16();
  guarded(m, f, [&] {
    FileEntry& e = fileAt(m, f, Meet::TEXT);
    // UPDATE overwrites a component in place at (pos - 1) * csize, which needs components of a
    // fixed size; lines have none.
    if (mode == fcb::UPDATE && (isText(e) || isCharArray(e)))
      runError(FAIL_INVALID_FUNCTION, "UPDATE of a file of lines");
    if (nameAddr == 0) {
      openFile(m, e, mode, nullptr);
    } else {
      std::string name = nameAt(m, nameAddr);
      openFile(m, e, mode, &name);
    }
  });
}

// The caller reserved the result slot below the operands, so SP points at it only after every
// operand has been popped. Call this last.
void setResult(Machine& m, uint16_t v) { m.wr16(m.SP, v); }

}  // namespace

// Takes 18 bytes off the stack: f, the 8 name bytes lying inline, then flags, buffer size,
// component size and file number. The name is copied out before its bytes are released.
void rtFIN(Machine& m) {
  uint16_t f = m.pop16();
  uint8_t name8[8];
  m.rdBlock(m.SP, name8, 8);
  m.release(8);
  uint8_t flags = static_cast<uint8_t>(m.pop16());
  uint16_t bsize = m.pop16();
  uint16_t csize = m.pop16();
  uint16_t fileNo = m.pop16();
  guarded(m, f, [&] { initFile(m, f, fileNo, csize, bsize, flags, name8); });
}

void rtRES(Machine& m) { openRoutine(m, fcb::INPUT); }
void rtREW(Machine& m) { openRoutine(m, fcb::OUTPUT); }
void rtUPD(Machine& m) { openRoutine(m, fcb::UPDATE); }
void rtAPD(Machine& m) { openRoutine(m, fcb::APPEND); }

void rtCLO(Machine& m) {
  uint16_t f = m.pop16();
  guarded(m, f, [&] {
    if (FileEntry* e = ownedEntry(m, f)) closeFile(m, *e);
  });
}

void rtPUR(Machine& m) {
  uint16_t f = m.pop16();
  guarded(m, f, [&] {
    FileEntry& e = fileAt(m, f, Meet::TEXT);
    // The file is closed before it is unlinked, and this also applies to the files that the next
    // test leaves undeleted.
    closeFile(m, e);
    // A temporary is gone already; a device is not deleted.
    if (e.bind != FileEntry::NAMED || deviceOf(e.given) != Device::none) return;
    checkLocal(m, e.path, false);
    // unlink, not remove: a directory is no file to purge (EISDIR is 5).
    if (::unlink(e.path.c_str()) != 0) ioFail(FAILCODEOFERRNO(errno, false), e.given);
  });
}

void rtEXI(Machine& m) {
  uint16_t nameAddr = m.pop16();
  uint16_t f = m.pop16();
  bool exists = false;
  guarded(m, f, [&] {
    // With a name, only the host path is tested and f is ignored. Without one, the answer comes
    // from what f is bound to, or from its host file being open.
    if (nameAddr != 0) {
      exists = hostFileExists(hostPath(nameAt(m, nameAddr)));
    } else if (FileEntry* e = ownedEntry(m, f)) {
      exists = e->bind == FileEntry::CONSOLE || (e->bind == FileEntry::NAMED && hostFileExists(e->path)) ||
               e->host.isOpen();
    }
  });
  setResult(m, exists);
}

void rtRNM(Machine& m) {
  uint16_t nameAddr = m.pop16();
  uint16_t f = m.pop16();
  // Each early return below leaves this false, so a refused or failed rename is reported to the
  // program as 0 and not as an I/O error.
  bool done = false;
  guarded(m, f, [&] {
    std::string name = nameAt(m, nameAddr);
    FileEntry* e = ownedEntry(m, f);
    if (!e || e->bind != FileEntry::NAMED || name.empty()) return;
    if (deviceOf(e->given) != Device::none || deviceOf(name) != Device::none) return;
    closeFile(m, *e);
    std::string path = hostPath(name);
    checkLocal(m, e->path, false);
    checkLocal(m, path, false);
    if (std::rename(e->path.c_str(), path.c_str()) != 0) return;
    // The entry is rebound only after the host rename succeeded; until then it keeps its old name.
    // The control block gets the new name blank-padded, or cut to NAMESIZE if it is longer.
    bindName(*e, name);
    uint8_t* p = m.at(f, FCBSIZE) + fcb::NAME;
    std::memset(p, ' ', fcb::NAMESIZE);
    std::memcpy(p, name.data(), name.size() < fcb::NAMESIZE ? name.size() : fcb::NAMESIZE);
    done = true;
  });
  setResult(m, done);
}

void rtFNM(Machine& m) {
  uint16_t a = m.pop16();
  uint16_t f = m.pop16();
  guarded(m, f, [&] {
    const uint8_t* p = m.at(f, FCBSIZE);
    if (get16(p) != fcb::MAGIC) ioFail(FAIL_NOT_ASSIGNED, "file never given FILEINIT");
    uint8_t name[fcb::NAMESIZE];
    std::memcpy(name, p + fcb::NAME, fcb::NAMESIZE);
    m.wrBlock(a, name, fcb::NAMESIZE);
  });
}

void rtRPO(Machine& m) {
  int16_t n = m.popInt();
  uint16_t f = m.pop16();
  // This check stands outside guarded, as a bad position is an error of the program and not of the
  // file.
  if (n < 1) runError(FAIL_RANGE, "position " + std::to_string(n) + " is below 1");
  guarded(m, f, [&] {
    FileEntry& e = fileAt(m, f, Meet::TEXT);
    if (e.mode == fcb::CLOSED) ioFail(FAIL_NOT_OPEN);
    if (e.onConsole()) ioFail(156, "the console cannot be repositioned");
    // An unfinished output line is ended before the position moves away from it.
    if (writable(e) && isText(e) && e.column > 0) textLineEnd(m, e);
    e.pending = true;
    if (isCharArray(e)) {
      // Lines have no fixed size: count them from the start.
      if (!readable(e)) ioFail(156, "a file of lines is repositioned only when read");
      e.host.seek(0);
      std::vector<uint8_t> line(e.csize);
      for (int i = 1; i < n && readLineComponent(m, e, line.data()); i++) {
      }
    } else if (isText(e)) {
      // A text file is positioned by bytes: n = 1 is byte 0. The byte before the new position
      // tells whether it lies inside a line.
      int64_t at = n - 1;
      e.host.seek(at);
      e.midLine = at > 0 && e.host.byteAt(at - 1) != '\n';
      e.column = 0;
    } else {
      e.host.seek(int64_t(n - 1) * e.csize);
    }
    e.pos = n;
  });
}

void rtFPO(Machine& m) {
  uint16_t f = m.pop16();
  int16_t pos = 0;
  guarded(m, f, [&] {
    FileEntry& e = fileAt(m, f, Meet::TEXT);
    if (e.mode == fcb::CLOSED) ioFail(FAIL_NOT_OPEN);
    // The result is a 16-bit integer, so positions beyond 32767 are reported as 32767.
    pos = static_cast<int16_t>(e.pos > 32767 ? 32767 : e.pos);
  });
  m.wrInt(m.SP, pos);
}

void rtSTA(Machine& m) {
  uint16_t f = m.pop16();
  int16_t status = FAIL_NOT_ASSIGNED;
  guarded(m, f, [&] {
    const uint8_t* p = m.at(f, FCBSIZE);
    if (get16(p) != fcb::MAGIC) ioFail(FAIL_NOT_ASSIGNED, "file never given FILEINIT");
    status = p[fcb::STATUS];
  });
  // There is no reserved slot here, unlike in rtFPO: the status is pushed in the place of f. It is
  // read straight from the control block, without going through fileAt.
  m.pushInt(status);
}

void rtNPO(Machine&) { rtNotSupported("NEXTPOSI"); }

void rtGET(Machine& m) {
  uint16_t f = m.pop16();
  guarded(m, f, [&] {
    FileEntry& e = typedFile(m, f);
    needInput(e);
    // The current component must be fetched before it can be skipped, or the end of the file would
    // go unnoticed. The one after it is only marked pending, so GET on the console does not wait
    // for input that the program has not asked to see.
    fillTyped(m, e);
    if (e.look == FileEntry::END) ioFail(FAIL_DISK_READ, "read past the end of the file");
    e.pos++;
    e.pending = true;
  });
}

void rtPUT(Machine& m) {
  uint16_t f = m.pop16();
  guarded(m, f, [&] {
    FileEntry& e = typedFile(m, f);
    needOutput(e);
    const uint8_t* src = m.at(static_cast<uint16_t>(f + FCBSIZE), e.csize);
    if (e.mode == fcb::UPDATE && !isCharArray(e)) {
      // Overwrite the current component, then move past it.
      int64_t at = (e.pos - 1) * e.csize;
      // Reading f^ leaves the host file after the component: with csize 10 and pos 3 it is at byte
      // 30, and the write must go back to 20. Setting pending makes the next look at f^ fetch the
      // component that follows.
      if (e.host.tell() != at) e.host.seek(at);
      e.pending = true;
    }
    writeComponent(m, e, src);
    e.pos++;
  });
}

// ---------------------------------------------------------------- hooks

void filesStart(Machine& m) {
  FileTable& t = m.files;
  for (auto& e : t.entries)
    if (e) e->host.closeQuietly();
  t.entries.clear();
  // Handle 0 stays an empty entry, because a 0 in byOwner means that no file belongs to that
  // address.
  t.entries.emplace_back();
  t.freeHandles.clear();
  t.byOwner.assign(MEMSIZE, 0);
  t.frameLow = 0xFFFF;
  t.lineByLine = isatty(1) == 1;
  if (!m.stdIn.isOpen()) m.stdIn.open();
  setUpStandard(m, INPUTFILE, "INPUT", fcb::INPUT);
  setUpStandard(m, OUTPUTFILE, "OUTPUT", fcb::OUTPUT);
}

// Failures are dropped file by file, so one bad file does not keep the others or standard output
// from being flushed.
void filesFlush(Machine& m) {
  for (auto& e : m.files.entries) {
    if (!e || !e->owner || !writable(*e) || e->onConsole()) continue;
    try {
      e->host.flush();
    } catch (const IoError&) {
    }
  }
  try {
    m.stdOut.flush();
  } catch (const RunFailure&) {
  }
}

// A failure does not stop the loop: the remaining files are still closed and standard output
// flushed, and then the first failure is raised.
void filesCloseAll(Machine& m) {
  IoError first{0, {}};
  for (auto& e : m.files.entries) {
    if (!e || !e->owner) continue;
    try {
      closeFile(m, *e);
    } catch (const IoError& x) {
      if (first.code == 0) first = x;
    } catch (const RunError& x) {
      if (first.code == 0) first = IoError{x.code, x.detail};
    }
  }
  try {
    m.stdOut.flush();
  } catch (const RunFailure& x) {
    if (first.code == 0) first = IoError{x.code, "standard output"};
  }
  if (first.code) runError(first.code, first.detail);
}

void filesLeaveFrame(Machine& m, uint16_t sp) {
  FileTable& t = m.files;
  IoError first{0, {}};
  t.frameLow = 0xFFFF;
  for (size_t h = 1; h < t.entries.size(); h++) {
    FileEntry& e = *t.entries[h];
    // Only unprepared blocks on the stack matter here; an owner below HP lies in the heap and
    // outlives the frame.
    if (!e.owner || !e.unprepared || e.owner < m.HP) continue;
    // The stack grows downwards, so blocks at or above sp survive. With sp 0xF000, a block at
    // 0xF100 stays and one at 0xEF00 is closed. frameLow ends as the lowest surviving owner, or
    // 0xFFFF if there is none.
    if (e.owner >= sp) {
      if (e.owner < t.frameLow) t.frameLow = e.owner;
      continue;
    }
    try {
      closeFile(m, e);
    } catch (const IoError& x) {
      if (first.code == 0) first = x;
    }
    t.byOwner[e.owner] = 0;
    e.owner = 0;
    t.freeHandles.push_back(static_cast<uint16_t>(h));
  }
  if (first.code) runError(first.code, first.detail);
}

bool fileEof(Machine& m, uint16_t f) {
  // True is also the answer when guarded absorbs a failure, so a loop that runs until eof comes to
  // an end.
  bool eof = true;
  guarded(m, f, [&] {
    FileEntry& e = fileAt(m, f, Meet::TEXT);
    if (e.mode == fcb::CLOSED) ioFail(FAIL_NOT_OPEN);
    if (!readable(e)) return;  // a file being written is at its end
    if (isText(e))
      fillText(m, e);
    else
      fillTyped(m, e);
    eof = e.look == FileEntry::END;
  });
  return eof;
}

void fileBuffer(Machine& m, uint16_t f) {
  guarded(m, f, [&] {
    FileEntry& e = fileAt(m, f, Meet::TYPED);
    // When the file is only written, f^ belongs to the program, which fills it before PUT, so
    // nothing is read into it.
    if (!readable(e)) return;
    if (isText(e))
      fillText(m, e);
    else
      fillTyped(m, e);
  });
}
