// Resource bounds of a whole run, measured on the real compiler as a child
// process: deep nesting ends with a diagnostic or "Stack overflow", never a
// signal; routine blocks give their memory back; huge lines and many lines
// cost linear time; long programs keep their line numbers; a full device
// ends the run with "Disk write error".
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "base/textio.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The compiler beside the test binary's directory (<build>/brixolt).
fs::path compilerPath() {
  fs::path self = fs::read_symlink("/proc/self/exe");
  return self.parent_path().parent_path() / "brixolt";
}

struct Outcome {
  bool exited = false;  // ended through exit, not a signal
  int status = -1;      // exit status, or the signal number
  std::string out, err;
  long peakKb = 0;      // peak resident memory of the compiler
  double seconds = 0;   // CPU time (user and system) of the compiler
};

std::string slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

void spill(const fs::path& p, const std::string& text) {
  std::ofstream f(p, std::ios::binary);
  f << text;
}

// A scratch directory that is removed at the end of the test.
struct Scratch {
  fs::path dir;
  Scratch() {
    std::string t = (fs::temp_directory_path() / "brixolt-bounds-XXXXXX").string();
    if (!mkdtemp(t.data())) std::abort();
    dir = t;
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path operator/(const std::string& n) const { return dir / n; }
};

// Runs the compiler in DIR with ARGS; standard output goes to OUTPATH
// (a file in DIR unless given, e.g. /dev/full), standard input is empty.
Outcome runCompiler(const Scratch& S, const std::vector<std::string>& args,
                    const std::string& outPath = "") {
  const fs::path out = outPath.empty() ? S / "console.out" : fs::path(outPath);
  const fs::path err = S / "console.err";
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The child runs in the scratch directory: a shell does the cd.
  const fs::path exe = compilerPath();
  std::string script = "cd \"$0\" && exec \"$@\"";
  std::vector<std::string> argv = {"/bin/sh", "-c", script, S.dir.string(), exe.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargv;
  for (auto& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  // A sanitizer build keeps freed memory in quarantine; without it the
  // peak memory shows what the compiler itself holds.
  std::vector<std::string> env = {"ASAN_OPTIONS=quarantine_size_mb=0:detect_leaks=1",
                                  "PATH=/usr/bin:/bin"};
  std::vector<char*> cenv;
  for (auto& e : env) cenv.push_back(e.data());
  cenv.push_back(nullptr);

  Outcome o;
  pid_t pid;
  int rc = posix_spawn(&pid, "/bin/sh", &fa, nullptr, cargv.data(), cenv.data());
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return o;
  // The peak is read from the compiler's own process image while it runs
  // (the high-water mark of the spawning parent would otherwise count).
  const std::string proc = "/proc/" + std::to_string(pid);
  int ws = 0;
  // CPU time, not wall time: a loaded machine must not fail the timing tests.
  struct rusage ru = {};
  for (;;) {
    pid_t r = wait4(pid, &ws, WNOHANG, &ru);
    if (r == pid || (r < 0 && errno != EINTR)) break;
    std::error_code ec;
    if (fs::read_symlink(proc + "/exe", ec) == exe) {
      std::ifstream st(proc + "/status");
      std::string key;
      while (st >> key) {
        if (key == "VmHWM:") {
          long kb = 0;
          st >> kb;
          o.peakKb = std::max(o.peakKb, kb);
          break;
        }
        st.ignore(1 << 20, '\n');
      }
    }
    usleep(500);
  }
  o.seconds = ru.ru_utime.tv_sec + ru.ru_stime.tv_sec + (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
  o.exited = WIFEXITED(ws);
  o.status = o.exited ? WEXITSTATUS(ws) : WTERMSIG(ws);
  if (outPath.empty()) o.out = slurp(out);
  o.err = slurp(err);
  return o;
}

// Text wrapped to lines of at most 70 characters, cut only between
// symbols, so that nothing reaches past the right margin.
std::string wrap(const std::string& text) {
  std::string out, line;
  auto flush = [&] {
    out += line;
    out += '\n';
    line.clear();
  };
  std::string word;
  auto isWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  for (size_t i = 0; i < text.size(); i++) {
    char c = text[i];
    if (c == '\n') {
      flush();
      continue;
    }
    line += c;
    // Break after a character that does not join the next one to a word
    // or to a two-character symbol.
    bool joins = i + 1 < text.size() &&
                 ((isWord(c) && isWord(text[i + 1])) || (c == ':' && text[i + 1] == '=') ||
                  (c == '.' && text[i + 1] == '.') || (c == '<' && text[i + 1] == '>') ||
                  (c == '(' && text[i + 1] == '*'));
    if (line.size() >= 70 && !joins) flush();
  }
  if (!line.empty()) flush();
  return out;
}

std::string times(const std::string& s, int n) {
  std::string r;
  r.reserve(s.size() * static_cast<size_t>(n));
  for (int i = 0; i < n; i++) r += s;
  return r;
}

const std::string HEAD = "program p(output);\nvar x: integer; b: boolean;\n";

struct DeepCase {
  const char* name;
  std::function<std::string(int)> source;
  int status;
  std::vector<const char*> shows;  // console lines that must appear
};

// Nesting thousands deep: the parser's depth limit ends statements,
// expressions and array types with failure 202; scopes (WITH, records,
// routines) are bounded by the display first; includes by their two
// levels.
TEST(Bounds, DeepNestingEndsWithDiagnosticOrStackOverflow) {
  const int N = 3000;
  const std::vector<const char*> OVERFLOW = {"Stack overflow"};
  const DeepCase cases[] = {
      {"compound", [](int n) { return HEAD + "begin\n" + times("begin\n", n) + "x:=1\n" + times("end\n", n) + "end.\n"; },
       202, OVERFLOW},
      {"if", [](int n) { return HEAD + "begin\n" + times("if b then\n", n) + "x:=1\nend.\n"; }, 202, OVERFLOW},
      {"while", [](int n) { return HEAD + "begin\n" + times("while b do\n", n) + "x:=1\nend.\n"; }, 202, OVERFLOW},
      {"repeat", [](int n) { return HEAD + "begin\n" + times("repeat\n", n) + "x:=1\n" + times("until b\n", n) + "end.\n"; },
       202, OVERFLOW},
      {"for", [](int n) { return HEAD + "begin\n" + times("for x:=1 to 2 do\n", n) + "b:=true\nend.\n"; }, 202, OVERFLOW},
      {"case", [](int n) { return HEAD + "begin\n" + times("case x of 1:\n", n) + "x:=1\n" + times("end\n", n) + "end.\n"; },
       202, OVERFLOW},
      {"parentheses", [](int n) { return HEAD + "begin\nx:=" + wrap(times("(", n) + "1" + times(")", n)) + "end.\n"; },
       202, OVERFLOW},
      {"right operands", [](int n) { return HEAD + "begin\nx:=" + wrap(times("1+(", n) + "1" + times(")", n)) + "end.\n"; },
       202, OVERFLOW},
      {"not", [](int n) { return HEAD + "begin\nb:=" + wrap(times("not ", n) + "b") + "end.\n"; }, 202, OVERFLOW},
      {"indices", [](int n) {
         return "program p; var a: array[1..2] of integer;\nbegin\na[1]:=" + wrap(times("a[", n) + "1" + times("]", n)) + "end.\n";
       },
       202, OVERFLOW},
      {"arguments", [](int n) {
         return "program p(output); function f(i: integer): integer; begin f:=i end;\nbegin\nwriteln(" +
                wrap(times("f(", n) + "1" + times(")", n)) + ")\nend.\n";
       },
       202, OVERFLOW},
      {"set elements", [](int n) {
         return HEAD + "begin\nb:=1 in [" + wrap(times("ord(1 in [", n) + "1" + times("])", n)) + "]\nend.\n";
       },
       202, OVERFLOW},
      {"array types", [](int n) { return "program p;\ntype t = " + wrap(times("array[1..2] of ", n) + "integer") + ";\nbegin end.\n"; },
       202, OVERFLOW},
      // Beyond the display, each WITH reports XIDNESTS until the error limit.
      {"with", [](int n) {
         return "program p; type r = record a: integer end; var v: r;\nbegin\n" + times("with v do\n", n) + "a:=1\nend.\n";
       },
       2, {"101 Too many nested scopes", "ABORT on errorcount=50"}},
      {"procedures", [](int n) {
         std::string s = "program p;\n";
         for (int i = 0; i < n; i++) s += "procedure p" + std::to_string(i) + ";\n";
         return s + times("begin end;\n", n) + "begin end.\n";
       },
       2, {"102 Routines nested too deeply", "ABORT on errorcount=50"}},
      {"functions", [](int n) {
         std::string s = "program p;\n";
         for (int i = 0; i < n; i++) s += "function f" + std::to_string(i) + ": integer;\n";
         return s + times("begin end;\n", n) + "begin end.\n";
       },
       2, {"102 Routines nested too deeply", "ABORT on errorcount="}},
      {"records", [](int n) {
         return "program p;\ntype t = " + wrap(times("record a: ", n) + "integer" + times(" end", n)) + ";\nbegin end.\n";
       },
       2, {"101 Too many nested scopes", "ABORT on errorcount="}},
      {"variants", [](int n) {
         return "program p;\ntype t = record " + wrap(times("case i: integer of 1: (", n) + "a: integer" + times(")", n)) +
                " end;\nbegin end.\n";
       },
       2, {"ABORT on errorcount="}},
  };
  for (const DeepCase& c : cases) {
    SCOPED_TRACE(c.name);
    Scratch S;
    spill(S / "deep.pas", c.source(N));
    Outcome o = runCompiler(S, {"deep.pas", "deep.LST", "deep.TIC"});
    ASSERT_TRUE(o.exited) << "signal " << o.status;
    EXPECT_EQ(o.status, c.status);
    EXPECT_EQ(o.err, "");
    for (const char* line : c.shows) EXPECT_NE(o.out.find(line), std::string::npos) << line << "\n" << o.out.substr(0, 2000);
    if (c.status == 202) {
      // The failure message is the last line of the console.
      const std::string tail = "Stack overflow\n";
      EXPECT_TRUE(o.out.size() >= tail.size() && o.out.compare(o.out.size() - tail.size(), tail.size(), tail) == 0);
    }
  }
}

// A file that includes itself, by a whole line and by the I option: the
// third level is refused with XNESTINC and the run goes on.
TEST(Bounds, SelfIncludeStopsAtTheThirdLevel) {
  Scratch S;
  spill(S / "self.inc", "$INCLUDE self.inc\n");
  spill(S / "line.pas", "program p;\n$INCLUDE self.inc\nbegin end.\n");
  Outcome o = runCompiler(S, {"line.pas", "line.LST", "line.TIC"});
  ASSERT_TRUE(o.exited);
  EXPECT_NE(o.out.find("104 Include files nested too deeply"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("NO. ERRORS="), std::string::npos) << o.out;

  // The I option takes the name in upper case.
  spill(S / "OPT.INC", "(*$I'opt.inc'*)\n");
  spill(S / "opt.pas", "program p;\n(*$I'opt.inc'*)\nbegin end.\n");
  o = runCompiler(S, {"opt.pas", "opt.LST", "opt.TIC"});
  ASSERT_TRUE(o.exited);
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.out.find("104 Include files nested too deeply"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("NO. ERRORS=1 "), std::string::npos) << o.out;
}

// COUNT routines, each declaring LOCALS record types with a variable of
// each: everything but the routine's own identifier goes when it ends.
std::string routines(int count, int locals) {
  std::string s = "program p(output);\nvar g: integer;\n";
  for (int i = 0; i < count; i++) {
    s += "procedure r" + std::to_string(i) + "(a: integer);\n";
    if (locals > 0) {
      s += "type\n";
      for (int j = 0; j < locals; j++)
        s += "  t" + std::to_string(j) + " = record x, y: integer; s: set of char; n: array[1..4] of real end;\n";
      s += "var\n";
      for (int j = 0; j < locals; j++) s += "  v" + std::to_string(j) + ": t" + std::to_string(j) + ";\n";
    }
    s += "begin\n  g := a + 1";
    if (locals > 0) s += "; v0.x := a; v0.s := ['a'..'z']";
    s += "\nend;\n";
  }
  return s + "begin\n  g := 0\nend.\n";
}

TEST(Bounds, RoutineBlocksReturnTheirMemory) {
  Scratch S;
  auto peak = [&](int count, int locals) {
    spill(S / "r.pas", routines(count, locals));
    Outcome o = runCompiler(S, {"r.pas", "/dev/null", "/dev/null"});
    EXPECT_TRUE(o.exited);
    EXPECT_EQ(o.status, 0) << o.out.substr(0, 2000);
    return o.peakKb;
  };
  const long few = peak(10, 8);
  const long many = peak(10000, 8);
  const long bare = peak(10000, 0);
  // Held for good per routine: its identifier and its parameter, some
  // 250 bytes (2.5 MB here); the locals, some 9 KB a routine (90 MB in
  // all), must not add up.
  EXPECT_LT(many - few, 6 * 1024) << "10 routines " << few << " KB, 10000 routines " << many << " KB";
  EXPECT_LT(many - bare, 1024) << "with locals " << many << " KB, without " << bare << " KB";
}

// Runs the compiler on sources of growing size until a run takes long
// enough to be timed, then compares the time for four times that size:
// linear work takes four times as long, quadratic work sixteen times; the
// test allows eight, as even CPU time varies on a busy machine.
void expectLinear(const std::function<std::string(size_t)>& make, size_t size, size_t most) {
  Scratch S;
  auto best = [&](size_t n) {
    spill(S / "big.pas", make(n));
    double t = 1e9;
    for (int k = 0; k < 5; k++) {
      Outcome o = runCompiler(S, {"big.pas", "/dev/null", "/dev/null"});
      EXPECT_TRUE(o.exited);
      EXPECT_EQ(o.status, 0) << o.out.substr(0, 1000);
      t = std::min(t, o.seconds);
    }
    return t;
  };
  double t1 = best(size);
  while (t1 < 0.15 && size * 2 <= most) {
    size *= 2;
    t1 = best(size);
  }
  double t4 = best(size * 4);
  EXPECT_LT(t4, 8.0 * t1 + 0.05) << size << " units: " << t1 << " s; " << size * 4 << " units: " << t4 << " s";
}

TEST(Bounds, OneHugeLineTakesLinearTime) {
  expectLinear([](size_t n) { return "program p;\n" + std::string(n, ' ') + "x\nbegin end.\n"; }, 5u << 20, 64u << 20);
}

TEST(Bounds, ManyEmptyLinesTakeLinearTime) {
  expectLinear([](size_t n) { return "program p;\n" + std::string(n, '\n') + "begin end.\n"; }, 100000, 4000000);
}

// 40,000 lines, over the 16-bit range: the listing, the console and the
// code file's line records carry the true numbers.
TEST(Bounds, LongProgramKeepsTrueLineNumbers) {
  std::string s = "program p;\nvar x: integer;\n";  // lines 1, 2
  int line = 2;
  int past = 0;  // the first statement line beyond 35,000
  // Routines of 100 statement lines keep every body small.
  while (line < 39990) {
    s += "procedure q" + std::to_string(line) + ";\nbegin\n";
    line += 2;
    for (int k = 0; k < 100; k++) {
      s += "  x := " + std::to_string(k) + ";\n";
      line++;
      if (past == 0 && line > 35000) past = line;
    }
    s += "  x := 0\nend;\n";
    line += 2;
  }
  // The error stands on line line + 3.
  s += "begin\n  x := 1;\n  y := 2\nend.\n";
  const int bad = line + 3;
  ASSERT_GT(bad, 32767 + 5000);
  Scratch S;
  spill(S / "long.pas", s);
  Outcome o = runCompiler(S, {"long.pas", "long.LST", "long.TIC"});
  ASSERT_TRUE(o.exited);
  EXPECT_EQ(o.status, 2);
  // Line numbers above 9999 show as the high part in five columns and the
  // low part as three digits.
  const std::string number = std::to_string(bad) + "000";
  // (then the instruction counter in six columns)
  const std::string shown = "\n" + number + "  ";
  EXPECT_NE(o.out.find(shown), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("  y := 2\n"), std::string::npos) << o.out;
  const std::string listing = slurp(S / "long.LST");
  EXPECT_NE(listing.find(shown), std::string::npos);
  EXPECT_NE(listing.find("\n" + std::to_string(bad - 1) + "000  "), std::string::npos);
  // Line records of statements beyond 32767.
  const std::string code = slurp(S / "long.TIC");
  EXPECT_NE(code.find("\n.PCL " + std::to_string(bad - 1) + "\n"), std::string::npos);
  EXPECT_NE(code.find("\n.PCL " + std::to_string(past) + "\n"), std::string::npos) << past;
  EXPECT_EQ(code.find("\n.PCL -"), std::string::npos);
}

// A program whose listing and code file run to some hundred kilobytes, so
// that a full device is hit in the middle of the run, not at its end.
std::string bigProgram() {
  std::string s = "program p(output);\nvar x: integer;\n";
  for (int r = 0; r < 40; r++) {
    s += "procedure q" + std::to_string(r) + ";\nbegin\n";
    for (int k = 0; k < 100; k++) s += "  x := x + " + std::to_string(k) + ";\n";
    s += "  writeln(x)\nend;\n";
  }
  return s + "begin\n  x := 0\nend.\n";
}

TEST(Bounds, FullDeviceEndsWithDiskWriteError) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    bool consoleFull;
  };
  const Case cases[] = {
      {"code file", {"big.pas", "big.LST", "/dev/full"}, false},
      {"echoed code file", {"big.pas", "big.LST", "/dev/full", "/E"}, false},
      {"listing", {"big.pas", "/dev/full", "big.TIC"}, false},
      {"console", {"big.pas", "big.LST", "big.TIC"}, true},
      {"console listing", {"big.pas", "con", "big.TIC"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scratch S;
    spill(S / "big.pas", bigProgram());
    Outcome o = runCompiler(S, c.args, c.consoleFull ? "/dev/full" : "");
    ASSERT_TRUE(o.exited) << "signal " << o.status;
    EXPECT_EQ(o.status, 101);
    EXPECT_EQ(o.err, "");
    if (!c.consoleFull) {
      const std::string want =
          "BRIXOLT (pasctext, pasclist, prr, ef, output) [parm] V 3.1.9T \nDisk write error\n";
      EXPECT_EQ(o.out, want);
    }
  }
}

// Numbers of the code file and the listing are formatted by hand: the
// text must be what "%*ld" gives, for every width in use and beyond.
TEST(Bounds, NumbersFormatAsPrintfDoes) {
  const long values[] = {0, 7, -7, 10, 999, -1000, 32767, -32768, 40001, 123456789, LONG_MAX, LONG_MIN};
  const int widths[] = {0, 1, 2, 3, 5, 6, 8, 10, 25, 40, 41, 60, -4, -12};
  for (long v : values) {
    for (int w : widths) {
      TextOut F;
      F.rewriteMemory();
      F.putInt(v, w);
      char want[64];
      std::snprintf(want, sizeof want, "%*ld", w, v);
      EXPECT_EQ(F.text(), want) << v << " in " << w;
    }
  }
}

}  // namespace
