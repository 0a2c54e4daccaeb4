// TextIn::readLine against the character-by-character reading it stands
// for (eoln, FPTR, GET, readln), from memory and from files whose line
// ends straddle the boundary of the 64 KiB read buffer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/textio.h"

namespace {

constexpr size_t MAXLINE = 109;

std::vector<std::string> byCharacters(TextIn& F) {
  std::vector<std::string> lines;
  while (!F.eof()) {
    std::string L;
    while (L.size() < MAXLINE && !F.eoln()) {
      L.push_back(F.FPTR());
      F.GET();
    }
    F.readln();
    lines.push_back(L);
  }
  return lines;
}

std::vector<std::string> byLines(TextIn& F) {
  std::vector<std::string> lines;
  while (!F.eof()) {
    char buf[MAXLINE];
    size_t n = F.readLine(buf, MAXLINE);
    lines.emplace_back(buf, n);
  }
  return lines;
}

std::vector<std::string> texts() {
  std::vector<std::string> t = {
      "", "a", "a\n", "a\r\nb", "\r", "\r\r\n", "a\rb\n", "ab\r\x1a" "cd\n", "x\x1a\n", "\x1a",
      "\n\n\r\n", std::string(200, 'q') + "\r\nz", std::string(109, 'q') + "\r\n",
      std::string(110, 'q') + "\x1a" "rest", std::string(300, 'q'),
  };
  // Line ends, a lone CR and byte 26 at and around the buffer boundary.
  for (size_t at = 65530; at <= 65538; at++) {
    for (const char* end : {"\r\n", "\r", "\n", "\r\x1a", "\r\r\n"}) {
      std::string s(at, 'x');
      for (size_t i = 50; i < at; i += 97) s[i] = '\n';
      t.push_back(s + end + "tail\n");
    }
  }
  return t;
}

TEST(TextIn, ReadLineReadsWhatCharacterReadingReads) {
  // Unique per process: other builds' test runs may share the directory.
  const std::string path = testing::TempDir() + "brixolt_textio" + std::to_string(getpid()) + ".txt";
  for (const std::string& text : texts()) {
    TextIn A, B;
    A.openMemory(text);
    B.openMemory(text);
    EXPECT_EQ(byLines(A), byCharacters(B)) << "in memory, " << text.size() << " bytes";
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    TextIn FA, FB;
    ASSERT_EQ(FA.openNamed(path), 0);
    ASSERT_EQ(FB.openNamed(path), 0);
    EXPECT_EQ(byLines(FA), byCharacters(FB)) << "from a file, " << text.size() << " bytes";
  }
  std::remove(path.c_str());
}

// "\\" separates directories when a file is opened, created or missed, as
// "/" does; the name keeps the form it was given in.
TEST(TextFiles, BackslashSeparatesDirectories) {
  namespace fs = std::filesystem;
  EXPECT_EQ(hostPath("a\\b/c\\"), "a/b/c/");
  EXPECT_EQ(hostPath("plain.pas"), "plain.pas");
  const fs::path dir = fs::path(testing::TempDir()) / ("brixolt_bs" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "sub");
  std::ofstream(dir / "sub" / "in.txt") << "abc\n";
  const std::string base = dir.string();

  TextIn F;
  F.assign(base + "\\sub\\in.txt", false);
  ASSERT_EQ(F.open(), 0);
  char buf[MAXLINE];
  EXPECT_EQ(std::string(buf, F.readLine(buf, MAXLINE)), "abc");
  EXPECT_EQ(F.name(), base + "\\sub\\in.txt");
  EXPECT_TRUE(EXISTXT(F));
  TextIn G;
  EXPECT_EQ(G.openNamed(base + "\\sub\\missing"), FAIL_FILE_NOT_FOUND);
  EXPECT_EQ(G.openNamed(base + "\\nodir\\in.txt"), FAIL_PATH_NOT_FOUND);
  EXPECT_EQ(G.openNamed(base + "\\sub"), FAIL_ACCESS_DENIED);  // a directory

  TextOut O;
  O.assign(base + "\\sub\\out.txt", false);
  ASSERT_EQ(O.rewrite(), 0);
  O.puts("written");
  O.writeln();
  O.close();
  EXPECT_EQ(O.name(), base + "\\sub\\out.txt");
  std::ifstream back(dir / "sub" / "out.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(back), std::istreambuf_iterator<char>()), "written\n");
  EXPECT_FALSE(fs::exists(base + "\\sub\\out.txt"));  // no file of that literal name
  TextOut P;
  P.assign(base + "\\nodir\\out.txt", false);
  EXPECT_EQ(P.rewrite(), FAIL_PATH_NOT_FOUND);
  fs::remove_all(dir);
}

// Device names: the base name alone counts, in any case.
TEST(DeviceNames, Table) {
  struct Case {
    const char* name;
    Device device;
  };
  const Case cases[] = {
      {"con", Device::console},   {"CON.PAS", Device::console}, {"c:\\x\\Con.LST", Device::console},
      {"con.", Device::console},  {"nul", Device::null},        {"NUL.TIC", Device::null},
      {"sub/Nul.x", Device::null}, {"a.b/nul", Device::null},    {"nul.d/prog", Device::none},
      {"cons", Device::none},     {"nu", Device::none},         {"xnul", Device::none},
      {"", Device::none},         {"/dev/null", Device::none},  {".nul", Device::none},
  };
  for (const Case& c : cases) EXPECT_EQ(deviceOf(c.name), c.device) << c.name;
}

}  // namespace
