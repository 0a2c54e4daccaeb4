// The source reader: characters of a line, line ends, sequence numbers,
// margins, compressed lines, include files, end of the source.
#include "tests/unit/fixture.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

#define GTEST_DONT_DEFINE_FAIL 1
#include <gtest/gtest.h>

namespace {

// Every character the scanner would see until the source ends; the blank
// standing for a line end is shown as '|'.
std::string streamOf(TestCompiler& T, std::vector<int>* lines = nullptr) {
  std::string s;
  int status = T.run([&] {
    // The loop has no exit of its own: at the end of the source NEXTCH ends the run, and T.run
    // returns the status. The string is captured by reference, so it keeps what was gathered until
    // then.
    for (;;) {
      NEXTCH(T.C);
      // EOL has to be tested first, because CH holds an ordinary blank at a line end and could not
      // be told from a blank in the text.
      if (T.C.EOL) {
        s += '|';
        if (lines) lines->push_back(T.C.LINUMHI * 1000 + T.C.LINUMLO);
      } else {
        s += T.C.CH;
      }
    }
  });
  EXPECT_EQ(status, 2) << "the source ends with status 2";
  return s;
}

// A width of 0 keeps the default margin. The texts are std::string so that they can hold a NUL.
struct StreamCase {
  const char* name;
  std::string source;
  int width;
  std::string want;
};

// Cases are shown by name, not as raw bytes.
void PrintTo(const StreamCase& k, std::ostream* os) { *os << k.name; }

class ReaderStream : public ::testing::TestWithParam<StreamCase> {};

TEST_P(ReaderStream, Characters) {
  const StreamCase& k = GetParam();
  TestCompiler T(k.source);
  if (k.width) T.C.OPTIONSTATE.LINEWIDTH = k.width;
  EXPECT_EQ(streamOf(T), k.want);
}

// Longer than both the default margin of 80 and the widest of 109, so either cut shows in the
// length.
const std::string LONG120(120, 'a');

// Eight leading digits are a line number and are taken off the text, unless the number is too
// large, as 40000000 is. Code 26 ends the source even inside a line, and the part before it still
// gets its line end. Literals such as "\x1a" "cd" are split because a hex escape would otherwise
// swallow the letters c and d. The NUL case passes its length of 5, since a plain literal would
// stop at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReaderStream,
    ::testing::Values(
        StreamCase{"LfLines", "ab\ncd\n", 0, "ab|cd|"},
        StreamCase{"CrLfLines", "ab\r\ncd\r\n", 0, "ab|cd|"},
        StreamCase{"LastLineWithoutEnd", "ab\ncd", 0, "ab|cd|"},
        StreamCase{"NoLineEndAtAll", "abc", 0, "abc|"},
        StreamCase{"LoneCrIsACharacter", "a\rb\n", 0, "a\rb|"},
        StreamCase{"CrBeforeEndOfFile", "a\r", 0, "a\r|"},
        StreamCase{"Code26EndsTheFile", "ab\n\x1a" "cd\n", 0, "ab|"},
        StreamCase{"Code26InsideALine", "ab\x1a" "cd\nef\n", 0, "ab|"},
        StreamCase{"EmptyLines", "\n\nx\n", 0, "||x|"},
        StreamCase{"EmptyFile", "", 0, ""},
        StreamCase{"NulAndHighBytes", std::string("a\0b\xff\n", 5), 0, std::string("a\0b\xff|", 5)},
        StreamCase{"TabsPassUnchanged", "a\tb\n", 0, "a\tb|"},
        StreamCase{"DefaultMarginCutsAt80", LONG120 + "\n", 0, std::string(80, 'a') + "|"},
        StreamCase{"WidestMarginKeeps109", LONG120 + "\nb\n", 109, std::string(109, 'a') + "|b|"},
        StreamCase{"NarrowMargin", "abcdefghij\n", 5, "abcde|"},
        StreamCase{"NumberedLine", "00010000 begin\n", 0, " begin|"},
        StreamCase{"SevenDigitsAreText", "1234567\n", 0, "1234567|"},
        StreamCase{"EightDigitsOnly", "12345678\nx\n", 0, "|x|"},
        StreamCase{"NumberTooLargeIsText", "40000000 x\n", 0, "40000000 x|"},
        StreamCase{"CompressedLine", "\x10\x24" "abc\n", 0, "abc|"},
        StreamCase{"CompressedLineNoCount", "\x10\n", 0, "|"},
        StreamCase{"CompressedHugeIndent", "\x10\xff" "abc\n", 0, "|"},
        StreamCase{"IncludeWordOnShortLine", "$INCLUDE \n", 0, "$INCLUDE |"},
        StreamCase{"DollarLineNotInclude", "$INCLUDX a\n", 0, "$INCLUDX a|"}),
    [](const auto& p) { return std::string(p.param.name); });

// The margin of a compressed line counts in columns of the expanded line.
TEST(Reader, CompressedLineMargin) {
  // The four blanks take columns 1 to 4, which leaves columns 5 to 80 for text: 76 characters.
  // Counted in the stored line, that is the two code bytes plus 76, or position 78.
  TestCompiler T("\x10\x24" + std::string(100, 'x') + "\n");
  // Code 36: four blanks; the scanner reads up to position 80 - 2.
  EXPECT_EQ(streamOf(T), std::string(76, 'x') + "|");
}

TEST(Reader, LineNumbers) {
  // A line without a number gets the next full thousand: after 120450 comes 121000, after 7 comes
  // 1000. The largest number taken is 32767999. 50000123 is beyond it and is read as text, so that
  // line is simply counted on to 32768000.
  TestCompiler T(
      "a\n"
      "00120450 b\n"
      "c\n"
      "00000007 d\n"
      "e\n"
      "32767999 f\n"
      "50000123 g\n");
  std::vector<int> lines;
  streamOf(T, &lines);
  // hi * 1000 + lo per line
  std::vector<int> want = {1000, 120450, 121000, 7, 1000, 32767999, 32768000};
  EXPECT_EQ(lines, want);
}

// Past 32767 lines the number counts on instead of wrapping.
TEST(Reader, ManyLinesCountOn) {
  std::string src;
  for (int i = 0; i < 40000; i++) src += "x\n";
  TestCompiler T(src);
  std::vector<int> lines;
  streamOf(T, &lines);
  ASSERT_EQ(lines.size(), 40000u);
  // The product is 40000000, which fits an int, while 40000 alone would already overflow a signed
  // 16-bit counter.
  EXPECT_EQ(lines.back(), 40000 * 1000);
  EXPECT_EQ(T.C.LINUMHI, 40000);
}

TEST(Reader, ReadlnstrgCutsAndSkips) {
  TestCompiler T("");
  TextIn F;
  F.openMemory(std::string(200, 'z') + "\r\nnext\n");
  ALINEBUFF L;
  // The result is the number of characters kept, stored from index 1 with a zero behind them. The
  // other 91 characters and the line end are skipped, so the next call starts at "next".
  EXPECT_EQ(READLNSTRG(T.C, F, L), 109);
  EXPECT_EQ(L[109], 'z');
  EXPECT_EQ(L[110], 0);
  EXPECT_EQ(READLNSTRG(T.C, F, L), 4);
  EXPECT_EQ(std::string(&L[1], 4), "next");
  EXPECT_EQ(L[5], 0);
  EXPECT_TRUE(F.eof());
  // Past the end a call returns 0, the same as for an empty line, so callers need eof() to tell
  // the two apart.
  EXPECT_EQ(READLNSTRG(T.C, F, L), 0);
}

// A huge line without any line end is read in one pass.
TEST(Reader, HugeSingleLineIsLinear) {
  std::string src = "ab";
  // Only 78 of these characters are kept, but all 30 million have to be skipped. Work that grew
  // with the square of the length would go far beyond the ten seconds allowed.
  src.append(30u * 1000 * 1000, 'q');
  TestCompiler T(src);
  auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(streamOf(T), "ab" + std::string(78, 'q') + "|");
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  EXPECT_LT(secs, 10.0);
}

TEST(Reader, EndOfSourceMessage) {
  TestCompiler T("x\n");
  streamOf(T);
  EXPECT_EQ(T.console(), "*** EOF encountered ***\n");
  // The message with its newline is 24 characters long. Only the tail is compared, because the
  // source line is listed before it.
  EXPECT_EQ(T.listing().substr(T.listing().size() - 24), "*** EOF encountered ***\n");
  EXPECT_LT(T.C.JCW, 0);
}

// The message goes to the listing even with the listing switched off.
TEST(Reader, EndOfSourceMessageWithListingOff) {
  TestCompiler T("x\n");
  T.C.OPTIONSTATE.ISON[LOPT] = false;
  streamOf(T);
  EXPECT_EQ(T.listing(), "*** EOF encountered ***\n");
}

TEST(Reader, EchoIntoCodeFile) {
  TestCompiler T("ab\n00010020 cd\n");
  // The echo does not depend on the listing, which is switched off here. Each line goes to the
  // code file behind a semicolon, with its number right-aligned in eight columns; the digits
  // 00010020 appear there and no longer in the text.
  T.C.ECHOOUT = true;
  T.C.OPTIONSTATE.ISON[LOPT] = false;
  streamOf(T);
  EXPECT_EQ(T.code(),
            ";    1000     0:d        ab\n"
            ";   10020     0:d         cd\n");
  EXPECT_EQ(T.listing(), "*** EOF encountered ***\n");
}

// ---------------------------------------------------------------- includes

class Includes : public ::testing::Test {
 protected:
  std::string dir;
  // Each test gets a directory of its own, so files of one cannot satisfy an include in another.
  void SetUp() override {
    char tmpl[] = "/tmp/brxlXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override { std::system(("rm -rf " + dir).c_str()); }
  void write(const std::string& name, const std::string& text) {
    // Binary mode keeps the bytes as given, which matters for files without a final line end.
    std::ofstream(dir + "/" + name, std::ios::binary) << text;
  }
  std::string path(const std::string& name) { return dir + "/" + name; }
};

TEST_F(Includes, OpensAndRenumbers) {
  write("a.inc", "i1\ni2");
  TestCompiler T("l1\nl2\nl3\nl4\n$INCLUDE " + path("a.inc") + "\nl6\n");
  std::vector<int> lines;
  EXPECT_EQ(streamOf(T, &lines), "l1|l2|l3|l4|i1|i2|l6|");
  std::vector<int> want = {1000, 2000, 3000, 4000, 1001000, 1002000, 1003000};
  EXPECT_EQ(lines, want);
  EXPECT_EQ(T.C.INCLEVEL, 0);
  // The directive is listed, its included lines carry the letter A.
  std::string L = T.listing();
  EXPECT_NE(L.find("    5000     0:d        $INCLUDE " + path("a.inc") + "\n"), std::string::npos);
  EXPECT_NE(L.find(" 1001000     0:d A      i1\n"), std::string::npos);
  EXPECT_NE(L.find(" 1003000     0:d        l6\n"), std::string::npos);
}

TEST_F(Includes, LowerCaseAndBlanksBeforeName) {
  write("b.inc", "x\n");
  // The blanks before the name are skipped and the name ends at the next blank, so "trailing" is
  // ignored.
  TestCompiler T("$include     " + path("b.inc") + "  trailing\ny\n");
  EXPECT_EQ(streamOf(T), "x|y|");
}

TEST_F(Includes, OnAThousandKeepsTheNumber) {
  write("c.inc", "x\n");
  TestCompiler T("00999000 \n$INCLUDE " + path("c.inc") + "\n");
  std::vector<int> lines;
  streamOf(T, &lines);
  // The directive is line 1000 itself: the included line is 1001.
  std::vector<int> want = {999000, 1001000};
  EXPECT_EQ(lines, want);
}

TEST_F(Includes, TwoLevelsAndTheThirdRefused) {
  write("outer.inc", "o1\n$INCLUDE " + path("inner.inc") + "\no3\n");
  write("inner.inc", "n1\n$INCLUDE {deeper}\nn3\n");
  TestCompiler T("m1\n$INCLUDE " + path("outer.inc") + "\nm3\n");
  std::vector<int> lines;
  // The refused directive is scanned from column 9 on.
  EXPECT_EQ(streamOf(T, &lines), "m1|o1|n1| {deeper} |n3|o3|m3|");
  std::vector<int> want = {1000, 1001000, 2001000, 2002000, 2003000, 2004000, 2005000};
  EXPECT_EQ(lines, want);
  EXPECT_EQ(T.C.TOTALERR, 1);
  std::string L = T.listing();
  EXPECT_NE(L.find(" 2002000     0:d B      $INCLUDE {deeper}\n" + std::string(17, ' ') + "****" +
                   std::string(9, ' ') + "^104\n"),
            std::string::npos);
  // On the console the appended blank after the name shows.
  EXPECT_NE(T.console().find(" 2002000     0:d B      $INCLUDE {deeper} \n"), std::string::npos);
}

TEST_F(Includes, MissingFileFails) {
  TestCompiler T("$INCLUDE " + path("none.inc") + "\n");
  // The directive is handled as soon as its line is read, so a single call reaches the missing
  // file.
  int status = T.run([&] { NEXTCH(T.C); });
  EXPECT_EQ(status, 2);  // File not found
}

TEST_F(Includes, DirectoryFails) {
  TestCompiler T("$INCLUDE " + dir + "\n");
  // The path exists but is no readable text, which has to give another status than a missing file.
  int status = T.run([&] { NEXTCH(T.C); });
  EXPECT_EQ(status, 5);  // File access denied
}

TEST_F(Includes, OptionIncludeDoesNotRenumber) {
  write("D.INC", "d1\n");
  TestCompiler T("a\nb\n");
  std::string name = path("D.INC");
  // The two leading blanks must not hinder the lookup: RESETEXT still has to find the file.
  FNTYP fn = FNTYP::of(("  " + name).c_str());
  // This call already delivers a, which is why the stream below begins with a line end.
  NEXTCH(T.C);  // reads line 1
  RESETEXT(T.C, T.C.INCLTEXT, fn);
  // Opening the file and raising the level by hand stands in for the option. The next line then
  // comes from INCLTEXT, and the count runs on as 1, 2, 3 without a jump to 1001.
  T.C.INCLEVEL = 1;
  std::vector<int> lines;
  EXPECT_EQ(streamOf(T, &lines), "|d1|b|");
  std::vector<int> want = {1000, 2000, 3000};
  EXPECT_EQ(lines, want);
}

TEST_F(Includes, OptionIncludeMissingFails) {
  TestCompiler T("a\n");
  // The call has to be inside T.run, which turns the failed open into a status.
  int status = T.run([&] { RESETEXT(T.C, T.C.INCLTEXT, FNTYP::of("NOSUCH.PAS")); });
  EXPECT_EQ(status, 2);
}

}  // namespace
