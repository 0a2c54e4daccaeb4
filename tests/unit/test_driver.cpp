// The driver's small routines: name splitting, the job control word, the
// date stamp, the summary line, failure messages, the command line.
// The compiler's headers come first: GoogleTest defines a FAIL macro.
#include "driver/driver.h"
#include "pcode/pcode.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// A path as typed and the three parts SPLIT must hand back. Joined in order, base, fn and fex give
// src again in all rows but "prog.", whose final dot is dropped.
struct SplitCase {
  const char* src;
  const char* base;
  const char* fn;
  const char* fex;
};

TEST(Split, Table) {
  const SplitCase cases[] = {
      {"", "", "", ""},
      {"PROG", "", "PROG", ""},
      {"C:\\SRC\\PROG.PAS", "C:\\SRC\\", "PROG", ".PAS"},
      {"sub\\prog.p", "sub\\", "prog", ".p"},
      {"sub/prog.p", "sub/", "prog", ".p"},
      {"/usr/lib/brixolt/brixolt", "/usr/lib/brixolt/", "brixolt", ""},
      // a dot in a directory name is no extension
      {"sub.d/prog", "sub.d/", "prog", ""},
      {"sub.d\\prog", "sub.d\\", "prog", ""},
      {"a.b/c.d/e.f", "a.b/c.d/", "e", ".f"},
      // a final dot ends the name but gives no extension
      {"prog.", "", "prog", ""},
      {"a.b.c", "", "a.b", ".c"},
      {"A:PROG.PAS", "A:", "PROG", ".PAS"},
      {"dir/", "dir/", "", ""},
      {".LST", "", "", ".LST"},
      {"x/con.LST", "x/", "con", ".LST"},
  };
  for (const SplitCase& c : cases) {
    // The parts start as "?" because a fresh string is empty: a part that SPLIT left unassigned
    // would otherwise pass wherever an empty one is expected.
    std::string base = "?", fn = "?", fex = "?";
    SPLIT(c.src, base, fn, fex);
    EXPECT_EQ(base, c.base) << c.src;
    EXPECT_EQ(fn, c.fn) << c.src;
    EXPECT_EQ(fex, c.fex) << c.src;
  }
}

// The rows fix the rule for joining two words: a negative one beats any that is not negative, the
// larger of two non-negative ones wins, and the lower of two negative ones. So 16384 then 1 stays
// 16384, while -1 then -5 becomes -5.
TEST(Jcw, SeverityOrder) {
  struct Case {
    int before, v, after;
  };
  const Case cases[] = {
      {0, 0, 0},          {0, 16384, 16384}, {16384, 1, 16384},  {1, 16384, 16384},
      {16384, -1, -1},    {-1, 16384, -1},   {-1, -5, -5},       {-5, -1, -5},
      {0, -1, -1},        {32767, -32768, -32768}, {-1, 0, -1},  {5, 0, 5},
  };
  for (const Case& c : cases) {
    Compiler C;
    C.JCW = c.before;
    SETJCW(C, c.v);
    EXPECT_EQ(C.JCW, c.after) << c.before << " with " << c.v;
  }
}

// TERMINATE hands its status over by throwing Halt: 0 for a zero word, 1 for a positive and 2 for
// a negative one, whatever the size of the number.
TEST(Jcw, TerminateStatus) {
  const int jcw[] = {0, 1, 16384, -1, -32768};
  const int status[] = {0, 1, 1, 2, 2};
  for (int i = 0; i < 5; i++) {
    Compiler C;
    C.JCW = jcw[i];
    try {
      TERMINATE(C);
      // Reached only if no exception came; the macro also leaves the test, so the remaining words
      // are not tried.
      FAIL() << "TERMINATE returned";
    } catch (const Halt& h) {
      EXPECT_EQ(h.status, status[i]) << jcw[i];
    }
  }
}

// Day and hour are padded with a blank to two places but the minutes with a zero, so 9:07 comes
// out as " 9:07" and all stamps have the same width.
TEST(DateStamp, Format) {
  EXPECT_EQ(formatDateStamp(1990, 3, 5, 9, 7), "1990 Mar  5  9:07");
  EXPECT_EQ(formatDateStamp(2027, 1, 1, 0, 5), "2027 Jan  1  0:05");
  EXPECT_EQ(formatDateStamp(2026, 12, 31, 23, 59), "2026 Dec 31 23:59");
  EXPECT_EQ(formatDateStamp(2000, 10, 10, 10, 0), "2000 Oct 10 10:00");
}

// DATESTAMP is given no date, so only the shape can be checked: year 4, month 3, day 2 and time 5
// characters with three blanks between them make 17.
TEST(DateStamp, WritesSeventeenCharactersNoLineEnd) {
  Compiler C;
  TextOut F;
  F.rewriteMemory();
  DATESTAMP(C, F);
  EXPECT_EQ(F.text().size(), 17u) << F.text();
  EXPECT_EQ(F.text().find('\n'), std::string::npos);
}

// The size is held in two parts, the low one below 10000. That makes 10007 the telling row: its
// low part is 7 and must be printed as 0007, or the line would read 17.
TEST(Summary, ProgramSize) {
  struct Case {
    int ic;
    const char* size;
  };
  const Case cases[] = {{0, "0"}, {9999, "9999"}, {10000, "10000"}, {10007, "10007"},
                        {123456, "123456"}, {1000000, "1000000"}, {20099, "20099"}};
  for (const Case& c : cases) {
    Compiler C;
    C.TOTALERR = 12;
    C.WARNCOUNT = 3;
    // feed the size in body-sized steps, as the block compiler does
    for (int left = c.ic; left > 0;) {
      // No step is larger than 30000, so 123456 goes in as four steps of 30000 and one of 3456,
      // and the carry has to work across several calls.
      C.IC = left > 30000 ? 30000 : left;
      left -= C.IC;
      addProgSize(C);
    }
    // A step of zero must leave the sum alone. For size 0 the loop does not run, so this is the
    // only call made.
    C.IC = 0;
    addProgSize(C);
    EXPECT_TRUE(C.PROGSZLO >= 0 && C.PROGSZLO <= 9999);
    TextOut F;
    F.rewriteMemory();
    SUMMARY(C, F);
    EXPECT_EQ(F.text(), std::string("\nNO. ERRORS=12 WARNINGS=3 Program size(pcode bytes)=") + c.size + "\n");
  }
}

// 9999 + 1 carries into a high part that is already MAXINT. The addition must end in RunFailure
// 201 instead of wrapping round to a small or negative size.
TEST(Summary, HighPartBeyondSixteenBitsIsRefused) {
  Compiler C;
  C.PROGSZHI = MAXINT;
  C.PROGSZLO = 9999;
  C.IC = 1;
  try {
    addProgSize(C);
    FAIL() << "no failure";
  } catch (const RunFailure& f) {
    EXPECT_EQ(f.code, 201);
  }
}

TEST(FailureText, Codes) {
  EXPECT_STREQ(ERRMSGTEXT(2), "File not found");
  EXPECT_STREQ(ERRMSGTEXT(3), "Path not found");
  EXPECT_STREQ(ERRMSGTEXT(5), "File access denied");
  EXPECT_STREQ(ERRMSGTEXT(101), "Disk write error");
  EXPECT_STREQ(ERRMSGTEXT(155), "Bad drv rq structure lgh");
  EXPECT_STREQ(ERRMSGTEXT(203), "Heap overflow");
  EXPECT_STREQ(ERRMSGTEXT(209), "Overlay file read error");
  // Gaps between the known numbers, such as 7 or 107, and numbers outside them, such as -1, must
  // all fall back to the one general text.
  for (int code : {0, 7, 9, 19, 47, 99, 107, 163, 210, -1, 1000})
    EXPECT_STREQ(ERRMSGTEXT(code), "Unknown error") << code;
}

// The same errno can mean different things by direction. ENOENT on reading is a file that is not
// there (2), but a file being written need not exist yet, so there it points to the directory (3).
// EIO likewise gives 100 or 101.
TEST(FailureText, OfErrno) {
  struct Case {
    int err;
    bool writing;
    int code;
  };
  const Case cases[] = {
      {ENOENT, false, 2},  {ENOENT, true, 3},   {ENOTDIR, false, 3}, {ENOTDIR, true, 3},
      {EMFILE, false, 4},  {ENFILE, true, 4},   {EACCES, false, 5},  {EACCES, true, 5},
      {EISDIR, true, 5},   {ENOSPC, true, 101}, {EIO, true, 101},    {EIO, false, 100},
      {ENOMEM, false, 203},
  };
  for (const Case& c : cases) EXPECT_EQ(FAILCODEOFERRNO(c.err, c.writing), c.code) << c.err;
}

TEST(TextHelpers, EmptyAndMissingFiles) {
  // The process id keeps apart the directories of test runs that go on at the same time.
  auto dir = std::filesystem::temp_directory_path() / ("brixolt-driver-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::string empty = (dir / "empty").string();
  std::ofstream(empty).close();
  TextIn F;
  F.assign(empty, false);
  ASSERT_TRUE(EXISTXT(F));
  // An empty file shows 26 as its current character from the start, and GET at the end must stay
  // there rather than run past it.
  EXPECT_EQ(FPTR(F), 26);
  GET(F);
  EXPECT_EQ(FPTR(F), 26);
  TextIn G;
  G.assign((dir / "missing").string(), false);
  EXPECT_FALSE(EXISTXT(G));
  // Even when the file could not be opened the current character is 26, so a reading loop that
  // stops at 26 ends at once.
  EXPECT_EQ(FPTR(G), 26);
  // On POSIX systems a directory can be opened for reading, so a successful open alone would not
  // prove that there is a text file.
  TextIn D;
  D.assign(dir.string(), false);
  EXPECT_FALSE(EXISTXT(D));
  std::filesystem::remove_all(dir);
}

// PAGE adds a single form feed; PROMPT must leave no character in the text.
TEST(TextHelpers, PageAndPrompt) {
  TextOut F;
  F.rewriteMemory();
  F.puts("x");
  PAGE(F);
  PROMPT(F);
  EXPECT_EQ(F.text(), "x\f");
}

// The command line, run in memory.
struct Line {
  Compiler C;
  TextOut out;
  TextIn in;
  // Stays -1 when ASSIGNFILES returns normally, which no expected Halt status equals.
  int status = -1;
  // Sets up the console and the arguments, then runs ASSIGNFILES, so a test only has to look at
  // the result. C holds the addresses of out and in of this same object, so a copied Line would
  // still point into the old one.
  explicit Line(std::vector<std::string> args, std::string input = "") {
    out.rewriteMemory();
    in.openMemory(std::move(input));
    C.ARGS = std::move(args);
    // The dot in the directory is there on purpose: the message file's name must be built from the
    // whole directory and not be cut at "bx".
    C.EXEPATH = "/opt/bx.1/bin/brixolt";
    C.CONSOLEOUT = &out;
    C.CONSOLEIN = &in;
    try {
      ASSIGNFILES(C);
    } catch (const Halt& h) {
      status = h.status;
    }
  }
};

// Listing and code file take directory and name from the source and only change the extension,
// whereas the message file is looked for beside the compiler.
TEST(CommandLine, DefaultNames) {
  Line l({"sub\\prog.p"});
  EXPECT_EQ(l.C.PASCTEXT.name(), "sub\\prog.p");
  EXPECT_EQ(l.C.PASCLIST.name(), "sub\\prog.LST");
  EXPECT_EQ(l.C.PRR.name(), "sub\\prog.TIC");
  EXPECT_EQ(l.C.EF.name(), "/opt/bx.1/bin/ef");
  EXPECT_FALSE(l.C.PASCTEXT.isConsole() || l.C.PASCLIST.isConsole() || l.C.PRR.isConsole());
  EXPECT_EQ(l.out.text(), "");
}

TEST(CommandLine, NoExtensionTriesUpperThenLowerCase) {
  auto dir = std::filesystem::temp_directory_path() / ("brixolt-cl-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "a.d");
  std::string base = (dir / "a.d" / "prog").string();
  {
    Line l({base});
    EXPECT_EQ(l.C.PASCTEXT.name(), base + ".PAS");  // neither exists
  }
  // With only the lower-case file present the second try must succeed. This needs a file system
  // that tells case apart; elsewhere the first try would match already.
  std::ofstream(base + ".pas").close();
  {
    Line l({base});
    EXPECT_EQ(l.C.PASCTEXT.name(), base + ".pas");
    EXPECT_EQ(l.C.PASCLIST.name(), base + ".LST");
    EXPECT_EQ(l.C.PRR.name(), base + ".TIC");
  }
  {
    // The same with "\\" for the directory: the name stays as written.
    const std::string back = (dir / "a.d").string() + "\\prog";
    // On disk the separator is "/", so the lower-case file is found only if the lookup reads the
    // backslash as a directory mark. Otherwise the name would end in ".PAS", as it did when
    // neither file existed.
    Line l({back});
    EXPECT_EQ(l.C.PASCTEXT.name(), back + ".pas");
    EXPECT_EQ(l.C.PASCLIST.name(), back + ".LST");
  }
  // Now both spellings exist, and the upper-case one wins because it is tried first.
  std::ofstream(base + ".PAS").close();
  {
    Line l({base});
    EXPECT_EQ(l.C.PASCTEXT.name(), base + ".PAS");
  }
  std::filesystem::remove_all(dir);
}

TEST(CommandLine, ExplicitNamesAndOptionsAnywhere) {
  // Names are dealt out in order to source, listing, code and message file, skipping the options
  // between them. The bare "e" is a name, not an option, and "five" and "six" are dropped without
  // a message.
  Line l({"/e", "p.src", "-x", "l", "c", "/I", "e", "five", "six"});
  EXPECT_EQ(GETPARM(l.C), 128 + 8 + 4);
  EXPECT_EQ(l.C.PASCTEXT.name(), "p.src");
  EXPECT_EQ(l.C.PASCLIST.name(), "l");
  EXPECT_EQ(l.C.PRR.name(), "c");
  EXPECT_EQ(l.C.EF.name(), "e");
  EXPECT_EQ(l.out.text(), "");
  EXPECT_EQ(l.status, -1);
}

// A letter option adds its value once, and only its first letter counts: "-eE" is 128. A number in
// brackets sets the whole value and is refused once the value is no longer 0, hence "[0]" then
// "[4]" gives 4. As 12 is 8 + 4, "-i" after "[12]" is a duplicate. Numbers above 32767 are refused
// whole, not cut.
TEST(CommandLine, OptionMessages) {
  struct Case {
    std::vector<std::string> args;
    int parm;
    const char* says;
  };
  const Case cases[] = {
      {{"/x", "/X", "p"}, 8, "Duplicate option: /X\n"},
      {{"/e", "p", "/X"}, 136, ""},
      {{"p", "-x", "/E"}, 136, ""},
      {{"[12]", "p"}, 12, ""},
      {{"[12]", "-i"}, 12, "Duplicate option: -i\n"},
      {{"/I", "[12]", "p"}, 4, "Not after other options: [12]\n"},
      {{"[1a]", "p"}, 0, "Non-numeric, ignored: [1a]\n"},
      {{"[]", "/i"}, 4, ""},
      {{"[0]", "[4]"}, 4, ""},
      {{"[32767]", "p"}, 32767, ""},
      {{"[32768]", "p"}, 0, "Non-numeric, ignored: [32768]\n"},
      {{"[999999999999]", "p"}, 0, "Non-numeric, ignored: [999999999999]\n"},
      {{"[-1]", "p"}, 0, "Non-numeric, ignored: [-1]\n"},
      {{"/Q", "p"}, 0, "Unrecognized option: /Q\n"},
      {{"-", "/", "p"}, 0, "Unrecognized option: -\nUnrecognized option: /\n"},
      {{"-Xtra", "p"}, 8, ""},
      {{"-eE", "/e"}, 128, "Duplicate option: /e\n"},
  };
  for (const Case& c : cases) {
    Line l(c.args);
    EXPECT_EQ(l.C.PARMVALUE, c.parm) << c.args[0];
    std::string text = l.out.text();
    // only the messages, not the help of a line without names
    size_t help = text.find("No input file specified");
    if (help != std::string::npos) text.resize(help);
    EXPECT_EQ(text, c.says) << c.args[0];
  }
}

// A slash also starts an option, as in "/Q", so these paths must be told apart from options: no
// message comes out and each fills its place in order.
TEST(CommandLine, AbsolutePathsAreNames) {
  Line l({"/tmp/p.pas", "/dev/null", "/dev/full"});
  EXPECT_EQ(l.C.PASCTEXT.name(), "/tmp/p.pas");
  EXPECT_EQ(l.C.PASCLIST.name(), "/dev/null");
  EXPECT_EQ(l.C.PRR.name(), "/dev/full");
  EXPECT_EQ(l.out.text(), "");
}

// Only the name part decides, in upper or lower case and whatever the directory or extension;
// "cons" shows that the whole name part must match.
TEST(CommandLine, ConsoleNames) {
  Line l({"con", "x/Con.LST", "CON.TIC", "cons"});
  EXPECT_TRUE(l.C.PASCTEXT.isConsole());
  EXPECT_TRUE(l.C.PASCLIST.isConsole());
  EXPECT_TRUE(l.C.PRR.isConsole());
  EXPECT_FALSE(l.C.EF.isConsole());
  Line d({"con"});
  EXPECT_TRUE(d.C.PASCLIST.isConsole());  // con.LST
  EXPECT_EQ(d.C.PASCLIST.name(), "con.LST");
}

// Unlike the console, whose file keeps the name as typed, the null device replaces the name by
// "/dev/null".
TEST(CommandLine, NullDeviceNames) {
  Line l({"nul", "x/Nul.LST", "NUL.TIC", "nulx"});
  EXPECT_EQ(l.C.PASCTEXT.name(), "/dev/null");
  EXPECT_EQ(l.C.PASCLIST.name(), "/dev/null");
  EXPECT_EQ(l.C.PRR.name(), "/dev/null");
  EXPECT_EQ(l.C.EF.name(), "nulx");
  EXPECT_FALSE(l.C.PASCTEXT.isConsole() || l.C.PASCLIST.isConsole() || l.C.PRR.isConsole());
  // The defaults must be built from the typed name: built from "/dev/null" they would become
  // "/dev/null.LST", which is no device.
  Line d({"Nul.p"});  // the defaults nul.LST and nul.TIC as well
  EXPECT_EQ(d.C.PASCLIST.name(), "/dev/null");
  EXPECT_EQ(d.C.PRR.name(), "/dev/null");
}

TEST(CommandLine, PathsAreCutTo80) {
  // 90 letters and ".p" make 92 characters, so the cut takes the extension too. The code file's
  // name is then 80 letters plus ".TIC", 84 characters, and is cut back to the 80 letters.
  std::string longname(90, 'a');
  Line l({longname + ".p", std::string(100, 'b')});
  EXPECT_EQ(l.C.PASCTEXT.name(), std::string(80, 'a'));
  EXPECT_EQ(l.C.PASCLIST.name(), std::string(80, 'b'));
  // the name part of the cut source name gets the extensions, cut again
  EXPECT_EQ(l.C.PRR.name(), std::string(80, 'a'));
}

TEST(CommandLine, ParametersBeyondTwentyAreNoNames) {
  // The twenty options use up all the places, so "p" as the twenty-first is not seen. Repeating
  // "/e" does not add up: the value stays 128.
  std::vector<std::string> args(20, "/e");
  args.push_back("p");
  Line l(args);
  EXPECT_EQ(l.status, 2);  // no name: help
  EXPECT_EQ(l.C.PARMVALUE, 128);
}

TEST(CommandLine, HelpWaitsForOneLine) {
  Line ended({});
  EXPECT_EQ(ended.status, 2);
  // When the input has ended no enter key moved to a new line, so the program writes the line end
  // itself; after a typed line it writes none.
  EXPECT_NE(ended.out.text().find("          [more - hit enter]\nOptions in source"), std::string::npos);
  Line typed({}, "go\nrest\n");
  EXPECT_EQ(typed.status, 2);
  EXPECT_NE(typed.out.text().find("          [more - hit enter]Options in source"), std::string::npos);
  EXPECT_EQ(typed.in.FPTR(), 'r');  // one line read, no more
}

// The second pass must give exactly the result of the first, which would show up any state that
// outlives a Compiler.
TEST(Run, RepeatsInOneProcess) {
  for (int i = 0; i < 2; i++) {
    Compiler C;
    TextOut out;
    TextIn in;
    out.rewriteMemory();
    in.openMemory("");
    // The unknown option is reported but does not stop the run; the directory that does not exist
    // does, with failure 3 as the status.
    C.ARGS = {"/q", "/tmp/brixolt-driver-no-such-dir/nofile"};
    C.EXEPATH = "/x/brixolt";
    C.CONSOLEOUT = &out;
    C.CONSOLEIN = &in;
    EXPECT_EQ(runCompiler(C), 3);
    EXPECT_EQ(out.text(), std::string(SIGNON) + "\nUnrecognized option: /q\nPath not found\n");
  }
}

// Messages come from the file "ef" beside the compiler, whatever the
// current directory and however deep the compiler sits.
TEST(Run, DefaultMessageFileBesideTheCompiler) {
  auto dir = std::filesystem::temp_directory_path() / ("brixolt-ef-" + std::to_string(getpid()));
  // The directory is longer than the 80 characters to which command-line names are cut, and it has
  // a dot, so a cut at either place would lose the message file.
  auto bin = dir / (std::string(90, 'd') + ".x") / "bin";
  std::filesystem::create_directories(bin);
  {
    // Both streams close at the end of this block, so their text is on disk before the compiler
    // reads it.
    std::ofstream ef(bin / "ef");
    // Lines are counted from 0, so message 100 stands on the 101st line; a reader that is off by
    // one would show "other".
    for (int k = 0; k < 119; k++) ef << (k == 100 ? "number too big" : "other") << "\n";
    std::ofstream src(dir / "e.p");
    src << "program demo;\nvar i: integer;\nbegin\n  i := 99999\nend.\n";
  }
  for (int run = 0; run < 2; run++) {
    Compiler C;
    TextOut out;
    TextIn in;
    out.rewriteMemory();
    in.openMemory("");
    C.ARGS = {(dir / "e.p").string(), (dir / "e.LST").string(), (dir / "e.TIC").string()};
    C.EXEPATH = (bin / "brixolt").string();
    C.CONSOLEOUT = &out;
    C.CONSOLEIN = &in;
    EXPECT_EQ(runCompiler(C), 2);
    EXPECT_NE(out.text().find("^100\nnumber too big\n"), std::string::npos) << out.text();
    EXPECT_NE(out.text().find("NO. ERRORS=1 WARNINGS=0"), std::string::npos) << out.text();
  }
  std::filesystem::remove_all(dir);
}

// Listing and code file that reach one file are refused, whether the file
// exists already (it is left as it was) or the code file has just made it;
// a character device takes both.
TEST(Run, ListingAndCodeFileInOneFile) {
  namespace fs = std::filesystem;
  auto dir = fs::temp_directory_path() / ("brixolt-lc-" + std::to_string(getpid()));
  struct Case {
    std::vector<std::string> names;  // listing, code file
    int status;
  };
  // "hard" and "link" reach the file "out" under another name, so comparing names is not enough to
  // find the clash. Two different files and the null device must still pass with 0.
  const Case cases[] = {
      {{"out", "out"}, 5},        {{"new", "./new"}, 5},   {{"out", "hard"}, 5},
      {{"link", "out"}, 5},       {{"a.LST", "a.TIC"}, 0}, {{"/dev/null", "/dev/null"}, 0},
      {{"nul", "x/NUL.TIC"}, 0},  {{"out", ".\\out"}, 5},   {{"new", ".\\new"}, 5},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty directory, since the "new" cases depend on that file not
    // existing yet.
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "p.pas") << "program p;\nbegin\nend.\n";
    std::ofstream(dir / "out") << "keep me\n";
    fs::create_hard_link(dir / "out", dir / "hard");
    fs::create_symlink("out", dir / "link");
    auto at = [&](const std::string& n) { return n[0] == '/' ? n : (dir / n).string(); };
    Compiler C;
    TextOut out;
    TextIn in;
    out.rewriteMemory();
    in.openMemory("");
    C.ARGS = {at("p.pas"), at(c.names[0]), at(c.names[1])};
    C.EXEPATH = "/x/brixolt";
    C.CONSOLEOUT = &out;
    C.CONSOLEIN = &in;
    EXPECT_EQ(runCompiler(C), c.status) << c.names[0] << " " << c.names[1];
    // Checked after each case: a refusal that came only after the file was opened for writing
    // would already have emptied it.
    std::ifstream kept(dir / "out");
    std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "keep me\n") << c.names[0] << " " << c.names[1];
    // The code file has created "new" before the listing is refused, so an empty file remains.
    if (c.names[0] == "new") EXPECT_EQ(fs::file_size(dir / "new"), 0u);
  }
  fs::remove_all(dir);
}

// Lines written in turn to the console and to a file bound to it must appear in that order, so the
// file may not hold its text back until it is closed.
TEST(Run, ConsoleBoundFileKeepsOrder) {
  TextOut out, list;
  out.rewriteMemory();
  list.assign("con.LST", true);
  list.shareConsole(&out);
  ASSERT_EQ(list.rewrite(), 0);
  out.puts("a\n");
  list.puts("b\n");
  out.puts("c\n");
  list.close();
  EXPECT_EQ(out.text(), "a\nb\nc\n");
  list.puts("lost");  // closed
  EXPECT_EQ(out.text(), "a\nb\nc\n");
}

}  // namespace

// The number comes back either way, 120 for version 1.20; the flag only decides whether the text
// is written.
TEST(ModuleVersion, QuietAndShown) {
  TextOut F;
  F.rewriteMemory();
  EXPECT_EQ(ERRMSGS::VERSION(F, false), 120);
  EXPECT_EQ(TXTFILES::VERSION(F, false), 120);
  EXPECT_EQ(F.text(), "");
  EXPECT_EQ(ERRMSGS::VERSION(F, true), 120);
  EXPECT_EQ(TXTFILES::VERSION(F, true), 120);
  F.flush();
  EXPECT_EQ(F.text(),
            "ERRMSGS  module Version 1.20.\nPart of the BRIXOLT compiler.\n"
            "TXTFILES module Version 1.20.\nPart of the BRIXOLT compiler.\n");
}
