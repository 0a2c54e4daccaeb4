// Text files: reading and writing characters, numbers, strings and lines.
// Every routine gets the file's address on top of the stack.
#include "machine/fileops.h"
#include "machine/runtime.h"

namespace {

FileEntry& textInput(Machine& m, uint16_t f) {
  FileEntry& e = fileAt(m, f, Meet::TEXT);
  needInput(e);
  return e;
}

FileEntry& textOutput(Machine& m, uint16_t f) {
  FileEntry& e = fileAt(m, f, Meet::TEXT);
  needOutput(e);
  return e;
}

// A failed number read: I/O failures may go to STATUS; a value outside
// the range never does.
void numberFailed(int code) {
  if (code == FAIL_RANGE) runError(code, "number read is outside -32768..32767");
  if (code == FAIL_REAL_OVERFLOW) runError(code, "number read is too large for a real");
  ioFail(code, code == FAIL_DISK_READ ? "read past the end of the file" : "");
}

// A string field: right-aligned in w, cut to w when longer (w < 1: the
// whole string).  The bytes may end early, at `end`.
void writeField(Machine& m, FileEntry& e, const uint8_t* s, size_t len, int w, size_t end) {
  if (w > 0 && size_t(w) < len) len = size_t(w);
  if (w > 0) textBlanks(m, e, int64_t(w) - int64_t(len));
  textWrite(m, e, s, end < len ? end : len);
}

// A number: right-aligned in w, never cut.
void writeNumber(Machine& m, FileEntry& e, const std::string& s, int w) {
  textBlanks(m, e, int64_t(w) - int64_t(s.size()));
  textWrite(m, e, s);
}

}  // namespace

void rtGCH(Machine& m) {
  uint16_t f = m.pop16();
  guarded(m, f, [&] { advanceText(m, textInput(m, f)); });
}

void rtPCH(Machine& m) {
  uint16_t f = m.pop16();
  guarded(m, f, [&] {
    FileEntry& e = textOutput(m, f);
    uint8_t c = m.rd8(static_cast<uint16_t>(f + FCBSIZE));
    textWrite(m, e, &c, 1);
  });
}

void rtRDC(Machine& m) {
  uint16_t f = m.pop16();
  uint16_t a = m.pop16();
  guarded(m, f, [&] {
    FileEntry& e = textInput(m, f);
    fillText(m, e);
    if (e.look == FileEntry::END) ioFail(FAIL_DISK_READ, "read past the end of the file");
    m.wr8(a, e.look == FileEntry::CHAR ? e.cur : ' ');
    advanceText(m, e);
  });
}

void rtRDI(Machine& m) {
  uint16_t f = m.pop16();
  uint16_t a = m.pop16();
  guarded(m, f, [&] {
    TextScan in{m, textInput(m, f)};
    int16_t v = 0;
    if (int code = scanInteger(in, v)) numberFailed(code);
    m.wrInt(a, v);
  });
}

void rtRDR(Machine& m) {
  uint16_t f = m.pop16();
  uint16_t a = m.pop16();
  guarded(m, f, [&] {
    TextScan in{m, textInput(m, f)};
    float r = 0;
    if (int code = scanReal(in, r, m.files.scratch)) numberFailed(code);
    m.wrReal(a, r);
  });
}

void rtRDS(Machine& m) {
  uint16_t f = m.pop16();
  int16_t len = m.popInt();
  uint16_t a = m.pop16();
  guarded(m, f, [&] {
    FileEntry& e = textInput(m, f);
    if (len <= 0) return;
    uint8_t* dst = m.at(a, uint32_t(len));
    int16_t n = 0;
    // Up to the line end, which stays; the rest is NUL, so that LENGTH
    // counts what was read.
    for (fillText(m, e); n < len && e.look == FileEntry::CHAR; fillText(m, e)) {
      dst[n++] = e.cur;
      advanceText(m, e);
    }
    std::memset(dst + n, 0, size_t(len - n));
  });
}

void rtRLN(Machine& m) {
  uint16_t f = m.pop16();
  guarded(m, f, [&] {
    FileEntry& e = textInput(m, f);
    for (fillText(m, e); e.look == FileEntry::CHAR; fillText(m, e)) advanceText(m, e);
    advanceText(m, e);  // the line end; 100 at the end of the file
  });
}

void rtRXI(Machine& m) {
  uint16_t f = m.pop16();
  uint16_t a = m.pop16();
  bool ok = false;
  guarded(m, f, [&] {
    TextScan in{m, textInput(m, f)};
    int16_t v = 0;
    if (scanInteger(in, v) != 0) return;
    m.wrInt(a, v);
    ok = true;
  });
  m.wr16(m.SP, ok);
}

void rtRXR(Machine& m) {
  uint16_t f = m.pop16();
  uint16_t a = m.pop16();
  bool ok = false;
  guarded(m, f, [&] {
    TextScan in{m, textInput(m, f)};
    float r = 0;
    if (scanReal(in, r, m.files.scratch) != 0) return;
    m.wrReal(a, r);
    ok = true;
  });
  m.wr16(m.SP, ok);
}

void rtELN(Machine& m) {
  uint16_t f = m.pop16();
  bool eoln = true;  // at the end of the file as well
  guarded(m, f, [&] {
    FileEntry& e = textInput(m, f);
    fillText(m, e);
    eoln = e.look != FileEntry::CHAR;
  });
  m.pushBool(eoln);
}

void rtWRC(Machine& m) {
  uint16_t f = m.pop16();
  int16_t w = m.popInt();
  uint8_t c = static_cast<uint8_t>(m.pop16());
  guarded(m, f, [&] {
    FileEntry& e = textOutput(m, f);
    textBlanks(m, e, int64_t(w) - 1);
    textWrite(m, e, &c, 1);
  });
}

void rtWRI(Machine& m) {
  uint16_t f = m.pop16();
  int16_t w = m.popInt();
  int16_t i = m.popInt();
  guarded(m, f, [&] {
    FileEntry& e = textOutput(m, f);
    char buf[8];
    size_t n = formatInteger(buf, i);
    textBlanks(m, e, int64_t(w) - int64_t(n));
    textWrite(m, e, reinterpret_cast<const uint8_t*>(buf), n);
  });
}

void rtWRB(Machine& m) {
  uint16_t f = m.pop16();
  int16_t w = m.popInt();
  bool b = m.pop16() != 0;
  guarded(m, f, [&] {
    FileEntry& e = textOutput(m, f);
    const char* s = b ? "TRUE" : "FALSE";
    size_t n = b ? 4 : 5;
    writeField(m, e, reinterpret_cast<const uint8_t*>(s), n, w, n);
  });
}

void rtWRS(Machine& m) {
  uint16_t f = m.pop16();
  int16_t len = m.popInt();
  int16_t w = m.popInt();
  uint16_t a = m.pop16();
  guarded(m, f, [&] {
    FileEntry& e = textOutput(m, f);
    size_t n = len > 0 ? size_t(len) : 0;
    const uint8_t* s = m.at(a, uint32_t(n));
    // A NUL ends the string's bytes early (read() pads strings so); the
    // field keeps the string's size.
    const void* nul = std::memchr(s, 0, n);
    writeField(m, e, s, n, w, nul ? size_t(static_cast<const uint8_t*>(nul) - s) : n);
  });
}

void rtWRR(Machine& m) {
  uint16_t f = m.pop16();
  int16_t d = m.popInt();
  int16_t w = m.popInt();
  float r = m.popReal();
  guarded(m, f, [&] {
    FileEntry& e = textOutput(m, f);
    std::string& s = m.files.scratch;
    if (d == 101)  // no fraction width given
      formatRealFloating(s, r, w);
    else
      formatRealFixed(s, r, d);
    writeNumber(m, e, s, w);
  });
}

void rtWLN(Machine& m) {
  uint16_t f = m.pop16();
  guarded(m, f, [&] { textLineEnd(m, textOutput(m, f)); });
}

void rtOVP(Machine& m) {
  uint16_t f = m.pop16();
  guarded(m, f, [&] {
    FileEntry& e = textOutput(m, f);
    static const uint8_t CR = '\r';
    textWrite(m, e, &CR, 1);
    e.column = 0;  // the next line overprints this one
  });
}

void rtPRM(Machine& m) {
  uint16_t f = m.pop16();
  guarded(m, f, [&] { flushFile(m, textOutput(m, f)); });
}

void rtPAG(Machine& m) {
  uint16_t f = m.pop16();
  guarded(m, f, [&] {
    FileEntry& e = textOutput(m, f);
    if (e.column > 0) textLineEnd(m, e);
    static const uint8_t FF = 12;
    textWrite(m, e, &FF, 1);
    e.column = 0;
  });
}
