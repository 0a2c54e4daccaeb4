// The word routines' arithmetic at the limits of 16 bits, and CRC of
// known inputs.
#include <gtest/gtest.h>

#include <cstring>

#include "machine/words.h"

namespace {

// One operand and shift count with the results expected from the three shifts. Results are signed
// 16-bit values, so the pattern 0x8000 is written as -32768.
struct ShiftCase {
  int16_t x;
  int n;
  int16_t left, arith, logical;
};

// Counts of 16 and more must still give a definite result: 0 for the left and logical shifts, and
// the sign repeated for the arithmetic one, so -2 by 100 gives 0, -1 and 0.
TEST(WordRoutines, ShiftsAtTheLimits) {
  // In the row 12345 by 3, the left shift gives 98760, which is 33224 modulo 65536 and reads as
  // -32312 when signed.
  const ShiftCase cases[] = {
      {1, 0, 1, 1, 1},
      {1, 15, -32768, 0, 0},
      {1, 16, 0, 0, 0},
      {-1, 1, -2, -1, 32767},
      {-1, 15, -32768, -1, 1},
      {-1, 16, 0, -1, 0},
      {-32768, 15, 0, -1, 1},
      {-32768, 1, 0, -16384, 16384},
      {16384, 1, -32768, 8192, 8192},
      {12345, 3, -32312, 1543, 1543},
      {-2, 100, 0, -1, 0},
      {32767, 32767, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " by " << c.n);
    EXPECT_EQ(shiftLeft(c.x, c.n), c.left);
    EXPECT_EQ(shiftRightArith(c.x, c.n), c.arith);
    EXPECT_EQ(shiftRightLogical(c.x, c.n), c.logical);
  }
}

struct UnsignedCase {
  int16_t x, y;
  int16_t compare, product, quotient;
};

// The operands are stored signed but count as 0 to 65535, so -1 is the largest value. For -1 and 2
// the product 131070 wraps to 65534, written -2, and the quotient is 32767.
TEST(WordRoutines, UnsignedOperations) {
  const UnsignedCase cases[] = {
      {5, 5, 0, 25, 1},
      {-1, 1, 1, -1, -1},  // 65535
      {1, -1, -1, -1, 0},
      {-32768, 32767, 1, -32768, 1},  // 32768 > 32767; 32768 * 32767 mod 65536
      {255, 257, -1, -1, 0},          // 65535
      {-1, -1, 0, 1, 1},
      {256, 256, 0, 0, 1},
      {300, 300, 0, 24464, 1},  // 90000 mod 65536
      {-1, 2, 1, -2, 32767},
      {-2, -1, -1, 2, 0},  // 65534 div 65535
      {7, 2, 1, 14, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    EXPECT_EQ(unsignedCompare(c.x, c.y), c.compare);
    EXPECT_EQ(unsignedMult(c.x, c.y), c.product);
    EXPECT_EQ(unsignedDiv(c.x, c.y), c.quotient);
  }
}

TEST(WordRoutines, BytesMergeAndSplit) {
  EXPECT_EQ(mergeBytes(1, 2), 258);
  EXPECT_EQ(mergeBytes(-1, -1), -1);
  // Just the low byte of each argument counts: 0x34 and 0x78 are kept, 0x12 and 0x56 are dropped.
  EXPECT_EQ(mergeBytes(0x1234, 0x5678), 0x3478);
  EXPECT_EQ(mergeBytes(128, 0), -32768);
  EXPECT_EQ(mergeBytes(0, 511), 255);
  const int16_t values[][3] = {
      {-1, 255, 255}, {0x1234, 0x12, 0x34}, {-32768, 128, 0}, {255, 0, 255}};
  for (const auto& v : values) {
    // Both halves come back as 0 to 255 without sign extension, so -1 splits into 255 and 255.
    EXPECT_EQ(highByte(v[0]), v[1]) << v[0];
    EXPECT_EQ(lowByte(v[0]), v[2]) << v[0];
    EXPECT_EQ(mergeBytes(highByte(v[0]), lowByte(v[0])), v[0]);
  }
}

TEST(WordRoutines, RealPatterns) {
  struct {
    float r;
    int16_t hi, lo;
  } cases[] = {{1.0f, 0x3F80, 0}, {-2.5f, -16352, 0}, {0.1f, 0x3DCC, -13107}, {0.0f, 0, 0}};
  for (const auto& c : cases) {
    uint32_t bits;
    // Copying the bytes keeps the exact pattern, where a cast would convert the value.
    std::memcpy(&bits, &c.r, 4);
    EXPECT_EQ(realHigh(bits), c.hi) << c.r;
    EXPECT_EQ(realLow(bits), c.lo) << c.r;
    // The low word must not spread its sign into the high one: 0.1 is 0x3DCCCCCD, whose low half
    // 0xCCCD is the negative number -13107.
    EXPECT_EQ(mergeRealBits(c.hi, c.lo), bits) << c.r;
  }
  // A NaN pattern goes through untouched.
  EXPECT_EQ(mergeRealBits(0x7F80, 1), 0x7F800001u);
}

uint16_t crcOf(const char* s, uint16_t start) {
  uint16_t crc = start;
  for (; *s; ++s) crc = crc16Update(crc, static_cast<uint8_t>(*s));
  return crc;
}

TEST(WordRoutines, CrcCheckValues) {
  EXPECT_EQ(crcOf("123456789", 0), 0x31C3);       // the XMODEM check value
  EXPECT_EQ(crcOf("123456789", 0xFFFF), 0x29B1);  // the CCITT-FALSE check value
  EXPECT_EQ(crcOf("", 0x1234), 0x1234);
  EXPECT_EQ(crc16Update(0, 0), 0);
  // The byte enters as 0x8000. The first shift folds in 0x1021, three more give 0x8108, the fifth
  // folds again to 0x1231, and the last three give 0x9188.
  EXPECT_EQ(crc16Update(0, 0x80), 0x9188);  // one step through the polynomial
}

}  // namespace
