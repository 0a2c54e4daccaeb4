// Data scanning and movement: SCANFOR, SCANWHIL, STRINGCP, CRC, MOVETO,
// MOVEUP.
#include "machine/machine.h"
#include "machine/rt_result.h"
#include "machine/runtime.h"
#include "machine/words.h"

namespace {

// [slot, c, a, n] -> [i]: 1-based position of the first byte that is (or,
// for SCANWHIL, is not) c, or n + 1.  Only the bytes up to the one found
// are read, and they must all be in memory.
void scan(Machine& m, bool equal) {
  int16_t n = m.popInt();
  uint16_t a = m.pop16();
  uint8_t c = static_cast<uint8_t>(m.pop16());
  if (n <= 0) {
    setIntResult(m, 1);
    return;
  }
  uint32_t avail = a < GUARDEND ? 0 : MEMSIZE - a;
  uint32_t limit = static_cast<uint32_t>(n) < avail ? static_cast<uint32_t>(n) : avail;
  for (uint32_t i = 0; i < limit; i++)
    if ((m.mem[a + i] == c) == equal) {
      setIntResult(m, static_cast<int16_t>(i + 1));
      return;
    }
  if (limit < static_cast<uint32_t>(n)) Machine::badAccess(a, static_cast<uint32_t>(n));
  if (n == INT16_MAX) runError(201, "scan result 32768 out of range");
  setIntResult(m, static_cast<int16_t>(n + 1));
}

// Strings without lengths end at a NUL or a blank, so blank-padded char
// arrays and constants compare by their text.
constexpr uint32_t MAXSTRING = 32767;

bool endsString(uint8_t b) { return b == 0 || b == ' '; }

// [a1, a2, i] -> []: i bytes from a1 to a2, lowest or highest first.
void moveBytes(Machine& m, bool highFirst) {
  int16_t n = m.popInt();
  uint16_t to = m.pop16();
  uint16_t from = m.pop16();
  if (n <= 0) return;
  uint32_t len = static_cast<uint32_t>(n);
  Machine::checkAccess(from, len);
  Machine::checkAccess(to, len);
  uint8_t* src = m.mem + from;
  uint8_t* dst = m.mem + to;
  // An overlap against the copying direction repeats the leading bytes:
  // that is what byte-at-a-time copying does, and programs rely on it to
  // fill an array from its first element.
  bool smear = highFirst ? (to < from && to + len > from) : (to > from && from + len > to);
  if (!smear) {
    std::memmove(dst, src, len);
  } else if (highFirst) {
    for (uint32_t i = len; i-- > 0;) dst[i] = src[i];
  } else {
    for (uint32_t i = 0; i < len; i++) dst[i] = src[i];
  }
}

}  // namespace

void rtSKF(Machine& m) { scan(m, true); }
void rtSKW(Machine& m) { scan(m, false); }

// [slot, a1, a2] -> [i]: -1, 0 or 1.
void rtSCP(Machine& m) {
  uint16_t a2 = m.pop16();
  uint16_t a1 = m.pop16();
  int16_t r = 0;
  for (uint32_t i = 0; i < MAXSTRING; i++) {
    Machine::checkAccess(a1 + i, 1);
    Machine::checkAccess(a2 + i, 1);
    uint8_t b1 = m.mem[a1 + i], b2 = m.mem[a2 + i];
    bool e1 = endsString(b1), e2 = endsString(b2);
    if (e1 || e2) {
      r = static_cast<int16_t>(e2 - e1);
      break;
    }
    if (b1 != b2) {
      r = b1 < b2 ? -1 : 1;
      break;
    }
  }
  setIntResult(m, r);
}

// [c, a] -> []: the CRC in the integer at a takes in the byte c.
void rtCRC(Machine& m) {
  uint16_t a = m.pop16();
  uint8_t c = static_cast<uint8_t>(m.pop16());
  m.wr16(a, crc16Update(m.rd16(a), c));
}

void rtMVL(Machine& m) { moveBytes(m, false); }
void rtMVR(Machine& m) { moveBytes(m, true); }
