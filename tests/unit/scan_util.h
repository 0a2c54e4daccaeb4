// Symbols of a source as text, for the scanner and option tests.
#pragma once

#include <cstdio>
#include <string>

#include "tests/unit/fixture.h"

// The symbol's value indexes the table, so the names must stand in the order of the SYMBOL
// enumeration. If SYMBOLCOUNT grows without a new name here, the last entries are null pointers,
// which symText cannot turn into a string.
inline const char* symName(SYMBOL s) {
  static const char* const N[SYMBOLCOUNT] = {
      "IDENT", "INTCONST", "REALCONST", "STRINGCONST", "NOTSY", "MULOP", "ADDOP", "RELOP",
      "LPARENT", "RPARENT", "LBRACK", "RBRACK", "COMMA", "SEMICOLON", "PERIOD", "ARROW",
      "COLON", "BECOMES", "LABELSY", "CONSTSY", "TYPESY", "VARSY", "FUNCSY", "PROGSY",
      "PROCSY", "SETSY", "PACKEDSY", "ARRAYSY", "RECORDSY", "FILESY", "BEGINSY", "IFSY",
      "CASESY", "REPEATSY", "WHILESY", "FORSY", "WITHSY", "GOTOSY", "ENDSY", "ELSESY",
      "UNTILSY", "OFSY", "DOSY", "TOSY", "DOWNTOSY", "THENSY", "OWISESY", "OTHERSY"};
  return s < SYMBOLCOUNT ? N[s] : "?";
}

// NOOP must stay the last operator, since it serves as the upper bound of the table. The order of
// names follows the enumeration, as in symName.
inline const char* opName(OPERATOR o) {
  static const char* const N[16] = {"MUL",  "RDIV", "ANDOP", "IDIV", "IMOD", "PLUS",
                                    "MINUS", "OROP", "LTOP", "LEOP", "GEOP", "GTOP",
                                    "NEOP", "EQOP", "INOP", "NOOP"};
  return o <= NOOP ? N[o] : "?";
}

inline std::string showChars(const char* s, int n) {
  std::string r;
  for (int i = 0; i < n; i++) {
    // Without the unsigned step a byte such as 0xE4 could turn negative and print as more than two
    // hex digits, too long for the buffer.
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 32 && c < 127) {
      r += static_cast<char>(c);
    } else {
      char b[8];
      std::snprintf(b, sizeof b, "\\x%02x", c);
      r += b;
    }
  }
  return r;
}

// The symbol last read: "IDENT X", "INTCONST 5", "REALCONST [ 03.5        ]",
// "STRINGCONST 4 'It's'", "STRINGCONST 1 #65", "RELOP NEOP", "OTHERSY".
inline std::string symText(const Compiler& C) {
  std::string r = symName(C.SY);
  switch (C.SY) {
    case IDENT:
      r += " " + C.ID.trimmed();
      if (C.OWISEID) r += " ow";
      break;
    case INTCONST:
      r += " " + std::to_string(C.VAL.IVAL);
      break;
    case REALCONST:
      // VALP may be null, and the text then says nil instead of following the pointer.
      r += " [" + (C.VAL.VALP ? C.VAL.VALP->RVAL.str() : std::string("nil")) + "]";
      break;
    case STRINGCONST:
      r += " " + std::to_string(C.LGTH);
      // A string of length 1 is shown by its ordinal in IVAL, without a look at VALP. Longer ones
      // are a slice of a character table, STRLEN characters starting at STRFIRST.
      if (C.LGTH == 1) {
        r += " #" + std::to_string(C.VAL.IVAL);
      } else if (C.VAL.VALP && C.VAL.VALP->STRTABLE) {
        const CONSTREC& K = *C.VAL.VALP;
        r += " '" + showChars(&K.STRTABLE->CH[K.STRFIRST], K.STRLEN) + "'";
      }
      break;
    default:
      if (C.OP != NOOP) r += std::string(" ") + opName(C.OP);
      break;
  }
  return r;
}

// Every symbol of the source up to its end, joined by " | "; the
// diagnostics recorded while a symbol was read follow it as "{100,116}".
inline std::string scanAll(TestCompiler& T, int maxsyms = 10000) {
  // Declared outside the lambda because the scan may end by an exception that run catches; the
  // symbols gathered so far are then still returned. A symbol whose reading raises that exception
  // is not added.
  std::string out;
  T.run([&] {
    for (int n = 0; n < maxsyms; n++) {
      int before = T.C.ERRINX;
      INSYMBOL(T.C);
      // ERRLIST counts from 1. If ERRINX goes from 2 to 4, entries 3 and 4 are new; if it drops
      // from 2 to 1, the list was restarted while reading and entry 1 is new. An unchanged index
      // gives an empty range.
      int from = T.C.ERRINX >= before ? before + 1 : 1;
      std::string d;
      for (int k = from; k <= T.C.ERRINX; k++) {
        if (!d.empty()) d += ',';
        d += std::to_string(T.C.ERRLIST[static_cast<size_t>(k)].NMR);
      }
      if (!out.empty()) out += " | ";
      out += symText(T.C);
      if (!d.empty()) out += " {" + d + "}";
    }
  });
  return out;
}

// Scans with a fresh compiler in which the predeclared identifiers are not entered.
inline std::string scanAll(const std::string& src) {
  TestCompiler T(src);
  return scanAll(T);
}
