// The scanner: symbols, values, texts and lexical diagnostics.
#include <gtest/gtest.h>

#include <ctime>
#include <random>
#include <vector>

#include "tests/unit/scan_util.h"

namespace {

// Pins down what the scanner delivers by rendering its symbols as one line of text and comparing
// that with a literal. Table rows pass through scanAll, each as a test of its own, while the tests
// below them build a TestCompiler and read its tables or call INSYMBOL and STRINSERT directly. The
// string storage tests follow the chain of chunks from STRHEAD through LINK, with LAST as the fill
// mark of a chunk. The closing tests feed unfinished and random sources and check that the run
// still ends.
struct Case {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  std::string src;
  // Symbols joined by " | ". Numbers in braces are the diagnostics met on the way to that symbol:
  // in "# a!?b" the "!" and "?" both count for B, giving {108,108}.
  std::string want;
};

// The text ends at the first zero byte, so a row built with this can hold high codes but no NUL.
std::string S(const char* s) { return std::string(s); }

// Must stay above CASES, whose initializer reads it. It has the length of the longest text kept
// whole: with "bc" appended, the row string_101 still wants these 100 characters, plus diagnostic
// 99.
const std::string A100(100, 'a');

// Some values need working out. In int_overflow_restarts, 12345 overflows at the 6 and restarts
// from 0, 7890 overflows at the 1, and the final 2 is left with two 100s. The charconst row wants
// 44 for (:300:), which is 300 modulo 256, whereas the same text inside a string under H+ stays as
// seven characters. In the long reals, surplus fraction digits vanish silently, but losing the
// period or an exponent digit gives 100.
const Case CASES[] = {
    // Identifiers and reserved words.
    {"case_of_words", "program PROGRAM Program programs\n",
     "PROGSY | PROGSY | PROGSY | IDENT PROGRAMS"},
    {"long_names", "procedures abcdefghij abcdefghik\n",
     "IDENT PROCEDUR | IDENT ABCDEFGH | IDENT ABCDEFGH"},
    {"otherwise", "otherwise x Otherwis\n", "IDENT OTHERWIS ow | IDENT X | IDENT OTHERWIS"},
    {"underscore", "x_1 _ a1\n", "IDENT X_1 | IDENT _ | IDENT A1"},
    {"directives_not_reserved", "forward external intrinsic\n",
     "IDENT FORWARD | IDENT EXTERNAL | IDENT INTRINSI"},
    {"all_reserved",
     "do end else case downto goto to type div const of and file or mod while set\n"
     "record packed not then procedure var repeat if for in with array function\n"
     "begin until label\n",
     "DOSY | ENDSY | ELSESY | CASESY | DOWNTOSY | GOTOSY | TOSY | TYPESY | MULOP IDIV | "
     "CONSTSY | OFSY | MULOP ANDOP | FILESY | ADDOP OROP | MULOP IMOD | WHILESY | SETSY | "
     "RECORDSY | PACKEDSY | NOTSY | THENSY | PROCSY | VARSY | REPEATSY | IFSY | FORSY | "
     "RELOP INOP | WITHSY | ARRAYSY | FUNCSY | BEGINSY | UNTILSY | LABELSY"},
    {"near_words", "dos ends iff begins ot of1\n",
     "IDENT DOS | IDENT ENDS | IDENT IFF | IDENT BEGINS | IDENT OT | IDENT OF1"},

    // Integers.
    {"int_limits", "32767 32768 0000000000000012 1234567890123\n",
     "INTCONST 32767 | INTCONST 0 {100} | INTCONST 12 | INTCONST 0 {100}"},
    {"int_zero", "0 007 00\n", "INTCONST 0 | INTCONST 7 | INTCONST 0"},
    {"int_overflow_restarts", "99999 123456789012\n",
     "INTCONST 0 {100} | INTCONST 2 {100,100}"},
    {"int_then_ident", "12abc\n", "INTCONST 12 | IDENT ABC"},

    // Numbers next to periods.
    {"subrange", "1..10\n", "INTCONST 1 | COLON | INTCONST 10"},
    {"bracket_alt", "a[1.) (.1.)\n",
     "IDENT A | LBRACK | INTCONST 1 | RBRACK | LBRACK | INTCONST 1 | RBRACK"},

    // Reals keep their text.  (A line starting with 8 digits would carry a
    // sequence number.)
    {"real_texts", "3.5e-2 0.25 1e10 2.0E+3\n",
     "REALCONST [ 03.5e-2      ] | REALCONST [ 0.25         ] | REALCONST [ 01e10        ] | "
     "REALCONST [ 02.0E+3      ]"},
    {"real_missing_digits", "1.E5 1.5E+ 2.x\n",
     "REALCONST [ 01.E5        ] {98} | REALCONST [ 01.5E+       ] {98} | "
     "REALCONST [ 02.          ] {98} | IDENT X"},
    {"real_long_fraction", " 12345678901.5 1.23456789012345\n",
     "REALCONST [ 012345678901.] | REALCONST [ 01.2345678901]"},
    {"real_too_long", " 123456789012.5 1.5e12345678901\n",
     "REALCONST [ 0123456789012] {100} | REALCONST [ 01.5e12345678] {100}"},

    // Strings (a line is scanned up to the margin: W109 for the long ones).
    {"strings", "'It''s' '' 'x' ''''\n",
     "STRINGCONST 4 'It's' | STRINGCONST 0 '' | STRINGCONST 1 #120 | STRINGCONST 1 #39"},
    {"string_unclosed", "'abc\nx\n", "STRINGCONST 3 'abc' {99} | IDENT X"},
    {"string_quote_at_line_end", "'ab''\nx\n", "STRINGCONST 3 'ab'' {99} | IDENT X"},
    {"string_100", "{$W109}\n'" + A100 + "'\n", "STRINGCONST 100 '" + A100 + "'"},
    {"string_101", "{$W109}\n'" + A100 + "bc' x\n", "STRINGCONST 100 '" + A100 + "' {99} | IDENT X"},
    {"string_high_codes", S("'\xe9t\xe9' '\xff'\n"),
     "STRINGCONST 3 '\\xe9t\\xe9' | STRINGCONST 1 #255"},
    {"string_no_modify_without_h", "'(:65:)'\n", "STRINGCONST 6 '(:65:)'"},

    // Character constants "(:n:)".
    {"charconst", "(:65:) (: 7 :) (:300:)\n",
     "STRINGCONST 1 #65 {118} | STRINGCONST 1 #7 {118} | STRINGCONST 1 #44 {118}"},
    {"charconst_iso_off", "{$S-}(:65:)\n", "STRINGCONST 1 #65"},
    {"charconst_no_digit", "(:x:)\n", "OTHERSY {118,14} | IDENT X | COLON | RPARENT"},
    {"charconst_no_colon", "(:65)\n", "OTHERSY {118,4} | RPARENT"},
    {"charconst_no_paren", "(:65:x\n", "OTHERSY {118,3} | IDENT X"},

    // Operators and special symbols.
    {"relops", "<> <= >= < > = =<\n",
     "RELOP NEOP | RELOP LEOP | RELOP GEOP | RELOP LTOP | RELOP GTOP | RELOP EQOP | "
     "RELOP EQOP | RELOP LTOP"},
    {"arith", "+ - * / & div mod and or in not\n",
     "ADDOP PLUS | ADDOP MINUS | MULOP MUL | MULOP RDIV | MULOP ANDOP | MULOP IDIV | "
     "MULOP IMOD | MULOP ANDOP | ADDOP OROP | RELOP INOP | NOTSY"},
    {"specials", ":= : % %= .. . ( ) [ ] , ; ^ @ $ }\n",
     "BECOMES | COLON | COLON | BECOMES | COLON | PERIOD | LPARENT | RPARENT | LBRACK | "
     "RBRACK | COMMA | SEMICOLON | ARROW | ARROW | OTHERSY | OTHERSY"},
    {"end_period", "end.\n", "ENDSY | PERIOD"},

    // Separators and illegal characters.
    {"tabs", "a\t:=\tb\n", "IDENT A | BECOMES | IDENT B"},
    {"illegal", "# a!?b\n", "IDENT A {108} | IDENT B {108,108}"},
    {"illegal_more", "\\`|~\x7f x\n", "IDENT X {108,108,108,108,108}"},
    {"high_codes", S("ab\xc8" "cd \xff x\n"), "IDENT AB | IDENT CD {108} | IDENT X {108}"},

    // Comments.
    {"paren_comment", "(* a *) x (**) y\n", "IDENT X | IDENT Y"},
    {"brace_inner_opener", "{ a { b } x\n", "IDENT X {116}"},
    {"paren_inner_opener", "(* (* *) x\n", "IDENT X {116}"},
    {"paren_inner_closes", "(* a (*) x\n", "IDENT X {116}"},
    {"closers_do_not_mix", "{ *) } x (* } *) y\n", "IDENT X | IDENT Y"},
    {"multiline_comment", "(* a\n b\n *) x\n{\n}y\n", "IDENT X | IDENT Y"},
    {"quote_comment", "\"hi { (*\" x\n", "IDENT X {118}"},
    {"quote_comment_h", "{$H+}\"hi\" x\n", "IDENT X"},

    // Strings under H+.
    {"modify_crlf", "{$H+}'AB(:13:)(:10:)'\n", "STRINGCONST 4 'AB\\x0d\\x0a'"},
    {"modify_single", "{$H+}'(:65:)' '(:6:)'\n", "STRINGCONST 1 #65 | STRINGCONST 1 #6"},
    {"modify_too_big", "{$H+}'(:300:)'\n", "STRINGCONST 7 '(:300:)'"},
    {"modify_retry", "{$H+}'((:66:)' 'a(: 7 :)b' '(::)'\n",
     "STRINGCONST 2 '(B' | STRINGCONST 3 'a\\x07b' | STRINGCONST 4 '(::)'"},
    {"modify_high", "{$H+}'(:233:)x'\n", "STRINGCONST 2 '\\xe9x'"},
};

// Cases are shown by name, not as raw bytes.
void PrintTo(const Case& k, std::ostream* os) { *os << k.name; }

class ScannerCase : public ::testing::TestWithParam<Case> {};

TEST_P(ScannerCase, Symbols) {
  const Case& c = GetParam();
  // The source goes into the message because a failing case is otherwise shown by its name alone.
  EXPECT_EQ(scanAll(c.src), c.want) << "source: " << c.src;
}

INSTANTIATE_TEST_SUITE_P(Table, ScannerCase, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// A word may stand only in the slot its own hash gives, so no two words can share a slot and a
// lookup needs to compare just one entry.
TEST(Scanner, ReservedWordHashIsPerfect) {
  TestCompiler T("");
  const Compiler& C = T.C;
  int words = 0;
  for (int h = 0; h <= MAXHASH; h++) {
    // Entries are padded with blanks to ten characters; without trimming, the last letter and the
    // length used in the hash would be wrong.
    std::string w = C.RWD[static_cast<size_t>(h)].trimmed();
    if (w.empty()) {
      // An unused slot must carry neutral values, so that nothing looks like a symbol or operator
      // there.
      EXPECT_EQ(C.RSY[static_cast<size_t>(h)], OTHERSY) << h;
      EXPECT_EQ(C.ROP[static_cast<size_t>(h)], NOOP) << h;
      continue;
    }
    words++;
    // Worked from the slots checked below: PROGRAM has 7 letters and sits at 36, so P and M add
    // 29; OTHERWISE has 9 letters and sits at 9, so O and E add 0.
    int hash = C.HASHCHAR[static_cast<size_t>(w.front())] + C.HASHCHAR[static_cast<size_t>(w.back())] +
               static_cast<int>(w.size());
    EXPECT_EQ(hash, h) << w;
  }
  // The loop accepts any empty slot, so only this count notices a word that has dropped out of the
  // table.
  EXPECT_EQ(words, 35);
  EXPECT_EQ(C.RWD[36].str(), "PROGRAM   ");
  EXPECT_EQ(C.RWD[9].str(), "OTHERWISE ");
  // These names are kept at eight characters, the length to which identifiers are cut, hence
  // INTRINSI.
  EXPECT_EQ(C.FWDID.str(), "FORWARD ");
  EXPECT_EQ(C.EXTERNID.str(), "EXTERNAL");
  EXPECT_EQ(C.INTRINID.str(), "INTRINSI");
}

TEST(Scanner, CharacterClasses) {
  TestCompiler T("");
  const Compiler& C = T.C;
  std::string special;
  // Collects in ascending code order, so the literal below must list its characters in that order,
  // beginning with the blank.
  for (int k = 0; k < 128; k++)
    if (C.CHARTP[static_cast<size_t>(k)] == SPECIAL) special += static_cast<char>(k);
  EXPECT_EQ(special, " \"$%&'()*+,-./:;<=>@[]^{}");
  EXPECT_EQ(C.CHARTP['_'], LETTER);
  EXPECT_EQ(C.CHARTP['Q'], LETTER);
  EXPECT_EQ(C.CHARTP['q'], LOWCASE);
  EXPECT_EQ(C.CHARTP['7'], NUMBER);
  // Tab, code 9, is ILLEGAL here although the "tabs" row expects no 108 for it; its role as a
  // separator does not come from this table.
  for (int k : {0, 9, 10, 13, 26, 31, int('!'), int('#'), int('?'), int('\\'), int('`'), int('|'), int('~'), 127})
    EXPECT_EQ(C.CHARTP[static_cast<size_t>(k)], ILLEGAL) << k;
}

// Strings of other lengths than 1 share chunks of 500 characters; a string
// never straddles two.
TEST(Scanner, StringTableChunks) {
  std::string src;
  const std::string s70(70, 'q');
  // Seven strings take 490 of the 500 places; the eighth would reach 560 and has to open a second
  // chunk.
  for (int i = 0; i < 8; i++) src += "'" + s70 + "'\n";
  TestCompiler T(src);
  std::vector<CSP> got;
  T.run([&] {
    // The loop has no exit of its own: the end of the source makes INSYMBOL leave the run. A
    // failed ASSERT returns only from the lambda, so the count is checked again afterwards.
    for (;;) {
      INSYMBOL(T.C);
      ASSERT_EQ(T.C.SY, STRINGCONST);
      got.push_back(T.C.VAL.VALP);
    }
  });
  ASSERT_EQ(got.size(), 8u);
  ASSERT_NE(T.C.STRHEAD, nullptr);
  for (size_t i = 0; i < 7; i++) {
    EXPECT_EQ(got[i]->CCLASS, STRG);
    EXPECT_EQ(got[i]->STRTABLE, T.C.STRHEAD);
    // Positions count from 1, so the strings start at 1, 71, 141 and so on up to 421.
    EXPECT_EQ(got[i]->STRFIRST, 1 + 70 * static_cast<int>(i));
    EXPECT_EQ(got[i]->STRLEN, 70);
    EXPECT_FALSE(got[i]->STRTEMP);
  }
  EXPECT_EQ(T.C.STRHEAD->LAST, 490);
  ASSERT_NE(T.C.STRHEAD->LINK, nullptr);
  EXPECT_EQ(got[7]->STRTABLE, T.C.STRHEAD->LINK);
  EXPECT_EQ(got[7]->STRFIRST, 1);
  EXPECT_EQ(T.C.STRHEAD->LINK->LAST, 70);
}

// A chunk added to the enclosing block's chain while a routine's heap
// mark is active (the look-ahead after the routine's end) survives the
// routine's release.
TEST(Scanner, StringChunkSurvivesRelease) {
  TestCompiler T("");
  Compiler& C = T.C;
  // A chain made by hand with a single full chunk forces the next STRINSERT to add one.
  C.STRHEAD = newRec<STRTAB>(C);
  C.STRHEAD->LAST = STRTBLEN;  // full
  // Taken after the full chunk exists but before the new one does, so the new chunk is the one put
  // at risk by the release.
  const Heap::Mark M = C.HEAP.mark();
  newRec<std::array<char, 60000>>(C);  // the routine's records fill the heap
  newRec<std::array<char, 60000>>(C);
  CSP A = newRec<CONSTREC>(C);
  STRINSERT(C, A, "abc", 3);
  C.HEAP.release(M);
  CSP B = newRec<CONSTREC>(C);
  // Claims heap space again after the release. Had the chunk been given back with the routine's
  // records, this record could land on top of it and spoil "abc".
  newRec<std::array<char, 60000>>(C);
  STRINSERT(C, B, "defg", 4);
  ASSERT_NE(C.STRHEAD->LINK, nullptr);
  EXPECT_EQ(B->STRTABLE, C.STRHEAD->LINK);
  // Right behind the three characters of "abc"; the four of "defg" then bring LAST to 7.
  EXPECT_EQ(B->STRFIRST, 4);
  EXPECT_EQ(C.STRHEAD->LINK->LAST, 7);
  EXPECT_EQ(std::string(&C.STRHEAD->LINK->CH[1], 7), "abcdefg");
}

// Room for a string is the first chunk of the chain with space enough,
// whatever the mix of lengths (a model of the chain decides).
TEST(Scanner, StringTableFirstFit) {
  TestCompiler T("");
  Compiler& C = T.C;
  C.STRHEAD = newRec<STRTAB>(C);
  std::vector<int> used{0};  // LAST of each chunk of the model
  // A fixed seed gives the same lengths on every run, so a failure can be repeated.
  std::mt19937 rng(7);
  const std::string text(STRMAX, 's');
  CSP K = newRec<CONSTREC>(C);
  for (int n = 0; n < 20000; n++) {
    // Both ends are included. Length 0 fits even a full chunk, so the model always places it in
    // the first one, at LAST + 1.
    int len = static_cast<int>(rng() % (STRMAX + 1));
    size_t want = 0;
    while (want < used.size() && used[want] + len > STRTBLEN) want++;
    if (want == used.size()) used.push_back(0);
    STRINSERT(C, K, text.c_str(), len);
    STRPT P = C.STRHEAD;
    // Stops at null if the real chain is shorter than the model, which leaves the mismatch to the
    // ASSERT below.
    for (size_t i = 0; i < want && P != nullptr; i++) P = P->LINK;
    ASSERT_EQ(K->STRTABLE, P) << "string " << n << " of length " << len;
    ASSERT_EQ(K->STRFIRST, used[want] + 1) << n;
    used[want] += len;
  }
  size_t chunks = 0;
  for (STRPT P = C.STRHEAD; P != nullptr; P = P->LINK) {
    ASSERT_LT(chunks, used.size());
    EXPECT_EQ(P->LAST, used[chunks]) << chunks;
    chunks++;
  }
  // Catches a chain that ended too early; the ASSERT_LT in the loop catches one with surplus
  // chunks before the model is indexed out of range.
  EXPECT_EQ(chunks, used.size());
}

// Many strings in one block: finding room does not walk the whole chain
// for every string.
TEST(Scanner, StringTableStaysLinear) {
  TestCompiler T("");
  Compiler& C = T.C;
  C.STRHEAD = newRec<STRTAB>(C);
  CSP K = newRec<CONSTREC>(C);
  // CPU time of this process, so that a loaded machine cannot fail it.
  const std::clock_t start = std::clock();
  // 25 strings fill a chunk, so this makes 16000 chunks. Walking from the head each time would
  // average about 8000 steps per string, over three billion in all.
  for (int n = 0; n < 400000; n++) STRINSERT(C, K, "abcdefghijklmnopqrst", 20);
  const double took = double(std::clock() - start) / CLOCKS_PER_SEC;
  // 400000 is a multiple of 25, so the last string is the 25th of its chunk and starts at 24 * 20
  // + 1.
  EXPECT_EQ(K->STRFIRST, 481);
  EXPECT_LT(took, 1.0);
}

// The end of the source inside a comment or a string ends the run cleanly.
TEST(Scanner, EndOfSourceInside) {
  // Each source begins with a complete "x", so there is one known symbol to look for before the
  // unfinished part.
  for (const char* src : {"x (* never closed\n", "x { open", "x \"open\n", "x 'abc", "x (*$L-",
                          "x (*", "x {$I'", "x (:", "x 12.", "x 1e"}) {
    TestCompiler T(src);
    std::string got = scanAll(T);
    EXPECT_EQ(got.substr(0, 7), "IDENT X") << src;
    // A short result shows that the scanner did not go on delivering symbols after the source ran
    // out.
    EXPECT_LT(got.size(), 80u) << src;
  }
}

// Arbitrary bytes: every call delivers a symbol, and the source's end
// ends the run.
TEST(Scanner, ArbitraryBytes) {
  std::mt19937 rng(12345);
  // Characters that open, close or continue tokens, comments and options, which purely random
  // bytes would seldom line up.
  const char pick[] = "(*){}$'\":.,=<>0123456789eE+-_aZ \t\n\r\x1a\x10#\x80\xff@^[]%&;/BWLSX";
  for (int round = 0; round < 400; round++) {
    std::string src;
    int n = static_cast<int>(rng() % 300);
    for (int i = 0; i < n; i++) {
      unsigned r = rng();
      // One draw serves twice: its lowest bit chooses between any byte and a picked one, and the
      // bits above 8 choose which. The - 1 leaves out the literal's closing zero.
      src += (r & 1) ? static_cast<char>(r >> 8) : pick[(r >> 8) % (sizeof pick - 1)];
    }
    TestCompiler T(src);
    int status = T.run([&] {
      // Far more calls than at most 299 bytes can need, so completing the loop would mean that the
      // end of the source was missed.
      for (int k = 0; k < 5000; k++) INSYMBOL(T.C);
    });
    EXPECT_NE(status, -1) << "round " << round;  // ended by the end of the source
  }
}

}  // namespace
