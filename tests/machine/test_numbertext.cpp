// The number texts of write() and read() on text files: real rounding in
// both forms, the field rules at their edges, and malformed input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "machine/numbertext.h"

namespace {

// A text file's characters from a string: '\n' is a line end.
struct StringIn {
  std::string s;
  size_t at = 0;
  int peek() const {
    if (at >= s.size()) return SCAN_EOF;
    if (s[at] == '\n') return SCAN_EOLN;
    return (unsigned char)s[at];
  }
  void advance() {
    if (at < s.size()) at++;
  }
  std::string rest() const { return s.substr(at); }
};

TEST(NumberText, Integers) {
  struct Case {
    int16_t v;
    const char* text;
  } cases[] = {{0, "0"}, {7, "7"}, {-5, "-5"}, {32767, "32767"}, {-32768, "-32768"}, {-10, "-10"}, {1000, "1000"}};
  for (const Case& c : cases) {
    char buf[7];
    size_t n = formatInteger(buf, c.v);
    EXPECT_EQ(std::string(buf, n), c.text) << c.v;
  }
}

TEST(NumberText, FloatingForm) {
  struct Case {
    float r;
    int w;
    const char* text;
  } cases[] = {
      // The default width: 13 decimals.
      {3.5f, 20, " 3.5000000000000E+00"},
      {-3.5f, 20, "-3.5000000000000E+00"},
      {0.0f, 20, " 0.0000000000000E+00"},
      {-0.0f, 20, " 0.0000000000000E+00"},
      // 0.1 is 0.100000001490116119384765625 in binary32.
      {0.1f, 20, " 1.0000000149012E-01"},
      // Below 8 the width is 8: one decimal.
      {3.5f, 1, " 3.5E+00"},
      {3.5f, 0, " 3.5E+00"},
      {3.5f, -4, " 3.5E+00"},
      {123.0f, 8, " 1.2E+02"},
      {-123.0f, 9, "-1.23E+02"},
      // Rounding carries into the exponent.
      {9.96f, 8, " 1.0E+01"},
      {99999.0f, 10, " 1.000E+05"},
      // The ends of the range keep two exponent digits.
      {3.4028235e38f, 12, " 3.40282E+38"},
      {1.17549435e-38f, 12, " 1.17549E-38"},
      {1e-40f, 10, " 1.000E-40"},
      {std::numeric_limits<float>::denorm_min(), 10, " 1.401E-45"},
  };
  std::string out;
  for (const Case& c : cases) {
    formatRealFloating(out, c.r, c.w);
    EXPECT_EQ(out, c.text) << c.r << ":" << c.w;
  }
}

TEST(NumberText, FloatingFormOfWideFields) {
  std::string out;
  formatRealFloating(out, 1.0f, 1000);
  ASSERT_EQ(out.size(), 1000u);
  EXPECT_EQ(out.substr(0, 3), " 1.");
  EXPECT_EQ(out.substr(3, 993), std::string(993, '0'));
  EXPECT_EQ(out.substr(996), "E+00");
  // 0.1's binary value has 27 significant digits, then zeros.
  formatRealFloating(out, 0.1f, 60);
  EXPECT_EQ(out, " 1.00000001490116119384765625000000000000000000000000000E-01");
}

TEST(NumberText, FixedForm) {
  struct Case {
    float r;
    int d;
    const char* text;
  } cases[] = {
      {3.14159f, 2, "3.14"},
      {-3.14159f, 3, "-3.142"},
      {0.5f, 1, "0.5"},
      {0.0f, 2, "0.00"},
      {-0.0f, 1, "0.0"},
      // A negative value is written with its sign, even when its digits
      // round to zero.
      {-0.001f, 2, "-0.00"},
      // Exact binary ties round to the even digit.
      {0.125f, 2, "0.12"},
      {0.375f, 2, "0.38"},
      {2.5f, 0, "2"},
      // No fraction digits: no point.
      {3.7f, 0, "4"},
      {3.7f, -1, "4"},
      {1e10f, 1, "10000000000.0"},
      {0.1f, 10, "0.1000000015"},
      {3.4028235e38f, 1, "340282346638528859811704183484516925440.0"},
      {-1e-30f, 3, "-0.000"},
  };
  std::string out;
  for (const Case& c : cases) {
    formatRealFixed(out, c.r, c.d);
    EXPECT_EQ(out, c.text) << c.r << ":" << c.d;
  }
}

TEST(NumberText, NonFiniteReals) {
  std::string out;
  float inf = std::numeric_limits<float>::infinity();
  float nan = std::numeric_limits<float>::quiet_NaN();
  formatRealFloating(out, inf, 20);
  EXPECT_EQ(out, "Inf");
  formatRealFloating(out, -inf, 20);
  EXPECT_EQ(out, "-Inf");
  formatRealFixed(out, nan, 2);
  EXPECT_EQ(out, "NaN");
}

TEST(NumberText, ReadInteger) {
  struct Case {
    const char* in;
    int fail;
    int16_t v;
    const char* rest;  // what stays unread
  } cases[] = {
      {"12", 0, 12, ""},
      {"  12 34", 0, 12, " 34"},
      {"\n\n \t-7x", 0, -7, "x"},
      {"+5\n", 0, 5, "\n"},
      {"007", 0, 7, ""},
      {"32767", 0, 32767, ""},
      {"-32768", 0, -32768, ""},
      {"32768", FAIL_RANGE, 0, ""},
      {"-32769", FAIL_RANGE, 0, ""},
      {"123456789012345678901234567890;", FAIL_RANGE, 0, ";"},
      {"", FAIL_DISK_READ, 0, ""},
      {"  \n \n", FAIL_DISK_READ, 0, ""},
      {"x", FAIL_NUMERIC_FORMAT, 0, "x"},
      {"-", FAIL_NUMERIC_FORMAT, 0, ""},
      {"- 5", FAIL_NUMERIC_FORMAT, 0, " 5"},
      {"+-5", FAIL_NUMERIC_FORMAT, 0, "-5"},
      {"1.5", 0, 1, ".5"},
  };
  for (const Case& c : cases) {
    StringIn in{c.in};
    int16_t v = 0;
    EXPECT_EQ(scanInteger(in, v), c.fail) << c.in;
    if (c.fail == 0) {
      EXPECT_EQ(v, c.v) << c.in;
    }
    EXPECT_EQ(in.rest(), c.rest) << c.in;
  }
}

TEST(NumberText, ReadReal) {
  struct Case {
    const char* in;
    int fail;
    float v;
    const char* rest;
  } cases[] = {
      {"3.5", 0, 3.5f, ""},
      {" \n-0.25e1 ", 0, -2.5f, " "},
      {"12", 0, 12.0f, ""},
      {"1E2", 0, 100.0f, ""},
      {"1e+2x", 0, 100.0f, "x"},
      {"+1e-2", 0, 0.01f, ""},
      {"0.1", 0, 0.1f, ""},
      // Correctly rounded to binary32: ties go to even.
      {"16777217", 0, 16777216.0f, ""},
      {"16777219", 0, 16777220.0f, ""},
      {"0.100000001490116119384765625", 0, 0.1f, ""},
      {"3.4028235e38", 0, 3.4028235e38f, ""},
      {"1e-50", 0, 0.0f, ""},
      {"1e-40", 0, 1e-40f, ""},
      {"3.4028236e38", FAIL_REAL_OVERFLOW, 0, ""},
      {"1e400", FAIL_REAL_OVERFLOW, 0, ""},
      {"1.", FAIL_NUMERIC_FORMAT, 0, ""},
      {"1.x", FAIL_NUMERIC_FORMAT, 0, "x"},
      {".5", FAIL_NUMERIC_FORMAT, 0, ".5"},
      {"1e", FAIL_NUMERIC_FORMAT, 0, ""},
      {"1e-x", FAIL_NUMERIC_FORMAT, 0, "x"},
      {"-x", FAIL_NUMERIC_FORMAT, 0, "x"},
      {"", FAIL_DISK_READ, 0, ""},
      {" \n ", FAIL_DISK_READ, 0, ""},
  };
  std::string scratch;
  for (const Case& c : cases) {
    StringIn in{c.in};
    float v = -1;
    EXPECT_EQ(scanReal(in, v, scratch), c.fail) << c.in;
    if (c.fail == 0) {
      EXPECT_EQ(v, c.v) << c.in;
    }
    EXPECT_EQ(in.rest(), c.rest) << c.in;
  }
}

}  // namespace
