// Listing lines, the error list of a line, markers, messages, error limit.
#include "tests/unit/fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

// Keeps GoogleTest from defining its short FAIL macro, which would replace that name in other
// code; it only works if it stands before the include.
#define GTEST_DONT_DEFINE_FAIL 1
#include <gtest/gtest.h>

namespace {

// The cast is needed because the string constructor takes an unsigned count; n must not be
// negative.
std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }
// 17 + 4 + 2 = 23 columns, so the caret for position p belongs in column 23 + p.
const std::string LEAD = blanks(17) + "****  ";

// Stands in for reading a line. Text starts at index 1 of the buffer, and the fill clears what a
// longer earlier line would leave behind.
void setLine(Compiler& C, const std::string& text) {
  C.INPUTBUFF.fill(0);
  for (size_t i = 0; i < text.size() && i < LINEMAX; i++) C.INPUTBUFF[i + 1] = text[i];
  C.LINELEN = static_cast<int>(text.size());
}

// ---------------------------------------------------------------- SOURCEOUT

struct LineCase {
  const char* name;
  // The printed number is hi * 1000 + lo: 120 and 450 give 120450, and 0 and 7 give just 7.
  int hi, lo;
  bool dp;
  // With dp set the line shows lc followed by "d"; without it, ic followed by the sum of level and
  // stlevel, so 10 and 5 print as 15.
  int lc, ic, level, stlevel, inclevel, width;
  std::string text;
  int len;  // -1: the text's length
  // Without the line end, which the test adds.
  std::string want;
};

// Cases are shown by name, not as raw bytes.
void PrintTo(const LineCase& k, std::ostream* os) { *os << k.name; }

class ListingLine : public ::testing::TestWithParam<LineCase> {};

// SOURCEOUT takes all but the length from the compiler's fields, so each field that shapes the
// line is set before the call.
TEST_P(ListingLine, Layout) {
  const LineCase& k = GetParam();
  TestCompiler T("");
  Compiler& C = T.C;
  C.LINUMHI = k.hi;
  C.LINUMLO = k.lo;
  C.DP = k.dp;
  C.LC = k.lc;
  C.IC = k.ic;
  C.LEVEL = k.level;
  C.STLEVEL = k.stlevel;
  C.INCLEVEL = k.inclevel;
  C.OPTIONSTATE.LINEWIDTH = k.width;
  setLine(C, k.text);
  // -1 stands for the whole text, which is why the case for a negative length uses -141; that one
  // must print the prefix and no text.
  SOURCEOUT(C, C.PASCLIST, k.len == -1 ? static_cast<int>(k.text.size()) : k.len);
  EXPECT_EQ(T.listing(), k.want + "\n");
}

// Column i holds the digit i % 10, so a character lost or doubled at the margin shows up in the
// comparison.
const std::string D100 = [] {
  std::string s;
  for (int i = 0; i < 100; i++) s += static_cast<char>('0' + i % 10);
  return s;
}();
const std::string D109 = D100 + D100.substr(0, 9);

// Five blanks follow the character at the margin, even if no text comes after it: 80 characters
// get the gap, 79 do not. In an include it comes one column later. A leading \x10 is followed by a
// byte holding the indent plus 32, so \x24 (36) gives 4 blanks and \xff gives 223, or 230 with the
// usual 7. The code \x01 gives a negative indent, which takes away those 7 as well.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ListingLine,
    ::testing::Values(
        LineCase{"Unnumbered", 12, 0, true, 0, 0, 1, 0, 0, 80, "begin", -1,
                 "   12000     0:d " + blanks(7) + "begin"},
        LineCase{"HighPartZero", 0, 7, true, 0, 0, 1, 0, 0, 80, "x", -1,
                 "       7     0:d " + blanks(7) + "x"},
        LineCase{"SequenceNumber", 120, 450, true, 0, 0, 1, 0, 0, 80, "x", -1,
                 "  120450     0:d " + blanks(7) + "x"},
        LineCase{"DataLocation", 1, 0, true, -12, 0, 1, 0, 0, 80, "x", -1,
                 "    1000   -12:d " + blanks(7) + "x"},
        LineCase{"CodeLocation", 3, 0, false, 0, 123, 1, 2, 0, 80, "x", -1,
                 "    3000   123: 3" + blanks(7) + "x"},
        LineCase{"DeepLevel", 3, 0, false, 0, 99999, 10, 5, 0, 80, "x", -1,
                 "    3000 99999:15" + blanks(7) + "x"},
        LineCase{"IncludeLevel1", 1001, 0, true, 0, 0, 1, 0, 1, 80, "x", -1,
                 " 1001000     0:d A" + blanks(6) + "x"},
        LineCase{"IncludeLevel2", 2001, 0, true, 0, 0, 1, 0, 2, 80, "x", -1,
                 " 2001000     0:d B" + blanks(6) + "x"},
        LineCase{"NoText", 1, 0, true, 0, 0, 1, 0, 0, 80, "", -1, "    1000     0:d " + blanks(7)},
        LineCase{"GapAfterMargin", 1, 0, true, 0, 0, 1, 0, 0, 80, D100, -1,
                 "    1000     0:d " + blanks(7) + D100.substr(0, 80) + blanks(5) + D100.substr(80)},
        LineCase{"GapInIncludeOneLater", 1, 0, true, 0, 0, 1, 0, 1, 80, D100, -1,
                 "    1000     0:d A" + blanks(6) + D100.substr(0, 81) + blanks(5) + D100.substr(81)},
        LineCase{"ExactlyAtMargin", 1, 0, true, 0, 0, 1, 0, 0, 80, D100.substr(0, 80), -1,
                 "    1000     0:d " + blanks(7) + D100.substr(0, 80) + blanks(5)},
        LineCase{"OneBeforeMargin", 1, 0, true, 0, 0, 1, 0, 0, 80, D100.substr(0, 79), -1,
                 "    1000     0:d " + blanks(7) + D100.substr(0, 79)},
        LineCase{"OnePastMargin", 1, 0, true, 0, 0, 1, 0, 0, 80, D100.substr(0, 81), -1,
                 "    1000     0:d " + blanks(7) + D100.substr(0, 80) + blanks(5) + D100.substr(80, 1)},
        LineCase{"NarrowMargin", 1, 0, true, 0, 0, 1, 0, 0, 72, D100.substr(0, 75), -1,
                 "    1000     0:d " + blanks(7) + D100.substr(0, 72) + blanks(5) + D100.substr(72, 3)},
        LineCase{"WidestMarginWholeLine", 1, 0, true, 0, 0, 1, 0, 0, 109, D109, -1,
                 "    1000     0:d " + blanks(7) + D109 + blanks(5)},
        LineCase{"WidestMarginInInclude", 1, 0, true, 0, 0, 1, 0, 1, 109, D109, -1,
                 "    1000     0:d A" + blanks(6) + D109},
        LineCase{"CompressedLine", 1, 0, true, 0, 0, 1, 0, 0, 80, "\x10\x24" "abc", -1,
                 "    1000     0:d " + blanks(11) + "abc"},
        LineCase{"CompressedLineInInclude", 1, 0, true, 0, 0, 1, 0, 1, 80, "\x10\x24" "abc", -1,
                 "    1000     0:d A" + blanks(10) + "abc"},
        LineCase{"CompressedPastMargin", 1, 0, true, 0, 0, 1, 0, 0, 80, "\x10\x24" + D100, -1,
                 "    1000     0:d " + blanks(11) + D100.substr(0, 76) + blanks(5) + D100.substr(76)},
        LineCase{"CompressedHugeIndent", 1, 0, true, 0, 0, 1, 0, 0, 80, "\x10\xff" "abc", -1,
                 "    1000     0:d " + blanks(230) + blanks(5) + "abc"},
        LineCase{"CompressedLowCode", 1, 0, true, 0, 0, 1, 0, 0, 80, "\x10\x01" "abc", -1,
                 std::string("    1000     0:d ") + "abc"},
        LineCase{"PartOfLine", 1, 0, true, 0, 0, 1, 0, 0, 80, "abcdef", 3,
                 "    1000     0:d " + blanks(7) + "abc"},
        LineCase{"NegativeLength", 1, 0, true, 0, 0, 1, 0, 0, 80, "abcdef", -141,
                 "    1000     0:d " + blanks(7)},
        LineCase{"LineBeyond16Bits", 40000, 0, true, 0, 0, 1, 0, 0, 80, "x", -1,
                 "40000000     0:d " + blanks(7) + "x"},
        LineCase{"LineBeyond99999", 123456, 0, true, 0, 0, 1, 0, 0, 80, "x", -1,
                 "123456000     0:d " + blanks(7) + "x"}),
    [](const auto& p) { return std::string(p.param.name); });

// ---------------------------------------------------------------- ERROR and WARNING

TEST(Diagnostics, ErrorRecordsPositionAndCounts) {
  // Entries are numbered from 1 and ERRINX is the last one in use; the position is taken from
  // CHCNT at the time of the call.
  TestCompiler T("");
  setLine(T.C, "abcdef");
  T.C.CHCNT = 4;
  ERROR(T.C, XPKTSEMI);
  ASSERT_EQ(T.C.ERRINX, 1);
  EXPECT_EQ(T.C.ERRLIST[1].NMR, XPKTSEMI);
  EXPECT_EQ(T.C.ERRLIST[1].POS, 4);
  EXPECT_EQ(T.C.TOTALERR, 1);
}

TEST(Diagnostics, CompressedLinePositionIsExpandedColumn) {
  TestCompiler T("");
  // The literal is split because "a", "b" and "c" are hex digits and would otherwise be read as
  // part of the escape.
  setLine(T.C, "\x10\x24" "abc");
  T.C.CHCNT = 3;
  ERROR(T.C, XNOTIMP);
  // CHCNT 3 is the "a" after the two indent bytes. Shown, it stands behind 4 blanks, hence column
  // 5.
  EXPECT_EQ(T.C.ERRLIST[1].POS, 5);
}

// Nine entries keep their own number. From the tenth error on the last entry reads XMANYERR and
// moves along to the newest position, 12, while TOTALERR goes on counting all twelve.
TEST(Diagnostics, TenthEntryStandsForTheRest) {
  TestCompiler T("");
  for (int i = 1; i <= 12; i++) {
    T.C.CHCNT = i;
    ERROR(T.C, XNOTIMP);
  }
  EXPECT_EQ(T.C.ERRINX, 10);
  EXPECT_EQ(T.C.ERRLIST[9].NMR, XNOTIMP);
  EXPECT_EQ(T.C.ERRLIST[9].POS, 9);
  EXPECT_EQ(T.C.ERRLIST[10].NMR, XMANYERR);
  EXPECT_EQ(T.C.ERRLIST[10].POS, 12);
  EXPECT_EQ(T.C.TOTALERR, 12);
}

TEST(Diagnostics, WarningIsShownButNotAnError) {
  TestCompiler T("");
  T.C.CHCNT = 2;
  WARNING(T.C, WOPTION);
  EXPECT_EQ(T.C.ERRINX, 1);
  EXPECT_EQ(T.C.ERRLIST[1].NMR, WOPTION);
  EXPECT_EQ(T.C.TOTALERR, 0);
  EXPECT_EQ(T.C.WARNCOUNT, 1);
}

// Nine entries already count as full for a warning, because the tenth place is kept for XMANYERR.
TEST(Diagnostics, WarningOnAFullLineIsOnlyCounted) {
  TestCompiler T("");
  for (int i = 0; i < 9; i++) ERROR(T.C, XNOTIMP);
  WARNING(T.C, WNONSTD);
  EXPECT_EQ(T.C.ERRINX, 9);
  EXPECT_EQ(T.C.ERRLIST[9].NMR, XNOTIMP);
  EXPECT_EQ(T.C.TOTALERR, 9);
  EXPECT_EQ(T.C.WARNCOUNT, 1);
}

// SWALLOW reads on only if the symbol is the one asked for; otherwise it reports and stays, so "a"
// is still current for the second call. ERRORSKIP always reports, then reads until it meets a
// symbol of the set, passing over "b" to reach the semicolon.
TEST(Diagnostics, SwallowAndErrorskip) {
  TestCompiler T("a b ; c");
  INSYMBOL(T.C);
  SWALLOW(T.C, SEMICOLON, XPKTSEMI);  // an identifier: reported, nothing read
  EXPECT_EQ(T.C.SY, IDENT);
  EXPECT_EQ(T.C.TOTALERR, 1);
  SWALLOW(T.C, IDENT, XPKTIT);
  EXPECT_EQ(T.C.SY, IDENT);
  EXPECT_EQ(T.C.ID, ALPHA::of("B"));
  ERRORSKIP(T.C, XBADSYM, SETOFSYS{SEMICOLON});
  EXPECT_EQ(T.C.SY, SEMICOLON);
  EXPECT_EQ(T.C.TOTALERR, 2);
  ERRORSKIP(T.C, XBADSYM, SETOFSYS{SEMICOLON});  // already there: reads nothing
  EXPECT_EQ(T.C.SY, SEMICOLON);
  EXPECT_EQ(T.C.ERRLIST[3].NMR, XBADSYM);
}

// ---------------------------------------------------------------- ENDOFLINE

class EndOfLine : public ::testing::Test {
 protected:
  std::string dir;
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/brxeXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
  }
  void TearDown() override { std::system(("rm -rf " + dir).c_str()); }
  // A message file whose line k+1 reads "mk", for the first n numbers.
  std::string messages(int n, bool lastLineEnd = true) {
    std::string p = dir + "/ef";
    // Binary mode keeps the line ends as written. They are CR LF, yet the tests expect a plain
    // line end, so the reader has to drop the CR.
    std::ofstream f(p, std::ios::binary);
    for (int i = 0; i < n; i++) {
      f << "m" << i;
      if (i + 1 < n || lastLineEnd) f << "\r\n";
    }
    return p;
  }
  void add(Compiler& C, int pos, ERRINDEX n) {
    C.CHCNT = pos;
    ERROR(C, n);
  }
};

// Two errors at one position share a caret and keep the order of reporting, "^13,4", while the
// messages below are sorted by number. That mark fills columns 10 to 14, so five blanks lead to
// position 20.
TEST_F(EndOfLine, MarkersAndSortedMessages) {
  TestCompiler T("");
  T.setMessages(messages(119));
  setLine(T.C, "  x := y z  end");
  T.C.LINUMHI = 4;
  add(T.C, 10, XPKTSEMI);
  add(T.C, 10, XPCKTCOL);
  add(T.C, 20, XNOFCMP);
  ENDOFLINE(T.C);
  std::string lines = "    4000     0:d " + blanks(7) + "  x := y z  end\n" + LEAD + blanks(9) + "^13,4" +
                      blanks(5) + "^59\nm4\nm13\nm59\n";
  EXPECT_EQ(T.console(), lines);
  // In the listing the source line itself was written when it was read.
  EXPECT_EQ(T.listing(), LEAD + blanks(9) + "^13,4" + blanks(5) + "^59\nm4\nm13\nm59\n");
  EXPECT_EQ(T.C.ERRINX, 0);
  // Caret of position 10 in column 33.
  size_t marker = lines.find(LEAD);
  EXPECT_EQ(lines[marker + 32], '^');
}

// Each "^108" is four columns wide, so the later carets can't stand at their positions and follow
// without a blank. Ten entries give ten message lines: two texts, then an empty line for each of
// the eight repeats.
TEST_F(EndOfLine, AdjacentPositionsAndTheTenthEntry) {
  TestCompiler T("");
  T.setMessages(messages(119));
  setLine(T.C, "###########");
  for (int i = 1; i <= 11; i++) add(T.C, i, XNOTIMP);
  ENDOFLINE(T.C);
  std::string marks;
  for (int i = 0; i < 9; i++) marks += "^108";
  marks += "^103";
  std::string msgs = "m103\nm108\n" + std::string(8, '\n');
  EXPECT_EQ(T.listing(), LEAD + marks + "\n" + msgs);
}

TEST_F(EndOfLine, DuplicateNumberPrintsOnce) {
  TestCompiler T("");
  T.setMessages(messages(119));
  setLine(T.C, "abc");
  add(T.C, 3, XNOTIMP);
  add(T.C, 1, XINTOVF);
  add(T.C, 2, XNOTIMP);
  ENDOFLINE(T.C);
  // Positions out of order: blanks only up to the next free column.
  EXPECT_EQ(T.listing(), LEAD + blanks(2) + "^108^100^108\nm100\nm108\n\n");
}

// The file ends after "m4" without a line end. That text must still be found, while 13 and 118 lie
// beyond the end and give an empty line each.
TEST_F(EndOfLine, ShortMessageFileGivesEmptyLines) {
  TestCompiler T("");
  T.setMessages(messages(5, false));
  setLine(T.C, "abc");
  add(T.C, 1, XPCKTCOL);
  add(T.C, 2, XPKTSEMI);
  add(T.C, 3, WNONSTD);
  ENDOFLINE(T.C);
  EXPECT_EQ(T.listing(), LEAD + "^4^13^118\nm4\n\n\n");
}

// With no file at all even the empty lines are left out, unlike with a file that is too short.
TEST_F(EndOfLine, MissingMessageFileGivesNumbersOnly) {
  TestCompiler T("");
  T.setMessages(dir + "/none");
  setLine(T.C, "abc");
  add(T.C, 2, XPKTSEMI);
  ENDOFLINE(T.C);
  EXPECT_EQ(T.listing(), LEAD + " ^13\n");
}

TEST_F(EndOfLine, MessageFileIsADirectory) {
  TestCompiler T("");
  // Opening a directory may succeed, but reading from it gives no text, so it must count as no
  // message file.
  T.setMessages(dir);
  setLine(T.C, "abc");
  add(T.C, 2, XPKTSEMI);
  ENDOFLINE(T.C);
  EXPECT_EQ(T.listing(), LEAD + " ^13\n");
}

TEST_F(EndOfLine, MessagesAreReadAfreshForEachLine) {
  TestCompiler T("");
  std::string ef = messages(119);
  T.setMessages(ef);
  setLine(T.C, "abc");
  add(T.C, 2, XPKTSEMI);
  ENDOFLINE(T.C);
  // The first report has read as far as message 13, and the second needs message 2, so the file
  // must be opened again from its start.
  messages(20);  // the file changes between two lines
  add(T.C, 2, XPKTSEMI);
  add(T.C, 3, XPKTIT);
  ENDOFLINE(T.C);
  EXPECT_EQ(T.listing(), LEAD + " ^13\nm13\n" + LEAD + " ^13^2\nm2\nm13\n");
}

TEST_F(EndOfLine, NothingRecordedWritesNothing) {
  TestCompiler T("");
  setLine(T.C, "abc");
  ENDOFLINE(T.C);
  EXPECT_EQ(T.listing(), "");
  EXPECT_EQ(T.console(), "");
}

TEST_F(EndOfLine, ListingOffStillReportsOnConsole) {
  TestCompiler T("");
  T.setMessages(messages(119));
  // This switch silences the listing alone; the console still gets the source line, marks and
  // message.
  T.C.OPTIONSTATE.ISON[LOPT] = false;
  T.C.LINUMHI = 1;
  setLine(T.C, "abc");
  add(T.C, 2, XPKTSEMI);
  ENDOFLINE(T.C);
  EXPECT_EQ(T.listing(), "");
  EXPECT_EQ(T.console(), "    1000     0:d " + blanks(7) + "abc\n" + LEAD + " ^13\nm13\n");
}

TEST_F(EndOfLine, ConsoleShowsOnlyWhatTheScannerSaw) {
  TestCompiler T("");
  T.C.LINUMHI = 1;
  setLine(T.C, D100);
  // The buffer holds 100 characters but only 80 count as read. The console line stops there, and
  // the five blanks after it are the gap at the margin.
  T.C.LINELEN = 80;
  add(T.C, 2, XPKTSEMI);
  ENDOFLINE(T.C);
  EXPECT_EQ(T.console(),
            "    1000     0:d " + blanks(7) + D100.substr(0, 80) + blanks(5) + "\n" + LEAD + " ^13\n");
}

// The limit is 50 and is tested only at the end of a line, so 49 goes on and two errors on the
// next line bring the reported count to 51.
TEST_F(EndOfLine, ErrorLimitAborts) {
  TestCompiler T("");
  T.setMessages(messages(119));
  setLine(T.C, "abc");
  T.C.TOTALERR = 48;
  add(T.C, 1, XPKTSEMI);
  ENDOFLINE(T.C);  // 49: goes on
  add(T.C, 2, XPKTSEMI);
  add(T.C, 3, XPKTSEMI);
  int status = T.run([&] { ENDOFLINE(T.C); });
  EXPECT_EQ(status, 2);
  std::string c = T.console();
  EXPECT_EQ(c.substr(c.size() - 23), "ABORT on errorcount=51\n");
  std::string l = T.listing();
  // The 28 characters are the last message, the empty line for the repeated 13, and the abort line
  // of 23.
  EXPECT_EQ(l.substr(l.size() - 28), "m13\n\nABORT on errorcount=51\n");
}

TEST_F(EndOfLine, AbortLineGoesToListingWithListingOff) {
  TestCompiler T("");
  T.C.OPTIONSTATE.ISON[LOPT] = false;
  setLine(T.C, "abc");
  // One more error makes exactly 50, the lowest count that aborts.
  T.C.TOTALERR = 49;
  add(T.C, 1, XPKTSEMI);
  EXPECT_EQ(T.run([&] { ENDOFLINE(T.C); }), 2);
  EXPECT_EQ(T.listing(), "ABORT on errorcount=50\n");
}

// Warnings never abort, however many.
TEST_F(EndOfLine, WarningsDoNotAbort) {
  TestCompiler T("");
  setLine(T.C, "abc");
  // 60 is well past the limit of 50 for errors. Ending the line after each warning empties the
  // list, so none of them meets a full one.
  for (int i = 0; i < 60; i++) {
    WARNING(T.C, WCOMMENT);
    ENDOFLINE(T.C);
  }
  EXPECT_EQ(T.C.WARNCOUNT, 60);
  EXPECT_EQ(T.C.TOTALERR, 0);
}

}  // namespace
