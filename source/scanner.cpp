// The lexical analyzer: symbols from the character stream of the reader,
// with its tables (reserved words by perfect hash, special symbols,
// operators, character classes) and the string table.
#include <type_traits>

#include "base/chars.h"
#include "pcode/pcode.h"
#include "source/source.h"

namespace {

inline int codeOf(char c) { return static_cast<unsigned char>(c); }

// Codes 128..255 lie outside the class table: they are illegal characters.
inline CHTP classOf(const Compiler& C, char c) {
  int k = codeOf(c);
  return k < 128 ? C.CHARTP[static_cast<size_t>(k)] : ILLEGAL;
}

inline bool isLetterClass(CHTP t) { return t == LETTER || t == LOWCASE || t == NUMBER; }

// Working storage of one number: DIGIT[1..DIGMAX] and the count K of
// positions used (real constants).
struct NUMBERSTATE {
  DIGSTRING DIGIT;
  int I = 0;  // positions of the integer part (DIGIT[1] blank, DIGIT[2] '0')
  int K = 0;
  bool DPRESOLVED = true;
  void put(int k, char c) {  // DIGIT[k], k in 1..DIGMAX
    if (k >= 1 && k <= DIGMAX) DIGIT[k - 1] = c;
  }
  char at(int k) const { return DIGIT[k - 1]; }
};

void USECHAR(Compiler& C, NUMBERSTATE& N) {
  if (N.K <= DIGMAX) N.K++;  // K beyond DIGMAX + 1 tells nothing new
  if (N.K <= DIGMAX) N.put(N.K, C.CH);
  else N.DPRESOLVED = false;
  NEXTCH(C);
}

void FORMINTEGER(Compiler& C, const NUMBERSTATE& N) {
  C.SY = INTCONST;
  C.OP = NOOP;
  if (N.I > DIGMAX) {  // more than 12 significant digits
    ERROR(C, XINTOVF);
    C.VAL.IVAL = 0;
    C.VAL.VALP = nullptr;
    return;
  }
  int V = 0;
  for (int k = 2; k <= N.I; k++) {
    int d = N.at(k) - '0';
    if (V < C.MXINT10) {
      V = 10 * V + d;
    } else if (V == C.MXINT10 && d <= MAXINT - 10 * C.MXINT10) {
      V = 10 * V + d;
    } else {
      ERROR(C, XINTOVF);
      V = 0;
    }
  }
  C.VAL.IVAL = V;
  C.VAL.VALP = nullptr;
}

// Entered with CH = ".", "E" or "e" after the digits of N.
void FORMREAL(Compiler& C, NUMBERSTATE& N) {
  N.K = N.I;
  N.DPRESOLVED = N.K < DIGMAX;
  if (C.CH == '.') {
    USECHAR(C, N);
    if (C.CH == ')') {  // "1.)": the integer, then a closing bracket
      C.CH = ']';
      FORMINTEGER(C, N);
      return;
    }
    if (C.CH == '.') {  // "1..": the integer, then the subrange colon
      C.CH = ':';
      FORMINTEGER(C, N);
      return;
    }
    if (!isDigit(C.CH)) {
      ERROR(C, XPKTRDIG);
    } else {
      while (isDigit(C.CH)) {
        if (N.K < DIGMAX) USECHAR(C, N);
        else NEXTCH(C);  // further fraction digits are dropped
      }
    }
  }
  if (C.CH == 'E' || C.CH == 'e') {
    USECHAR(C, N);
    if (C.CH == '+' || C.CH == '-') USECHAR(C, N);
    if (!isDigit(C.CH)) {
      ERROR(C, XPKTRDIG);
    } else {
      while (isDigit(C.CH)) USECHAR(C, N);
    }
  }
  for (int k = N.K + 1; k <= DIGMAX; k++) N.put(k, ' ');
  CSP LVP = newRec<CONSTREC>(C);
  LVP->CCLASS = REEL;
  LVP->RVAL = N.DIGIT;
  C.SY = REALCONST;
  C.OP = NOOP;
  C.VAL.IVAL = 0;
  C.VAL.VALP = LVP;
  if (!N.DPRESOLVED) ERROR(C, XINTOVF);
}

void number(Compiler& C) {
  NUMBERSTATE N;
  N.DIGIT.fill(' ');
  N.put(1, ' ');
  N.put(2, '0');
  N.I = 2;
  while (C.CH == '0') NEXTCH(C);
  while (isDigit(C.CH)) {
    if (N.I <= DIGMAX) N.I++;  // I = DIGMAX + 1 already means "too many"
    N.put(N.I, C.CH);
    NEXTCH(C);
  }
  if (C.CH == '.' || C.CH == 'E' || C.CH == 'e') FORMREAL(C, N);
  else FORMINTEGER(C, N);
}

void identifier(Compiler& C) {
  LONGID IDA;
  IDA.fill(' ');
  int K = 0;
  do {
    if (K < IDSIZE) {
      char c = C.CH;
      if (classOf(C, c) == LOWCASE) c = static_cast<char>(codeOf(c) + C.LOWCVT);
      IDA[K] = c;
      K++;
    }
    NEXTCH(C);
  } while (isLetterClass(classOf(C, C.CH)));
  for (int k = 0; k < ALPHALIM; k++) C.ID[k] = IDA[k];
  C.SY = IDENT;
  C.OP = NOOP;
  if (K < IDSIZE) {
    int HASH = C.HASHCHAR[static_cast<size_t>(codeOf(IDA[0]) & 127)] +
               C.HASHCHAR[static_cast<size_t>(codeOf(IDA[K - 1]) & 127)] + K;
    if (HASH >= 0 && HASH <= MAXHASH && IDA == C.RWD[static_cast<size_t>(HASH)]) {
      if (C.RSY[static_cast<size_t>(HASH)] == OWISESY) {
        C.OWISEID = true;  // delivered as an identifier; CASE recognises it
      } else {
        C.SY = C.RSY[static_cast<size_t>(HASH)];
        C.OP = C.ROP[static_cast<size_t>(HASH)];
      }
    }
  }
}

// H option: "(:" blanks digits blanks ":)" inside a string stands for the
// character with that code (at most 255).  S is 1-based: S[1..LGTH].
void STRINGMODIFY(Compiler& C, STRINGTY& A) {
  auto S = [&A](int k) -> char& { return A[k - 1]; };
  int& L = C.LGTH;
  int I = 1;
  while (I < L - 2) {
    if (S(I) != '(') {
      I++;
      continue;
    }
    int START = I;
    int J = I + 1;
    if (S(J) != ':') {
      I = J;
      continue;
    }
    J++;
    while (J < L - 1 && S(J) == ' ') J++;
    if (!isDigit(S(J))) {
      I = J;
      continue;
    }
    int V = 0;
    while (J <= L - 2 && isDigit(S(J))) {
      if (V <= 255) V = 10 * V + (S(J) - '0');  // beyond 255 it stays too big
      J++;
    }
    while (J < L - 1 && S(J) == ' ') J++;
    if (S(J) != ':') {
      I = J;
      continue;
    }
    J++;
    if (S(J) != ')' || V > 255) {
      I = J;
      continue;
    }
    // The group START..J becomes one character.
    S(START) = static_cast<char>(V);
    int GONE = J - START;
    for (int k = J + 1; k <= L; k++) S(k - GONE) = S(k);
    L -= GONE;
    I = START + 1;
  }
}

void stringConst(Compiler& C) {
  STRINGTY ASTRING;
  ASTRING.fill(' ');
  C.LGTH = 0;
  C.SY = STRINGCONST;
  C.OP = NOOP;
  bool REPORTED = false;
  do {
    do {
      NEXTCH(C);
      C.LGTH++;  // bounded: a string never leaves its line
      if (C.LGTH <= STRMAX) ASTRING[C.LGTH - 1] = C.CH;
    } while (!C.EOL && C.CH != '\'');
    if (C.EOL) {
      ERROR(C, XSTGLNG);  // not closed on its line: ends here
      REPORTED = true;
    } else {
      NEXTCH(C);
    }
  } while (C.CH == '\'' && !C.EOL);
  C.LGTH--;  // the closing quote (or the end-of-line blank)
  if (C.LGTH > STRMAX) {
    if (!REPORTED) ERROR(C, XSTGLNG);
    C.LGTH = STRMAX;  // the first 100 characters are kept
  }
  if (C.ISON(HOPT)) STRINGMODIFY(C, ASTRING);
  if (C.LGTH == 1) {
    C.VAL.IVAL = codeOf(ASTRING[0]);
    C.VAL.VALP = nullptr;
  } else {
    CSP LVP = newRec<CONSTREC>(C);
    STRINSERT(C, LVP, ASTRING.c.data(), C.LGTH);
    C.VAL.IVAL = 0;
    C.VAL.VALP = LVP;
  }
}

// "(:" n ":)"; entered with CH = ":" after the "(".  True when well formed.
bool charConst(Compiler& C) {
  if (C.ISON(SOPT)) WARNING(C, WNONSTD);
  NEXTCH(C);
  while (C.CH == ' ' && !C.EOL) NEXTCH(C);
  if (!isDigit(C.CH)) {
    ERROR(C, XPKTINT);
    return false;
  }
  int V = 0;
  while (isDigit(C.CH)) {
    V = (10 * V + (C.CH - '0')) % 256;
    NEXTCH(C);
  }
  while (C.CH == ' ' && !C.EOL) NEXTCH(C);
  if (C.CH != ':') {
    ERROR(C, XPCKTCOL);
    return false;
  }
  NEXTCH(C);
  if (C.CH != ')') {
    ERROR(C, XPKTRP);
    return false;
  }
  NEXTCH(C);
  C.LGTH = 1;
  C.VAL.IVAL = V;
  C.VAL.VALP = nullptr;
  return true;
}

// "(*" comment; entered with CH the first character after the opener.
void parenComment(Compiler& C) {
  if (C.CH == '$') OPTIONS(C);
  for (;;) {
    if (C.CH == '*') {
      NEXTCH(C);
      if (C.CH == ')') {
        NEXTCH(C);
        return;
      }
    } else if (C.CH == '(') {
      NEXTCH(C);
      // Comments do not nest; this "*" may still begin the closing "*)".
      if (C.CH == '*') WARNING(C, WCOMMENT);
    } else {
      NEXTCH(C);
    }
  }
}

// "{" comment; entered with CH the first character after the opener.
void braceComment(Compiler& C) {
  if (C.CH == '$') OPTIONS(C);
  while (C.CH != '}') {
    if (C.CH == '{') WARNING(C, WCOMMENT);
    NEXTCH(C);
  }
  NEXTCH(C);
}

// The first chunk added to a block's chain.  FIT[n] is where the search
// for room for n characters starts: no chunk between this one and FIT[n]
// has n characters free, and chunks only ever fill up.  So room is still
// found in the first chunk with space enough, but at a cost linear in the
// number of strings of the block.
struct STRCHAIN {
  STRTAB T;  // first, so that a pointer to T is one to the whole
  STRPT FIT[STRMAX + 1];
};
static_assert(std::is_standard_layout_v<STRCHAIN>);

}  // namespace

void INSYMBOL(Compiler& C) {
  for (;;) {
    C.OWISEID = false;
    while (C.CH == ' ') NEXTCH(C);
    CHTP T = classOf(C, C.CH);
    if (T == ILLEGAL) {
      if (C.CH != TAB) ERROR(C, XNOTIMP);
      NEXTCH(C);
      continue;
    }
    C.OP = NOOP;
    if (T == LETTER || T == LOWCASE) {
      identifier(C);
      return;
    }
    if (T == NUMBER) {
      number(C);
      return;
    }
    switch (C.CH) {
      case '\'':
        stringConst(C);
        return;
      case ':':
      case '%':
        C.SY = COLON;
        NEXTCH(C);
        if (C.CH == '=') {
          C.SY = BECOMES;
          NEXTCH(C);
        }
        return;
      case '.':
        C.SY = PERIOD;
        NEXTCH(C);
        if (C.CH == '.') {
          C.SY = COLON;
          NEXTCH(C);
        } else if (C.CH == ')') {
          C.SY = RBRACK;
          NEXTCH(C);
        }
        return;
      case '<':
        C.SY = RELOP;
        C.OP = LTOP;
        NEXTCH(C);
        if (C.CH == '=') {
          C.OP = LEOP;
          NEXTCH(C);
        } else if (C.CH == '>') {
          C.OP = NEOP;
          NEXTCH(C);
        }
        return;
      case '>':
        C.SY = RELOP;
        C.OP = GTOP;
        NEXTCH(C);
        if (C.CH == '=') {
          C.OP = GEOP;
          NEXTCH(C);
        }
        return;
      case '(':
        C.SY = LPARENT;
        NEXTCH(C);
        if (C.CH == '*') {
          NEXTCH(C);
          parenComment(C);
          continue;
        }
        if (C.CH == '.') {
          C.SY = LBRACK;
          NEXTCH(C);
        } else if (C.CH == ':') {
          C.SY = charConst(C) ? STRINGCONST : OTHERSY;
        }
        return;
      case '{':
        NEXTCH(C);
        braceComment(C);
        continue;
      case '"':
        if (!C.ISON(HOPT)) WARNING(C, WNONSTD);
        do NEXTCH(C);
        while (C.CH != '"');
        NEXTCH(C);
        continue;
      case '*': case '+': case '-': case '=': case '/': case ')': case '@':
      case '[': case ']': case ',': case ';': case '^': case '$': case '&':
        C.OP = C.SOP[static_cast<size_t>(codeOf(C.CH))];
        C.SY = C.SSY[static_cast<size_t>(codeOf(C.CH))];
        NEXTCH(C);
        return;
      default:  // "}"
        C.SY = OTHERSY;
        NEXTCH(C);
        return;
    }
  }
}

void STRINSERT(Compiler& C, CSP K, const char* S, int LEN) {
  if (LEN < 0) LEN = 0;
  if (LEN > STRMAX) LEN = STRMAX;
  // Chunks made here outlive every heap release (see STRHEAP).
  auto newChunk = [&C]() { return new (C.STRHEAP.allocate(sizeof(STRTAB))) STRTAB{}; };
  if (C.STRHEAD == nullptr) C.STRHEAD = newChunk();  // before any block
  STRPT P = C.STRHEAD;
  if (P->LAST + LEN > STRTBLEN) {
    // The first chunk after the head is always one of ours and carries the
    // search starts; the walk then never passes a chunk twice for one length.
    if (P->LINK == nullptr) {
      STRCHAIN* E = new (C.STRHEAP.allocate(sizeof(STRCHAIN))) STRCHAIN{};
      for (STRPT& F : E->FIT) F = &E->T;
      P->LINK = &E->T;
    }
    STRCHAIN* E = reinterpret_cast<STRCHAIN*>(P->LINK);
    P = E->FIT[LEN];
    while (P->LAST + LEN > STRTBLEN) {
      if (P->LINK == nullptr) P->LINK = newChunk();
      P = P->LINK;
    }
    E->FIT[LEN] = P;
  }
  K->CCLASS = STRG;
  K->STRTABLE = P;
  K->STRFIRST = P->LAST + 1;
  K->STRTEMP = false;
  K->STRLEN = LEN;
  for (int i = 0; i < LEN; i++) P->CH[P->LAST + 1 + i] = S[i];
  P->LAST += LEN;
}

// ---------------------------------------------------------------- tables

void RESWORDS(Compiler& C) {
  int NEXTRW = 0;
  auto ENTER = [&C, &NEXTRW](const char* W, SYMBOL S, OPERATOR O) {
    if (NEXTRW > MAXHASH) return;
    C.RWD[static_cast<size_t>(NEXTRW)] = LONGID::of(W);
    C.RSY[static_cast<size_t>(NEXTRW)] = S;
    C.ROP[static_cast<size_t>(NEXTRW)] = O;
    NEXTRW++;
  };
  // In hash order: every word lands on its own hash.
  // clang-format off
  ENTER("", OTHERSY, NOOP);
  ENTER("", OTHERSY, NOOP);
  ENTER("DO", DOSY, NOOP);
  ENTER("END", ENDSY, NOOP);
  ENTER("ELSE", ELSESY, NOOP);
  ENTER("CASE", CASESY, NOOP);
  ENTER("DOWNTO", DOWNTOSY, NOOP);
  ENTER("GOTO", GOTOSY, NOOP);
  ENTER("TO", TOSY, NOOP);
  ENTER("OTHERWISE", OWISESY, NOOP);
  ENTER("TYPE", TYPESY, NOOP);
  ENTER("DIV", MULOP, IDIV);
  ENTER("CONST", CONSTSY, NOOP);
  ENTER("OF", OFSY, NOOP);
  ENTER("AND", MULOP, ANDOP);
  ENTER("FILE", FILESY, NOOP);
  ENTER("OR", ADDOP, OROP);
  ENTER("MOD", MULOP, IMOD);
  ENTER("WHILE", WHILESY, NOOP);
  ENTER("SET", SETSY, NOOP);
  ENTER("RECORD", RECORDSY, NOOP);
  ENTER("PACKED", PACKEDSY, NOOP);
  ENTER("NOT", NOTSY, NOOP);
  ENTER("THEN", THENSY, NOOP);
  ENTER("PROCEDURE", PROCSY, NOOP);
  ENTER("VAR", VARSY, NOOP);
  ENTER("REPEAT", REPEATSY, NOOP);
  ENTER("IF", IFSY, NOOP);
  ENTER("FOR", FORSY, NOOP);
  ENTER("IN", RELOP, INOP);
  ENTER("WITH", WITHSY, NOOP);
  ENTER("ARRAY", ARRAYSY, NOOP);
  ENTER("FUNCTION", FUNCSY, NOOP);
  ENTER("BEGIN", BEGINSY, NOOP);
  ENTER("UNTIL", UNTILSY, NOOP);
  ENTER("LABEL", LABELSY, NOOP);
  ENTER("PROGRAM", PROGSY, NOOP);
  // clang-format on
  for (int h = 37; h <= MAXHASH; h++) ENTER("", OTHERSY, NOOP);

  C.HASHCHAR.fill(0);
  static const struct { char c; int v; } HC[] = {
      {'A', 11}, {'B', 15}, {'C', 1},  {'F', 11}, {'G', 3},  {'H', 13},
      {'I', 14}, {'L', 15}, {'M', 14}, {'N', 13}, {'P', 15}, {'R', 14},
      {'S', 10}, {'T', 6},  {'U', 14}, {'V', 8},  {'W', 13}, {'Y', 15}};
  for (const auto& h : HC) C.HASHCHAR[static_cast<size_t>(codeOf(h.c))] = h.v;

  C.FWDID = ALPHA::of("FORWARD");
  C.EXTERNID = ALPHA::of("EXTERNAL");
  C.INTRINID = ALPHA::of("INTRINSI");
}

void SYMBOLS(Compiler& C) {
  C.SSY.fill(OTHERSY);
  auto S = [&C](char c, SYMBOL s) { C.SSY[static_cast<size_t>(codeOf(c))] = s; };
  S('+', ADDOP);
  S('-', ADDOP);
  S('*', MULOP);
  S('/', MULOP);
  S('&', MULOP);
  S('=', RELOP);
  S('<', RELOP);
  S('>', RELOP);
  S('(', LPARENT);
  S(')', RPARENT);
  S('[', LBRACK);
  S(']', RBRACK);
  S(',', COMMA);
  S(';', SEMICOLON);
  S('.', PERIOD);
  S(':', COLON);
  S('^', ARROW);
  S('@', ARROW);
  S('$', OTHERSY);
  S('\'', OTHERSY);
  S(' ', OTHERSY);
}

void RATORS(Compiler& C) {
  C.SOP.fill(NOOP);
  auto O = [&C](char c, OPERATOR o) { C.SOP[static_cast<size_t>(codeOf(c))] = o; };
  O('+', PLUS);
  O('-', MINUS);
  O('*', MUL);
  O('/', RDIV);
  O('=', EQOP);
  O('&', ANDOP);
  O('<', LTOP);
  O('>', GTOP);
}

void CHARTYPES(Compiler& C) {
  C.CHARTP.fill(ILLEGAL);
  for (int k = 'A'; k <= 'Z'; k++) C.CHARTP[static_cast<size_t>(k)] = LETTER;
  C.CHARTP[static_cast<size_t>('_')] = LETTER;
  for (int k = 'a'; k <= 'z'; k++) C.CHARTP[static_cast<size_t>(k)] = LOWCASE;
  for (int k = '0'; k <= '9'; k++) C.CHARTP[static_cast<size_t>(k)] = NUMBER;
  for (const char* p = " \"$%&'()*+,-./:;<=>@[]^{}"; *p; p++)
    C.CHARTP[static_cast<size_t>(codeOf(*p))] = SPECIAL;
}

// The scanner's and the code writer's tables, set once before the first
// symbol.
void INITTABLES(Compiler& C) {
  const Heap::Mark M = C.HEAP.mark();
  RESWORDS(C);
  SYMBOLS(C);
  RATORS(C);
  INSTRMNEMONICS(C);
  PROCMNEMONICS(C);
  CHARTYPES(C);
  C.HEAP.release(M);
}
