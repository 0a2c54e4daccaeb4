// Whole-program compilation and its marker lines, for the tests that check
// which diagnostics a program raises and where.
#pragma once

#include <string>
#include <vector>

#include "tests/unit/fixture.h"

// The start of a marker line in the listing and on the console.
inline const std::string MARKPREFIX = std::string(17, ' ') + "****  ";

// Compiles a whole program and returns its exit (-1: reached the end).
inline int compileProgram(TestCompiler& T) {
  return T.run([&] {
    INSYMBOL(T.C);
    PROGRAMME(T.C, T.C.BLOCKBEGSYS + T.C.STATBEGSYS - SETOFSYS{CASESY});
  });
}

// The marker lines of a listing, each with the number of the source line
// it stands under and its text after MARKPREFIX.
struct MarkerLine {
  int line;
  std::string text;
};

inline std::vector<MarkerLine> markerLines(const std::string& listing) {
  std::vector<MarkerLine> out;
  int lineno = 0;
  size_t at = 0;
  while (at < listing.size()) {
    size_t end = listing.find('\n', at);
    if (end == std::string::npos) end = listing.size();
    std::string l = listing.substr(at, end - at);
    at = end + 1;
    if (l.compare(0, MARKPREFIX.size(), MARKPREFIX) == 0) {
      out.push_back({lineno, l.substr(MARKPREFIX.size())});
    } else if (l.size() >= 8 && l[7] >= '0' && l[7] <= '9') {
      lineno = std::stoi(l.substr(0, 8)) / 1000;
    }
  }
  return out;
}

// The diagnostics of a listing as "line:pos:number", in listing order.
inline std::vector<std::string> diagnosticsOf(const std::string& listing) {
  std::vector<std::string> out;
  for (const MarkerLine& m : markerLines(listing)) {
    const std::string& l = m.text;
    int pos = 0;
    for (size_t i = 0; i < l.size(); i++) {
      if (l[i] == '^') pos = static_cast<int>(i) + 1;
      if (l[i] == '^' || l[i] == ',') {
        size_t j = i + 1;
        while (j < l.size() && l[j] >= '0' && l[j] <= '9') j++;
        out.push_back(std::to_string(m.line) + ":" + std::to_string(pos) + ":" +
                      l.substr(i + 1, j - i - 1));
        i = j - 1;
      }
    }
  }
  return out;
}

// Compiles each statement after HEAD, once with the end of the program and
// once cut off after it; lists those whose run neither reaches the end nor
// stops at the end of the source (status 2), each with how it ended.
template <class STATEMENTS>
std::string uncleanEnds(const char* HEAD, const STATEMENTS& STMTS) {
  std::string out;
  for (const char* stmt : STMTS) {
    for (const char* tail : {"\nend.\n", ""}) {
      TestCompiler T(std::string(HEAD) + "  " + stmt + tail, true);
      int r = compileProgram(T);
      if (r != -1 && r != 2) out += std::string(stmt) + " ended with " + std::to_string(r) + "\n";
    }
  }
  return out;
}

// One erroneous statement, compiled on line 9 after HEAD, with the
// diagnostics it must raise as "pos:number" in listing order.
struct StatementRow {
  const char* stmt;
  std::vector<std::string> want;
};

// Compiles each row's statement after HEAD (indented by two blanks, then
// "end."); lists every row that does not reach the end of the program or
// does not raise exactly its diagnostics, with the listing it gave.
inline std::string rowMismatches(const char* HEAD, const std::vector<StatementRow>& ROWS) {
  std::string out;
  for (const StatementRow& row : ROWS) {
    TestCompiler T(std::string(HEAD) + "  " + row.stmt + "\nend.\n", true);
    int r = compileProgram(T);
    std::vector<std::string> want;
    for (const std::string& w : row.want) want.push_back("9:" + w);
    std::vector<std::string> got = diagnosticsOf(T.listing());
    if (r != -1 || got != want) {
      out += std::string(row.stmt) + ": ended with " + std::to_string(r) + ", got";
      for (const std::string& g : got) out += " " + g;
      out += "\n" + T.listing() + "\n";
    }
  }
  return out;
}
