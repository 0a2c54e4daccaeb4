// Numbers as text files show them: the bodies that write() puts into its
// fields, and the scanners that read() uses on a text file's characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/failures.h"

// Integer in decimal with a leading '-' if negative; returns the length.
// `buf` needs 7 bytes.
size_t formatInteger(char* buf, int16_t v);

// Real in floating form for write(r:w): exactly max(w, 8) characters, a
// sign position ('-' or blank), one digit, '.', the rest of the digits,
// 'E' and a signed two-digit exponent.  Digits are those of the exact
// binary value, correctly rounded.  Infinities and NaNs have no such form;
// they give "Inf", "-Inf" or "NaN", for the caller to right-align.
void formatRealFloating(std::string& out, float r, int w);

// Real in fixed form for write(r:w:d), without the padding: '-' if
// negative, the integer digits, and '.' with d digits unless d < 1.
void formatRealFixed(std::string& out, float r, int d);

// What the scanners read: the buffer variable of a text file.  `In` has
//   int peek();     the current character 0..255, SCAN_EOLN at a line end,
//                   SCAN_EOF at the end of the file
//   void advance(); move past the current character or line end
inline constexpr int SCAN_EOLN = -2;
inline constexpr int SCAN_EOF = -1;

namespace numbertext {
inline bool isDigit(int c) { return c >= '0' && c <= '9'; }
// Blanks, tabs and line ends come before a number.  Returns false at eof.
template <class In>
bool skipBlanks(In& in) {
  for (;;) {
    int c = in.peek();
    if (c == SCAN_EOF) return false;
    if (c != ' ' && c != '\t' && c != SCAN_EOLN) return true;
    in.advance();
  }
}
// Appends a digit sequence to `text`; returns the number of digits.
template <class In>
size_t takeDigits(In& in, std::string& text) {
  size_t n = 0;
  for (int c = in.peek(); isDigit(c); c = in.peek(), n++) {
    text.push_back(char(c));
    in.advance();
  }
  return n;
}
}  // namespace numbertext

// read(f, i): blanks and line ends, an optional sign, digits.  The first
// character after the number stays current.  Returns 0, or the failure:
// FAIL_DISK_READ at the end of the file, FAIL_NUMERIC_FORMAT without a
// digit, FAIL_RANGE outside -32768..32767 (all digits are consumed).
template <class In>
int scanInteger(In& in, int16_t& v) {
  if (!numbertext::skipBlanks(in)) return FAIL_DISK_READ;
  bool negative = false;
  int c = in.peek();
  if (c == '+' || c == '-') {
    negative = c == '-';
    in.advance();
    c = in.peek();
  }
  if (!numbertext::isDigit(c)) return FAIL_NUMERIC_FORMAT;
  int32_t value = 0;  // stops growing past the range, so cannot overflow
  bool tooBig = false;
  for (; numbertext::isDigit(c); c = in.peek()) {
    if (!tooBig) {
      value = value * 10 + (c - '0');
      if (value > 32768) tooBig = true;
    }
    in.advance();
  }
  if (negative) value = -value;
  if (tooBig || value > 32767) return FAIL_RANGE;
  v = int16_t(value);
  return 0;
}

// Converts the text of a number to the nearest binary32 value; returns 0
// or FAIL_REAL_OVERFLOW.  Values too small become subnormal or zero.
int realOfText(const std::string& text, float& r);

// read(f, r): as scanInteger, with the syntax of a signed real number
// (digits, then optionally '.' and digits, then optionally 'E' or 'e', a
// sign and digits); an integer is a real as well.  `text` is scratch space.
// Returns 0, FAIL_DISK_READ, FAIL_NUMERIC_FORMAT or FAIL_REAL_OVERFLOW.
template <class In>
int scanReal(In& in, float& r, std::string& text) {
  using numbertext::takeDigits;
  if (!numbertext::skipBlanks(in)) return FAIL_DISK_READ;
  text.clear();
  int c = in.peek();
  if (c == '+' || c == '-') {
    text.push_back(char(c));
    in.advance();
  }
  if (takeDigits(in, text) == 0) return FAIL_NUMERIC_FORMAT;
  if (in.peek() == '.') {
    text.push_back('.');
    in.advance();
    if (takeDigits(in, text) == 0) return FAIL_NUMERIC_FORMAT;
  }
  c = in.peek();
  if (c == 'e' || c == 'E') {
    text.push_back('e');
    in.advance();
    c = in.peek();
    if (c == '+' || c == '-') {
      text.push_back(char(c));
      in.advance();
    }
    if (takeDigits(in, text) == 0) return FAIL_NUMERIC_FORMAT;
  }
  return realOfText(text, r);
}
