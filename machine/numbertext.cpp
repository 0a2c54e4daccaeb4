#include "machine/numbertext.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

size_t formatInteger(char* buf, int16_t v) {
  int32_t x = v;  // -32768 has no 16-bit negation
  char digits[6];
  size_t n = 0;
  uint32_t u = x < 0 ? uint32_t(-x) : uint32_t(x);
  do {
    digits[n++] = char('0' + u % 10);
    u /= 10;
  } while (u != 0);
  size_t len = 0;
  if (x < 0) buf[len++] = '-';
  while (n > 0) buf[len++] = digits[--n];
  return len;
}

namespace {
// The text of an infinity or NaN; false for a finite value.
bool specialText(std::string& out, float r) {
  if (std::isnan(r)) {
    out = "NaN";
    return true;
  }
  if (std::isinf(r)) {
    out = r < 0 ? "-Inf" : "Inf";
    return true;
  }
  return false;
}

// printf into `out`, which holds at least `room` characters afterwards.
template <class... Args>
void printTo(std::string& out, size_t at, size_t room, const char* format, Args... args) {
  out.resize(at + room + 1);
  int n = std::snprintf(out.data() + at, room + 1, format, args...);
  out.resize(at + size_t(n < 0 ? 0 : n));
}
}  // namespace

void formatRealFloating(std::string& out, float r, int w) {
  if (specialText(out, r)) return;
  if (r == 0) r = 0;  // minus zero is written as zero
  int width = w < 8 ? 8 : w;
  int decPlaces = width - 7;
  out.assign(1, r < 0 ? '-' : ' ');
  // The digits of the magnitude, then the exponent; binary32 exponents
  // need two digits at most.
  printTo(out, 1, size_t(decPlaces) + 8, "%.*E", decPlaces, double(std::fabs(r)));
}

void formatRealFixed(std::string& out, float r, int d) {
  if (specialText(out, r)) return;
  if (r == 0) r = 0;
  int decimals = d < 1 ? 0 : d;
  // 39 integer digits at most for binary32, a sign and a point.
  printTo(out, 0, size_t(decimals) + 42, "%.*f", decimals, double(r));
}

int realOfText(const std::string& text, float& r) {
  // The machine never changes the locale, so strtof reads a '.' point.
  float v = std::strtof(text.c_str(), nullptr);
  if (std::isinf(v)) return FAIL_REAL_OVERFLOW;
  r = v;
  return 0;
}
