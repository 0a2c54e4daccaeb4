// Character tests of the compiler's text handling: ASCII only, whatever
// the locale.
#pragma once

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

inline char upCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
