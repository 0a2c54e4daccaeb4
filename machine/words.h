// The arithmetic of the word and representation routines (shifts, the
// unsigned operations, byte and real merging and splitting, CRC), on plain
// 16-bit values.  The routines' stack handling is in rt_words.cpp and
// rt_data.cpp; these stay free of the machine so that tables can pin them
// down.  Shift counts must be checked (n >= 0) by the caller.
#pragma once

#include <cstdint>

inline int16_t asInt(uint32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }

// Left shifts keep the low 16 bits: ASL and LSL differ only in name.
inline int16_t shiftLeft(int16_t x, int n) {
  if (n >= 16) return 0;
  return asInt(static_cast<uint32_t>(static_cast<uint16_t>(x)) << n);
}

// ASR fills with the sign bit.
inline int16_t shiftRightArith(int16_t x, int n) {
  if (n >= 16) return x < 0 ? -1 : 0;
  // Right shift of a negative value is arithmetic in C++20.
  return static_cast<int16_t>(x >> n);
}

// LSR fills with zeros.
inline int16_t shiftRightLogical(int16_t x, int n) {
  if (n >= 16) return 0;
  return asInt(static_cast<uint16_t>(x) >> n);
}

// UCOMPARE: -1, 0 or 1 by the unsigned values.
inline int16_t unsignedCompare(int16_t x, int16_t y) {
  uint16_t a = static_cast<uint16_t>(x), b = static_cast<uint16_t>(y);
  return a < b ? -1 : a > b ? 1 : 0;
}

// UMULT: the product modulo 65536.
inline int16_t unsignedMult(int16_t x, int16_t y) {
  return asInt(static_cast<uint32_t>(static_cast<uint16_t>(x)) * static_cast<uint16_t>(y));
}

// UDIV: the unsigned quotient; y must not be 0.
inline int16_t unsignedDiv(int16_t x, int16_t y) {
  return asInt(static_cast<uint16_t>(x) / static_cast<uint16_t>(y));
}

// MERGEBYT: hi and lo are cut to their low bytes.
inline int16_t mergeBytes(int16_t hi, int16_t lo) {
  return asInt((static_cast<uint32_t>(hi) & 0xFF) << 8 | (static_cast<uint32_t>(lo) & 0xFF));
}

// SPLITBYT: the high and the low byte, each 0..255.
inline int16_t highByte(int16_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v) >> 8); }
inline int16_t lowByte(int16_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v) & 0xFF); }

// MERGEREA / SPLITREA: a real's bit pattern as two 16-bit halves.  The
// patterns stay integers, so that no NaN is ever touched as a float.
inline uint32_t mergeRealBits(int16_t hi, int16_t lo) {
  return static_cast<uint32_t>(static_cast<uint16_t>(hi)) << 16 | static_cast<uint16_t>(lo);
}

inline int16_t realHigh(uint32_t bits) { return asInt(bits >> 16); }
inline int16_t realLow(uint32_t bits) { return asInt(bits); }

// CRC: one byte into a CRC-16 with the CCITT polynomial 0x1021, most
// significant bit first (so a start of 0 gives the XMODEM check value).
inline uint16_t crc16Update(uint16_t crc, uint8_t c) {
  crc = static_cast<uint16_t>(crc ^ (c << 8));
  for (int bit = 0; bit < 8; ++bit)
    crc = static_cast<uint16_t>(crc & 0x8000 ? (crc << 1) ^ 0x1021 : crc << 1);
  return crc;
}
