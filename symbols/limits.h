// Limits of the compiler, its banner texts and the small fixed-size types
// (blank-padded texts, 128-element sets) the other records are made of.
//
// Pascal integers are 16-bit; they are held in `int` so that intermediate
// arithmetic cannot overflow in C++, and each producer of a value checks
// the 16-bit range where the value could leave it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

constexpr int ALPHALIM = 8;
constexpr int IDSIZE = 10;
constexpr int IDSIZEM1 = 9;
constexpr int MNEMSIZE = 3;
constexpr int DIGMAX = 14;
constexpr int STRMAX = 100;
constexpr int STRTBLEN = 500;
constexpr int MAXLEVEL = 10;
constexpr int DISPLIMIT = 20;
constexpr int MAXINT = 32767;
constexpr int MAXADDR = 32767;
// Whether V is a 16-bit integer: the one range check for values that could
// leave it (a wider value is refused with a diagnostic, never wrapped).
constexpr bool fitsInt16(long long V) { return V >= -MAXINT - 1 && V <= MAXINT; }
constexpr int SETLOW = 0;
constexpr int SETHIGH = 127;
constexpr int SETHIGH1 = 128;
constexpr int ORDMINCHAR = 0;
constexpr int ORDMAXCHAR = 255;
constexpr int CHARCNT = 256;
constexpr int MAXCHARVAL = 15;
constexpr int MAXHASH = 40;
constexpr int LINEMAX = 110;
constexpr int MAXINCLUDE = 2;
constexpr int MAXERRORS = 50;
constexpr int FNSIZE = 28;
constexpr int DLSIZE = 15;
constexpr int NUMLGH = 8;
constexpr int FTEXT = 8;
constexpr int FEOLN = 4;
constexpr int FCHARRAY = 16;
constexpr int INDCHARORD = 16;  // first character of an indentation-compressed line
constexpr char INDBASECHAR = ' ';
constexpr char TAB = 9;
constexpr char RUB = 127;
constexpr char NUL = 0;
constexpr int STDREALDD = 101;
constexpr int CHARMAX = 1;

inline constexpr const char* SIGNON =
    "BRIXOLT (pasctext, pasclist, prr, ef, output) [parm] V 3.1.9T ";
inline constexpr const char* LIST_HDR = "BRIXOLT Universal Compiler Ver. 3.1.9T ";

// Depth of parser recursion (statements, expressions, types, blocks) beyond
// which the run ends with a stack-overflow failure; well inside the default
// stack.
constexpr int MAXRECURSION = 1000;

template <int N>
struct PackedText {
  std::array<char, N> c{};
  char& operator[](int i) { return c[static_cast<size_t>(i)]; }
  char operator[](int i) const { return c[static_cast<size_t>(i)]; }
  static PackedText of(const char* s) {  // blank-padded, cut to N
    PackedText t;
    size_t n = std::strlen(s);
    for (int i = 0; i < N; i++) t.c[static_cast<size_t>(i)] = static_cast<size_t>(i) < n ? s[i] : ' ';
    return t;
  }
  void fill(char ch) { c.fill(ch); }
  // Compared character by character on the character codes.
  int compare(const PackedText& o) const {
    for (int i = 0; i < N; i++) {
      unsigned char a = static_cast<unsigned char>(c[static_cast<size_t>(i)]);
      unsigned char b = static_cast<unsigned char>(o.c[static_cast<size_t>(i)]);
      if (a != b) return a < b ? -1 : 1;
    }
    return 0;
  }
  bool operator==(const PackedText& o) const { return c == o.c; }
  bool operator!=(const PackedText& o) const { return c != o.c; }
  std::string str() const { return std::string(c.data(), N); }
  std::string trimmed() const {  // without trailing blanks
    int n = N;
    while (n > 0 && c[static_cast<size_t>(n - 1)] == ' ') n--;
    return std::string(c.data(), static_cast<size_t>(n));
  }
};

using ALPHA = PackedText<ALPHALIM>;    // identifier text
using LONGID = PackedText<IDSIZE>;     // reserved-word text
using MNEM = PackedText<MNEMSIZE>;     // mnemonic
using DIGSTRING = PackedText<DIGMAX>;  // digits of a real constant
using STRINGTY = PackedText<STRMAX>;   // text of a string constant
using FNTYP = PackedText<FNSIZE>;      // file or segment name
using DLTYPE = PackedText<DLSIZE>;     // date text
// One source line; index 1..LINEMAX as in the original (index 0 unused).
using ALINEBUFF = std::array<char, LINEMAX + 1>;

// A set of small ordinals 0..127 (Pascal sets, sets of STDPROC).
struct SET128 {
  uint64_t w[2] = {0, 0};
  bool has(int i) const { return i >= 0 && i < 128 && ((w[i >> 6] >> (i & 63)) & 1u); }
  void add(int i) { if (i >= 0 && i < 128) w[i >> 6] |= uint64_t{1} << (i & 63); }
  void remove(int i) { if (i >= 0 && i < 128) w[i >> 6] &= ~(uint64_t{1} << (i & 63)); }
  bool empty() const { return w[0] == 0 && w[1] == 0; }
  bool operator==(const SET128& o) const { return w[0] == o.w[0] && w[1] == o.w[1]; }
  SET128 operator+(const SET128& o) const { SET128 r; r.w[0] = w[0] | o.w[0]; r.w[1] = w[1] | o.w[1]; return r; }
  SET128 operator*(const SET128& o) const { SET128 r; r.w[0] = w[0] & o.w[0]; r.w[1] = w[1] & o.w[1]; return r; }
  SET128 operator-(const SET128& o) const { SET128 r; r.w[0] = w[0] & ~o.w[0]; r.w[1] = w[1] & ~o.w[1]; return r; }
};
