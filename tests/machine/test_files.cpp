// The file and text routines called as compiled code calls them, on the
// standard streams (in memory) and on host files in a scratch directory.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "files_fixture.h"

namespace {

constexpr uint16_t OUT = OUTPUTFILE, IN = INPUTFILE;
constexpr uint16_t F = 0x8000, G = 0x8200, H = 0x8400;  // file variables
constexpr uint8_t TEXT = 12, CHARS = 16, TYPED = 0;

using Files = FilesFixture;

TEST_F(Files, WriteFieldsOnOutput) {
  start();
  wri(OUT, 42, 5);
  wri(OUT, -7, 1);  // numbers are never cut
  wri(OUT, 0, 0);
  wri(OUT, -32768, 7);
  wrs(OUT, "abc", 5);
  wrs(OUT, "abcdef", 3);  // strings are
  wrs(OUT, "ab", 0);
  wrs(OUT, std::string("ab\0\0", 4), 4);  // a NUL ends the bytes, not the field
  wrs(OUT, std::string("ab\0\0", 4), 6);
  m.pushInt('x');
  m.pushInt(3);
  m.push16(OUT);
  rtWRC(m);
  for (auto [b, w] : {std::pair{1, 5}, {0, 3}, {1, -2}}) {
    m.pushInt(int16_t(b));
    m.pushInt(int16_t(w));
    m.push16(OUT);
    rtWRB(m);
  }
  struct {
    float r;
    int16_t w, d;
  } reals[] = {{3.5f, 20, 101}, {3.14159f, 8, 2}, {-2.5f, 1, 1}, {1.5f, 0, 101}, {7.0f, 3, 0}};
  for (auto& r : reals) {
    m.pushReal(r.r);
    m.pushInt(r.w);
    m.pushInt(r.d);
    m.push16(OUT);
    rtWRR(m);
  }
  wln(OUT);
  wrs(OUT, "tail", 4);
  EXPECT_EQ(out(),
            "   42-70 -32768  abcabcabab  ab  x TRUEFALTRUE"
            " 3.5000000000000E+00    3.14-2.5 1.5E+00  7\n"
            "tail");
  filesCloseAll(m);  // the last line gets its line end
  EXPECT_EQ(out(),
            "   42-70 -32768  abcabcabab  ab  x TRUEFALTRUE"
            " 3.5000000000000E+00    3.14-2.5 1.5E+00  7\n"
            "tail\n");
}

TEST_F(Files, LineControlOnOutput) {
  m.opt.crlf = true;
  start();
  wrs(OUT, "ab", 2);
  call(rtOVP, OUT);  // CR alone: the next line overprints
  wrs(OUT, "__", 2);
  call(rtPAG, OUT);  // ends the line, then a form feed
  call(rtPAG, OUT);
  wrs(OUT, "x", 1);
  wln(OUT);
  call(rtPRM, OUT);
  filesCloseAll(m);
  EXPECT_EQ(out(), "ab\r__\r\n\f\fx\r\n");
}

TEST_F(Files, ReadTextInput) {
  start("  12 x\r\nab\n\nlast");
  EXPECT_EQ(rdi(IN), 12);
  EXPECT_EQ(rdc(IN), ' ');
  EXPECT_FALSE(eoln(IN));
  EXPECT_EQ(rdc(IN), 'x');
  EXPECT_TRUE(eoln(IN));
  EXPECT_EQ(rdc(IN), ' ');  // the CR LF, read as a blank
  EXPECT_EQ(rdc(IN), 'a');
  call(rtRLN, IN);
  EXPECT_TRUE(eoln(IN));  // the empty line
  EXPECT_FALSE(fileEof(m, IN));
  call(rtRLN, IN);
  for (char c : std::string("last")) EXPECT_EQ(rdc(IN), c);
  EXPECT_TRUE(eoln(IN));  // the missing last line end is supplied
  EXPECT_FALSE(fileEof(m, IN));
  call(rtRLN, IN);
  EXPECT_TRUE(fileEof(m, IN));
  EXPECT_TRUE(eoln(IN));
  EXPECT_EQ(failure([&] { call(rtRLN, IN); }), "100 (read past the end of the file)");
  EXPECT_EQ(failure([&] { rdc(IN); }), "100 (read past the end of the file)");
  EXPECT_EQ(failure([&] { call(rtGCH, IN); }), "100 (read past the end of the file)");
  EXPECT_EQ(failure([&] { rdi(IN); }), "100 (read past the end of the file)");
}

TEST_F(Files, TheBufferVariableOfInput) {
  start("q\n\x1aZ");  // byte 26 ends a text file
  fileBuffer(m, IN);
  EXPECT_EQ(m.rd8(IN + 52), 'q');
  call(rtGCH, IN);
  fileBuffer(m, IN);
  EXPECT_EQ(m.rd8(IN + 52), ' ');
  EXPECT_TRUE(eoln(IN));
  call(rtGCH, IN);
  EXPECT_TRUE(fileEof(m, IN));
}

TEST_F(Files, ReadStrings) {
  start("abcdef\nxy\n");
  m.mem[VAR + 4] = '#';
  m.push16(VAR);
  m.pushInt(4);
  m.push16(IN);
  rtRDS(m);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(m.mem + VAR), 5), "abcd#");
  EXPECT_EQ(rdc(IN), 'e');
  call(rtRLN, IN);
  m.push16(VAR);
  m.pushInt(4);
  m.push16(IN);
  rtRDS(m);  // stops at the line end, which stays
  EXPECT_EQ(std::string(reinterpret_cast<char*>(m.mem + VAR), 4), std::string("xy\0\0", 4));
  EXPECT_TRUE(eoln(IN));
}

TEST_F(Files, MalformedNumbers) {
  start("abc 99999 7");
  EXPECT_EQ(failure([&] { rdi(IN); }), "106");
  m.opt.ioStatus = true;  // -i: the status is set, the variable kept
  m.wrInt(VAR, 5);
  EXPECT_EQ(rdi(IN), 5);
  EXPECT_EQ(status(IN), 106);
  EXPECT_EQ(rdc(IN), 'a');  // the offending character stays
  EXPECT_EQ(rdc(IN), 'b');
  EXPECT_EQ(rdc(IN), 'c');
  // A value outside the range is no I/O failure: it always stops.
  EXPECT_EQ(failure([&] { rdi(IN); }), "201 (number read is outside -32768..32767)");
  EXPECT_EQ(rdi(IN), 7);
}

TEST_F(Files, ReadxAnswersInsteadOfStopping) {
  start(" 12 x 2.5");
  auto readx = [&](void (*routine)(Machine&)) {
    m.pushInt(0);  // the result slot
    m.push16(VAR);
    m.push16(IN);
    routine(m);
    return m.pop16() != 0;
  };
  m.wrInt(VAR, 0);
  EXPECT_TRUE(readx(rtRXI));
  EXPECT_EQ(m.rdInt(VAR), 12);
  EXPECT_FALSE(readx(rtRXI));
  EXPECT_EQ(m.rdInt(VAR), 12);
  EXPECT_EQ(rdc(IN), 'x');
  EXPECT_TRUE(readx(rtRXR));
  EXPECT_EQ(m.rdReal(VAR), 2.5f);
  EXPECT_FALSE(readx(rtRXR));  // at the end of the file
}

TEST_F(Files, HeadingFilesAreBoundByNameOrCommandLine) {
  m.bindings.push_back({"data", dir + "d.txt"});
  m.bindings.push_back({"LONGNAMEFILE", dir + "long.txt"});  // 8 characters count
  start();
  fin(F, 3, 1, TEXT, "DATA    ");
  open(rtREW, F);
  wrs(F, "hello", 5);
  call(rtCLO, F);
  EXPECT_EQ(readHost("d.txt"), "hello\n");
  fin(G, 4, 1, TEXT, "LONGNAME");
  open(rtREW, G);
  wri(G, 5, 2);
  wln(G);
  call(rtCLO, G);
  EXPECT_EQ(readHost("long.txt"), " 5\n");
  // Without a binding, the name in lower case.
  char* cwd = getcwd(nullptr, 0);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  fin(H, 5, 1, TEXT, "OTHER   ");
  open(rtREW, H);
  wln(H);
  call(rtCLO, H);
  EXPECT_EQ(chdir(cwd), 0);
  free(cwd);
  EXPECT_EQ(readHost("other"), "\n");
  // INPUT or OUTPUT declared again is the standard stream.
  fin(H, 6, 1, TEXT, "OUTPUT  ");
  open(rtREW, H);
  wrs(H, "on the console", 14);
  call(rtCLO, H);
  EXPECT_EQ(out(), "on the console\n");
}

TEST_F(Files, NamesGivenToReset) {
  writeHost("in.txt", "1 2\n3\n");
  start();
  fin(F, 0, 1, TEXT);
  open(rtRES, F, dir + "in.txt");
  EXPECT_EQ(rdi(F), 1);
  EXPECT_EQ(rdi(F), 2);
  EXPECT_EQ(rdi(F), 3);
  EXPECT_FALSE(fileEof(m, F));
  call(rtRLN, F);
  EXPECT_TRUE(fileEof(m, F));
  // The name is remembered: RESET without one reads the file again.
  open(rtRES, F);
  EXPECT_EQ(rdi(F), 1);
  // FILENAME shows the name as given, blank-padded to 28.
  m.push16(F);
  m.push16(VAR);
  rtFNM(m);
  std::string given = (dir + "in.txt").substr(0, 28);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(m.mem + VAR), 28), given + std::string(28 - given.size(), ' '));
  // A backslash separates directories too; the name ends at a blank.
  std::string back = dir + "in.txt";
  back[back.rfind('/')] = '\\';
  open(rtRES, F, back + " rest");
  EXPECT_EQ(rdi(F), 1);
}

TEST_F(Files, AnonymousFilesAreTemporaries) {
  start();
  fin(F, 0, 1, TEXT);
  open(rtRES, F);  // never written: empty
  EXPECT_TRUE(fileEof(m, F));
  open(rtREW, F);
  wrs(F, "abc", 3);
  wln(F);
  wrs(F, "de", 2);
  EXPECT_TRUE(fileEof(m, F));  // a file being written is at its end
  open(rtRES, F);
  std::string got;
  while (!fileEof(m, F)) {
    got.push_back(eoln(F) ? '|' : '.');
    got.push_back(rdc(F));
  }
  EXPECT_EQ(got, ".a.b.c| .d.e| ");
  call(rtCLO, F);  // gone with CLOSE
  open(rtRES, F);
  EXPECT_TRUE(fileEof(m, F));
}

TEST_F(Files, TypedFiles) {
  start();
  fin(F, 0, 2, TYPED);
  open(rtREW, F);
  EXPECT_EQ(position(F), 1);
  for (int16_t v : {100, 200, 300}) {
    m.wrInt(F + 52, v);
    call(rtPUT, F);
  }
  EXPECT_EQ(position(F), 4);
  EXPECT_TRUE(fileEof(m, F));
  open(rtRES, F);
  std::vector<int16_t> got;
  while (!fileEof(m, F)) {
    fileBuffer(m, F);
    got.push_back(m.rdInt(F + 52));
    call(rtGET, F);
  }
  EXPECT_EQ(got, (std::vector<int16_t>{100, 200, 300}));
  EXPECT_EQ(position(F), 4);
  EXPECT_EQ(failure([&] { call(rtGET, F); }), "100 (read past the end of the file)");
  // REPOSITI counts components from 1.
  m.push16(F);
  m.pushInt(2);
  rtRPO(m);
  fileBuffer(m, F);
  EXPECT_EQ(m.rdInt(F + 52), 200);
  EXPECT_EQ(position(F), 2);
  m.push16(F);
  m.pushInt(0);
  EXPECT_EQ(failure([&] { rtRPO(m); }), "201 (position 0 is below 1)");
  // Writing a file open for reading, and the other way round.
  EXPECT_EQ(failure([&] { call(rtPUT, F); }), "105");
  open(rtREW, F);
  EXPECT_EQ(failure([&] { call(rtGET, F); }), "104");
  call(rtCLO, F);
  EXPECT_EQ(failure([&] { call(rtGET, F); }), "103");
}

TEST_F(Files, UpdateAndAppend) {
  writeHost("n.dat", std::string("\x64\x00\xc8\x00\x2c\x01", 6));  // 100, 200, 300
  start();
  fin(F, 0, 2, TYPED);
  open(rtUPD, F, dir + "n.dat");
  call(rtGET, F);  // past 100
  fileBuffer(m, F);
  EXPECT_EQ(m.rdInt(F + 52), 200);
  m.wrInt(F + 52, 999);
  call(rtPUT, F);  // overwrites 200, moves on to 300
  fileBuffer(m, F);
  EXPECT_EQ(m.rdInt(F + 52), 300);
  call(rtCLO, F);
  EXPECT_EQ(readHost("n.dat"), std::string("\x64\x00\xe7\x03\x2c\x01", 6));
  open(rtAPD, F, dir + "n.dat");
  EXPECT_EQ(position(F), 4);
  m.wrInt(F + 52, -1);
  call(rtPUT, F);
  call(rtCLO, F);
  EXPECT_EQ(readHost("n.dat"), std::string("\x64\x00\xe7\x03\x2c\x01\xff\xff", 8));
  // A text file appended to; a missing one is created.
  writeHost("t.txt", "a\n");
  fin(G, 0, 1, TEXT);
  open(rtAPD, G, dir + "t.txt");
  wrs(G, "b", 1);
  call(rtCLO, G);
  EXPECT_EQ(readHost("t.txt"), "a\nb\n");
  open(rtAPD, G, dir + "new.txt");
  wln(G);
  call(rtCLO, G);
  EXPECT_EQ(readHost("new.txt"), "\n");
}

TEST_F(Files, FilesOfCharArraysHoldLines) {
  writeHost("in.txt", "xy\nlonger line\r\n\nlast");
  start();
  fin(F, 0, 5, CHARS);
  open(rtREW, F, dir + "out.txt");
  for (const char* s : {"ab   ", "abcde", "     ", " x y "}) {
    std::memcpy(m.mem + F + 52, s, 5);
    call(rtPUT, F);
  }
  call(rtCLO, F);
  EXPECT_EQ(readHost("out.txt"), "ab\nabcde\n\n x y\n");
  open(rtRES, F, dir + "in.txt");
  std::vector<std::string> got;
  while (!fileEof(m, F)) {
    fileBuffer(m, F);
    got.emplace_back(reinterpret_cast<char*>(m.mem + F + 52), 5);
    call(rtGET, F);
  }
  EXPECT_EQ(got, (std::vector<std::string>{"xy   ", "longe", "     ", "last "}));
}

TEST_F(Files, FailuresToOpen) {
  writeHost("ro.txt", "x");
  start();
  fin(F, 0, 1, TEXT);
  std::string missing = dir + "missing.txt";
  EXPECT_EQ(failure([&] { open(rtRES, F, missing); }), "2 (" + missing + ")");
  EXPECT_EQ(failure([&] { open(rtRES, F, dir + "no/x"); }), "3 (" + dir + "no/x)");
  EXPECT_EQ(failure([&] { open(rtREW, F, dir + "no/x"); }), "3 (" + dir + "no/x)");
  EXPECT_EQ(failure([&] { open(rtRES, F, dir); }), "5 (" + dir + ")");
  EXPECT_EQ(failure([&] { open(rtREW, F, dir); }), "5 (" + dir + ")");
  EXPECT_EQ(failure([&] { open(rtUPD, F, missing); }), "1 (UPDATE of a file of lines)");
  fin(G, 0, 2, TYPED);
  EXPECT_EQ(failure([&] { open(rtUPD, G, missing); }), "2 (" + missing + ")");
  if (geteuid() != 0) {  // root may write anything
    ASSERT_EQ(chmod((dir + "ro.txt").c_str(), 0444), 0);
    EXPECT_EQ(failure([&] { open(rtREW, F, dir + "ro.txt"); }), "5 (" + dir + "ro.txt)");
  }
  // A full disk shows when the output reaches it.
  open(rtREW, F, "/dev/full");
  wrs(F, "lost", 4);
  EXPECT_EQ(failure([&] { call(rtCLO, F); }), "101 (/dev/full)");
  EXPECT_EQ(failure([&] { call(rtCLO, F); }), "no error");  // reported once
}

TEST_F(Files, StatusUnderIoChecksOff) {
  m.opt.ioStatus = true;
  start();
  fin(F, 0, 1, TEXT);
  open(rtRES, F, dir + "missing.txt");
  EXPECT_EQ(status(F), 2);
  rdc(F);  // the file stayed closed
  EXPECT_EQ(status(F), 103);
  open(rtREW, F, dir + "made.txt");
  EXPECT_EQ(status(F), 0);  // opening clears it
  rdc(F);
  EXPECT_EQ(status(F), 104);
  EXPECT_TRUE(fileEof(m, F));
  open(rtREW, F, "/dev/full");
  wrs(F, "x", 1);
  call(rtCLO, F);
  EXPECT_EQ(status(F), 101);
}

// A file bound to a directory: neither opened nor purged, and the
// directory stays.
TEST_F(Files, DirectoryIsNeverPurged) {
  m.opt.ioStatus = true;
  std::filesystem::create_directory(dir + "d1");
  start();
  fin(F, 0, 1, TEXT);
  open(rtREW, F, dir + "d1");
  EXPECT_EQ(status(F), 5);
  call(rtPUR, F);
  EXPECT_EQ(status(F), 5);
  EXPECT_TRUE(std::filesystem::is_directory(dir + "d1"));
}

TEST_F(Files, UnpreparedAndCopiedControlBlocks) {
  writeHost("in.txt", "7\n");
  start();
  // Text files in arrays and records get no FILEINIT: set up on meeting.
  open(rtRES, F, dir + "in.txt");
  EXPECT_EQ(rdi(F), 7);
  EXPECT_EQ(failure([&] { wri(G, 1, 1); }), "103");
  open(rtREW, G);
  wri(G, 1, 1);
  // A typed file's component size is not known without it.
  EXPECT_EQ(failure([&] { call(rtGET, H); }), "102 (file never given FILEINIT)");
  EXPECT_EQ(failure([&] { call(rtPUT, H); }), "102 (file never given FILEINIT)");
  EXPECT_EQ(failure([&] { fileBuffer(m, H); }), "102 (file never given FILEINIT)");
  EXPECT_EQ(failure([&] { status(H); }), "102 (file never given FILEINIT)");
  // A copy of a control block (record assignment) is a closed file.
  std::memcpy(m.mem + H, m.mem + F, 52);
  EXPECT_EQ(failure([&] { rdi(H); }), "103");
  open(rtRES, F);
  EXPECT_EQ(rdi(F), 7);
  // Garbage where a control block should be.
  for (int i = 0; i < 52; i++) m.mem[H + i] = static_cast<uint8_t>(i * 37 + 11);
  m.mem[H] = 0x46;
  m.mem[H + 1] = 0x42;
  EXPECT_EQ(failure([&] { wri(H, 1, 1); }), "103");
  // A control block reaching past the top of memory.
  EXPECT_EQ(failure([&] { wri(0xFFF0, 1, 1); }).substr(0, 3), "204");
}

TEST_F(Files, ExistsRenamePurge) {
  writeHost("a.txt", "a\n");
  start();
  auto exists = [&](uint16_t f, const std::string& name) {
    m.pushInt(0);
    m.push16(f);
    m.push16(name.empty() ? 0 : text(name));
    rtEXI(m);
    return m.pop16() != 0;
  };
  fin(F, 0, 1, TEXT);
  EXPECT_TRUE(exists(F, dir + "a.txt"));
  EXPECT_FALSE(exists(F, dir + "b.txt"));
  EXPECT_FALSE(exists(F, dir));  // a directory is no file
  EXPECT_TRUE(exists(F, "con"));
  EXPECT_FALSE(exists(F, ""));  // anonymous, never opened
  open(rtRES, F, dir + "a.txt");
  EXPECT_TRUE(exists(F, ""));
  m.pushInt(0);
  m.push16(F);
  m.push16(text(dir + "b.txt"));
  rtRNM(m);
  EXPECT_EQ(m.pop16(), 1);
  EXPECT_EQ(readHost("a.txt"), "<missing>");
  EXPECT_EQ(readHost("b.txt"), "a\n");
  EXPECT_TRUE(exists(F, ""));  // f follows its file
  call(rtPUR, F);
  EXPECT_EQ(readHost("b.txt"), "<missing>");
  EXPECT_EQ(failure([&] { call(rtPUR, F); }), "2 (" + dir + "b.txt)");
  // Renaming a file that is not there fails quietly.
  m.pushInt(0);
  m.push16(F);
  m.push16(text(dir + "c.txt"));
  rtRNM(m);
  EXPECT_EQ(m.pop16(), 0);
}

TEST_F(Files, TextPositions) {
  writeHost("p.txt", "ab\ncd\n");
  start();
  fin(F, 0, 1, TEXT);
  open(rtRES, F, dir + "p.txt");
  EXPECT_EQ(position(F), 1);
  rdc(F);
  rdc(F);
  rdc(F);
  EXPECT_EQ(position(F), 4);  // bytes from 1
  m.push16(F);
  m.pushInt(5);
  rtRPO(m);
  EXPECT_EQ(rdc(F), 'd');
  EXPECT_TRUE(eoln(F));
  m.push16(F);
  m.pushInt(7);  // at the end, after a line end: nothing supplied
  rtRPO(m);
  EXPECT_TRUE(fileEof(m, F));
  EXPECT_EQ(failure([&] {
              m.push16(IN);
              m.pushInt(1);
              rtRPO(m);
            }),
            "156 (the console cannot be repositioned)");
}

TEST_F(Files, ManyFilesInTurn) {
  // Block exit closes a routine's file; the next call's FILEINIT at the
  // same address reuses its entry, so the table does not grow.
  start();
  for (int i = 0; i < 1000; i++) {
    fin(F, 0, 1, TEXT);
    open(rtREW, F);
    wri(F, int16_t(i), 1);
    call(rtCLO, F);
  }
  EXPECT_LT(m.files.entries.size(), 10u);
}

}  // namespace

namespace {

TEST_F(Files, TheNullDevice) {
  start();
  fin(F, 0, 1, TEXT);
  open(rtREW, F, "nul.txt");  // NUL, in any case and with any extension
  wrs(F, "gone", 4);
  call(rtCLO, F);
  open(rtRES, F, "NUL");
  EXPECT_TRUE(fileEof(m, F));
  call(rtPUR, F);  // a device is not deleted
  m.pushInt(0);
  m.push16(F);
  m.push16(text(dir + "x"));
  rtRNM(m);  // nor renamed
  EXPECT_EQ(m.pop16(), 0);
  struct stat st;
  EXPECT_EQ(stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  EXPECT_EQ(readHost("nul.txt"), "<missing>");
}

TEST_F(Files, LocalFilesOnly) {
  // The fuzz target's guard: a mutated name must not reach other files.
  m.opt.localFilesOnly = true;
  start();
  fin(F, 0, 1, TEXT);
  EXPECT_EQ(failure([&] { open(rtREW, F, dir + "x.txt"); }), "5 (" + dir + "x.txt)");
  EXPECT_EQ(failure([&] { open(rtRES, F, "../x.txt"); }), "5 (../x.txt)");
  EXPECT_EQ(failure([&] { open(rtRES, F, "..\\x.txt"); }), "5 (../x.txt)");
  open(rtREW, F, "/dev/null");
  wrs(F, "gone", 4);
  // Devices may be written, never deleted or renamed.
  EXPECT_EQ(failure([&] { call(rtPUR, F); }), "5 (/dev/null)");
  open(rtREW, F, "/dev/null");
  m.pushInt(0);
  m.push16(F);
  m.push16(text("moved"));
  EXPECT_EQ(failure([&] { rtRNM(m); }), "5 (/dev/null)");
  struct stat st;
  EXPECT_EQ(stat("/dev/null", &st), 0);
  // /dev/full may be written (101), not read: it never runs dry.
  EXPECT_EQ(failure([&] { open(rtRES, F, "/dev/full"); }), "5 (/dev/full)");
  open(rtREW, F, "/dev/full");
}

}  // namespace

namespace {

TEST_F(Files, ComponentsLargerThanTheHostBuffer) {
  constexpr uint16_t SIZE = 20000;  // more than a host buffer holds
  start();
  fin(F, 0, SIZE, TYPED);
  open(rtREW, F, dir + "big.dat");
  for (int k = 0; k < 3; k++) {
    for (uint32_t i = 0; i < SIZE; i++) m.mem[F + 52 + i] = static_cast<uint8_t>(i * 7 + k);
    call(rtPUT, F);
  }
  call(rtCLO, F);
  EXPECT_EQ(readHost("big.dat").size(), 3u * SIZE);
  open(rtRES, F);
  m.push16(F);
  m.pushInt(3);
  rtRPO(m);
  fileBuffer(m, F);
  bool same = true;
  for (uint32_t i = 0; i < SIZE; i++) same = same && m.mem[F + 52 + i] == static_cast<uint8_t>(i * 7 + 2);
  EXPECT_TRUE(same);
  call(rtGET, F);
  EXPECT_TRUE(fileEof(m, F));
  // A component that would reach past the top of memory.
  fin(0xF000, 0, 0x2000, TYPED);
  open(rtRES, 0xF000, dir + "big.dat");
  EXPECT_EQ(failure([&] { fileBuffer(m, 0xF000); }).substr(0, 3), "204");
}

}  // namespace
