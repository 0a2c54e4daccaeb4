// SCANFOR, SCANWHIL, STRINGCP, MOVETO, MOVEUP and CRC through the machine:
// what they compute, and that no address or length reaches outside its
// 64 KiB.
#include <cstring>

#include "tests/machine/machine_fixture.h"

namespace {

struct DataTest : MachineTest {
  // [slot, c, a, n] -> [i]
  int scan(RtHandler h, char c, uint16_t a, int16_t n) {
    m.pushInt(0);
    m.push16(static_cast<uint8_t>(c));
    m.push16(a);
    m.pushInt(n);
    h(m);
    EXPECT_EQ(m.SP, GBASE - 2);
    return m.popInt();
  }
};

TEST_F(DataTest, ScanForAndWhile) {
  putText(0x2000, "aaabca", 6);
  const struct {
    RtHandler h;
    char c;
    int16_t n;
    int at;
  } cases[] = {
      {rtSKF, 'b', 6, 4}, {rtSKF, 'a', 6, 1},  {rtSKF, 'z', 6, 7}, {rtSKF, 'c', 4, 5},
      {rtSKF, 'z', 0, 1}, {rtSKF, 'a', -5, 1}, {rtSKW, 'a', 6, 4}, {rtSKW, 'b', 6, 1},
      {rtSKW, 'a', 3, 4}, {rtSKW, 'a', 0, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(scan(c.h, c.c, 0x2000, c.n), c.at) << c.c << " in " << c.n;
}

TEST_F(DataTest, ScanStopsAtTheEndOfMemory) {
  m.mem[0xFFFE] = 'x';
  // Found before the end: fine, however long the count.
  EXPECT_EQ(scan(rtSKF, 'x', 0xFFF0, 1000), 15);
  // Not found before the end: the scan would leave memory.
  EXPECT_EQ(errorOf([&] { scan(rtSKF, 'q', 0xFFF0, 1000); }), 204);
  m.SP = GBASE;
  EXPECT_EQ(scan(rtSKF, 'q', 0xFFF0, 16), 17);  // exactly up to the end
  // The guard page is not memory for a scan.
  EXPECT_EQ(errorOf([&] { scan(rtSKW, 'q', 0x0080, 4); }), 204);
  m.SP = GBASE;
  // 32767 bytes without a match: the answer 32768 is not an integer.
  std::memset(m.mem + 0x0100, 'a', 0x8000);
  EXPECT_EQ(errorOf([&] { scan(rtSKW, 'a', 0x0100, 32767); }), 201);
}

int stringcp(DataTest& t, const char* s1, const char* s2) {
  Machine& m = t.m;
  m.SP = GBASE;
  std::memset(m.mem + 0x3000, 0, 0x200);
  std::strcpy(reinterpret_cast<char*>(m.mem + 0x3000), s1);
  std::strcpy(reinterpret_cast<char*>(m.mem + 0x3100), s2);
  m.pushInt(99);
  m.push16(0x3000);
  m.push16(0x3100);
  rtSCP(m);
  EXPECT_EQ(m.SP, GBASE - 2);
  return m.popInt();
}

TEST_F(DataTest, StringCompare) {
  const struct {
    const char *a, *b;
    int r;
  } cases[] = {
      {"abc", "abd", -1}, {"abd", "abc", 1},    {"abc", "abc", 0},    {"ab", "abc", -1},
      {"abc", "ab", 1},   {"abc   ", "abc", 0}, {"abc", "abc  x", 0}, {"", "", 0},
      {"", "a", -1},      {"\xff", "a", 1},     {"A", "a", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(stringcp(*this, c.a, c.b), c.r) << c.a << " : " << c.b;
}

TEST_F(DataTest, StringCompareStaysInMemory) {
  std::memset(m.mem + 0xFF00, 'a', 0x100);
  m.pushInt(0);
  m.push16(0xFF00);
  m.push16(0xFF00);
  EXPECT_EQ(errorOf([&] { rtSCP(m); }), 204);
}

// [a1, a2, i] -> []
void move(Machine& m, RtHandler h, uint16_t from, uint16_t to, int16_t n) {
  m.push16(from);
  m.push16(to);
  m.pushInt(n);
  h(m);
}

std::string bytes(Machine& m, uint16_t a, size_t n) {
  return std::string(reinterpret_cast<char*>(m.mem + a), n);
}

TEST_F(DataTest, MoveDirections) {
  const struct {
    RtHandler h;
    uint16_t from, to;
    int16_t n;
    const char* after;
  } cases[] = {
      {rtMVL, 0x4000, 0x4010, 4, "abcdefgh"},  // apart: a plain copy
      {rtMVL, 0x4002, 0x4000, 4, "cdefefgh"},  // down over itself
      {rtMVL, 0x4000, 0x4001, 5, "aaaaaagh"},  // up, lowest first: repeats a
      {rtMVR, 0x4000, 0x4002, 4, "ababcdgh"},  // up over itself
      {rtMVR, 0x4003, 0x4002, 3, "abffffgh"},  // down, highest first: repeats f
      {rtMVR, 0x4000, 0x4004, 0, "abcdefgh"},  // nothing
      {rtMVL, 0x4000, 0x4004, -3, "abcdefgh"},
  };
  for (const auto& c : cases) {
    putText(0x4000, "abcdefgh", 8);
    move(m, c.h, c.from, c.to, c.n);
    EXPECT_EQ(m.SP, GBASE);
    EXPECT_EQ(bytes(m, 0x4000, 8), c.after) << c.from << " -> " << c.to;
  }
  EXPECT_EQ(bytes(m, 0x4010, 4), "abcd");
}

TEST_F(DataTest, MovesOutsideMemoryCopyNothing) {
  putText(0x4000, "abcdefgh", 8);
  const struct {
    uint16_t from, to;
    int16_t n;
  } cases[] = {
      {0x4000, 0xFFFC, 8},      // the target runs past the top
      {0xFFFC, 0x4000, 8},      // the source does
      {0x4000, 0x00F8, 4},      // into the guard page
      {0x0000, 0x4000, 1},      // from nil
      {0x4000, 0x8002, 32767},  // one byte too far
  };
  for (const auto& c : cases) {
    for (RtHandler h : {rtMVL, rtMVR}) {
      m.SP = GBASE;
      EXPECT_EQ(errorOf([&] { move(m, h, c.from, c.to, c.n); }), 204) << c.from << " -> " << c.to;
      EXPECT_EQ(bytes(m, 0x4000, 8), "abcdefgh");
      EXPECT_EQ(m.mem[0xFFFC], 0);
    }
  }
}

TEST_F(DataTest, CrcUpdatesTheInteger) {
  m.wr16(0x5000, 0);
  for (char c : std::string("123456789")) {
    m.push16(static_cast<uint8_t>(c));
    m.push16(0x5000);
    rtCRC(m);
  }
  EXPECT_EQ(m.SP, GBASE);
  EXPECT_EQ(m.rd16(0x5000), 0x31C3);
  m.push16('a');
  m.push16(0x00FE);
  EXPECT_EQ(errorOf([&] { rtCRC(m); }), 204);
}

}  // namespace
