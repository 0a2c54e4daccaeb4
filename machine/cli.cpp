// The command line of brixrun: options, code files (or Pascal sources,
// compiled first with the brixolt beside brixrun), NAME=path bindings and
// the bracketed number.
#include "machine/cli.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/failures.h"
#include "machine/interp.h"
#include "machine/listing.h"
#include "machine/loader.h"
#include "machine/machine.h"
#include "machine/runtime.h"

namespace {

// Only --help prints this in full; usageError carries its own copy of the first line, so a change
// of the syntax belongs in both.
const char* const USAGE =
    "Usage: brixrun [options] main[.TIC] [unit.TIC ...] [NAME=path ...] [[n]]\n"
    "\n"
    "Runs a program compiled by BRIXOLT.  A name without an extension means\n"
    "name.TIC; a name ending in .pas is compiled first with the brixolt beside\n"
    "brixrun (listing and code file beside the source), and runs only if it\n"
    "compiled without errors.  Further code files are separately compiled units\n"
    "whose level-1 routines are linked by name.\n"
    "\n"
    "  NAME=path  bind the program-heading file NAME to the host file path\n"
    "  [n]        the value GETPARM returns (0 if not given)\n"
    "  -i         input/output errors set STATUS instead of stopping\n"
    "  -w         integer overflow wraps instead of being error 201\n"
    "  -c         CR LF line ends on output\n"
    "  -t[N]      trace the instructions on standard error (the first N only)\n"
    "  -l         print the assembled program on standard error before running\n"
    "  -s         print the number of instructions executed on standard error\n"
    "  -x         word-target code (not supported)\n"
    "  --help     this text\n"
    "\n"
    "The program's input and output are standard input and standard output;\n"
    "the machine's messages go to standard error.\n"
    "\n"
    "Exit status: 0 normal end (or the value set by SETJCW, modulo 256);\n"
    "  the run-time error's code when the program stops with one, e.g.\n"
    "  2 file not found, 100 disk read error, 106 invalid numeric format,\n"
    "  200 division by zero, 201 range check, 202 stack overflow,\n"
    "  203 heap overflow, 204 invalid pointer, 205 floating point overflow,\n"
    "  207 invalid floating point operation;\n"
    "  11 a code file that cannot be loaded; 48 interrupted (Ctrl-C);\n"
    "  2 a bad command line or a missing code file; the compiler's status\n"
    "  when a source does not compile; 127 no brixolt beside brixrun.\n";

// Only sets a flag, as little else is allowed inside a signal handler; the running program has to
// notice it.
void onInterrupt(int) { interruptRequested = 1; }

// The machine's own messages: a standard error that cannot be written
// loses them but does not change how the run ends.
void tell(TextOut& err, std::string_view text) {
  try {
    err.puts(text);
    err.flush();
  } catch (const RunFailure&) {
  }
}

// Changes ASCII letters only, whatever the locale, so the bytes of a UTF-8 name pass through
// untouched.
std::string lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Both separators count: "a\b/c.pas" gives 4. A bare name gives 0, and a path ending in a
// separator gives its length, an empty base name.
size_t baseStart(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? 0 : slash + 1;
}

// Looks only behind the last separator, so "v1.2/main" has no extension and still gets .TIC.
bool hasExtension(const std::string& path) {
  return path.find('.', baseStart(path)) != std::string::npos;
}

// The directory of the running executable, with its final separator.
std::string ownDirectory(const char* argv0) {
  char buf[4096];
  // readlink adds no final zero, so the string is built from the returned length. If it fails,
  // argv[0] serves; without a separator that yields an empty directory, and the compiler is then
  // looked for in the current one.
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  std::string self = n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string(argv0 ? argv0 : "");
  return self.substr(0, baseStart(self));
}

// Compile a source with brixolt; its console text goes to standard error
// when it reports anything.  Returns the compiler's exit status.
int compile(const std::string& compiler, const std::string& source, TextOut& err) {
  // A file rather than a pipe takes the compiler's console text, so the parent can wait first and
  // read later without the child ever blocking on a full pipe. It is unlinked at once and lives
  // only as long as its descriptor.
  char tmpl[] = "/tmp/brixrunXXXXXX";
  int fd = ::mkstemp(tmpl);
  if (fd < 0) return 2;
  ::unlink(tmpl);
  // Flushes what is pending, so that earlier messages come before anything the child writes to
  // descriptor 2 itself.
  tell(err, "");
  pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fd);
    return 2;
  }
  if (pid == 0) {
    // The compiler must not eat the standard input, which is meant for the program run afterwards.
    int nul = ::open("/dev/null", O_RDONLY);
    if (nul >= 0) ::dup2(nul, 0);
    ::dup2(fd, 1);
    ::execl(compiler.c_str(), compiler.c_str(), source.c_str(), static_cast<char*>(nullptr));
    // Reached only when execl has failed. The message goes out by a bare write and the child
    // leaves by _exit, so the parent's buffers and exit handlers, copied by fork, are not run
    // twice.
    std::string msg = "brixrun: cannot start the compiler " + compiler + ": " + std::strerror(errno) + "\n";
    ssize_t w = ::write(2, msg.data(), msg.size());
    (void)w;
    ::_exit(127);
  }
  int st = 0;
  while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {
  }
  // A compiler killed by a signal counts as 2, which makes the caller stop.
  int status = WIFEXITED(st) ? WEXITSTATUS(st) : 2;
  // The descriptor shares its offset with the child, which left it at the end of the text; hence
  // the seek back before reading.
  if (status != 0) {
    ::lseek(fd, 0, SEEK_SET);
    char buf[8192];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0) tell(err, std::string_view(buf, static_cast<size_t>(n)));
  }
  ::close(fd);
  return status;
}

int usageError(TextOut& err, const std::string& text) {
  tell(err, "brixrun: " + text + "\n" +
                "Usage: brixrun [options] main[.TIC] [unit.TIC ...] [NAME=path ...] [[n]]  (--help for more)\n");
  return 2;
}

// The part before the first "=" must be an identifier: "DATA=a=b" binds DATA to "a=b", while
// "./x=y.TIC" stays a code file because of its dot and slash.
bool isBinding(const std::string& a) {
  size_t eq = a.find('=');
  if (eq == std::string::npos || eq == 0) return false;
  for (size_t i = 0; i < eq; i++) {
    char c = a[i];
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || (i > 0 && c >= '0' && c <= '9');
    if (!ok) return false;
  }
  return true;
}

// The names of the program-heading files: the FIN calls with a file
// number, whose name the compiler pushes as an 8-character constant
// (LDCI number, three more LDCI, LCA name, MVS 8, the file's address, CSP
// FIN).
std::vector<std::string> headingFiles(const Program& p) {
  std::vector<std::string> names;
  // Starts at 7 because the pattern reaches back that far from the CSP: the number at i-7, the
  // name at i-3, MVS at i-2 and the address at i-1.
  for (size_t i = 7; i < p.code.size(); i++) {
    const Instr& in = p.code[i];
    if (in.op != OP_CSP || std::strcmp(RTROUTINES[in.a].name, "FIN") != 0) continue;
    const Instr& lca = p.code[i - 3];
    const Instr& num = p.code[i - 7];
    if (lca.op != OP_LCA || p.code[i - 2].op != OP_MVS || num.op != OP_LDC2 || num.a <= 0) continue;
    // Constant addresses count from POOLBASE. One below it wraps to a huge offset, and the bound
    // in the loop then reads nothing.
    size_t at = static_cast<size_t>(lca.a - POOLBASE);
    std::string name;
    // The constant is padded to eight characters, so "DATA    " ends at its first blank and
    // becomes "data".
    for (size_t k = at; k < p.pool.size() && k < at + 8 && p.pool[k] != 0 && p.pool[k] != ' '; k++)
      name += static_cast<char>(p.pool[k]);
    names.push_back(lower(name));
  }
  return names;
}

}  // namespace

int brixrunMain(int argc, char** argv) {
  // A closed pipe on standard output is a write failure, not a signal.
  ::signal(SIGPIPE, SIG_IGN);
  reserveStandardStreams();
  auto m = std::make_unique<Machine>();
  TextOut& err = m->stdErr;
  std::vector<std::string> names;
  bool word = false;
  for (int i = 1; i < argc; i++) {
    std::string a = argv[i];
    if (a == "--help") {
      try {
        m->stdOut.puts(USAGE);
        m->stdOut.flush();
      } catch (const RunFailure& f) {
        tell(err, std::string("brixrun: ") + ERRMSGTEXT(f.code) + " (standard output)\n");
        return f.code;
      }
      return 0;
    }
    if (a.size() >= 2 && a[0] == '-') {
      char c = a[1];
      if (c == 't') {
        m->opt.trace = true;
        for (size_t k = 2; k < a.size(); k++) {
          // The limit is tested before each multiplication, which keeps the value near 10^12 at
          // most and far from overflow.
          if (a[k] < '0' || a[k] > '9' || m->opt.traceLimit > 100000000000L) return usageError(err, "bad option " + a);
          m->opt.traceLimit = m->opt.traceLimit * 10 + (a[k] - '0');
        }
        continue;
      }
      if (a.size() != 2) return usageError(err, "unknown option " + a);
      // Each continue goes on with the next argument of the outer loop, not with the switch.
      switch (c) {
        case 'i': m->opt.ioStatus = true; continue;
        case 'w': m->opt.wrap = true; continue;
        case 'c': m->opt.crlf = true; continue;
        case 'l': m->opt.list = true; continue;
        case 's': m->opt.count = true; continue;
        case 'x': word = true; continue;
        default: return usageError(err, "unknown option " + a);
      }
    }
    if (a.size() >= 2 && a.front() == '[' && a.back() == ']') {
      long v = 0;
      for (size_t k = 1; k + 1 < a.size(); k++) {
        if (a[k] < '0' || a[k] > '9') return usageError(err, "bad number " + a);
        v = v * 10 + (a[k] - '0');
        // Testing after every digit keeps v small however long the argument is. "[]" passes as 0.
        if (v > 32767) return usageError(err, "number out of range " + a);
      }
      m->hasParm = true;
      m->parm = static_cast<int>(v);
      continue;
    }
    if (isBinding(a)) {
      size_t eq = a.find('=');
      m->bindings.push_back(Binding{a.substr(0, eq), a.substr(eq + 1)});
      continue;
    }
    names.push_back(a);
  }
  if (names.empty()) return usageError(err, "no code file given");
  if (word) {
    tell(err, "brixrun: word-target code is not supported\n");
    return FAIL_INVALID_FORMAT;
  }

  std::string compiler = ownDirectory(argc > 0 ? argv[0] : nullptr) + "brixolt";
  std::vector<CodeFile> files;
  try {
    for (std::string& n : names) {
      if (!hasExtension(n)) {
        n += ".TIC";
      } else {
        // The last dot decides, so "a.b.pas" is a source; hasExtension has made sure that a dot
        // exists.
        std::string ext = lower(n.substr(n.rfind('.')));
        if (ext == ".pas") {
          int st = compile(compiler, n, err);
          // Stops before a code file left by an earlier compilation could be loaded in place of
          // the new one. Status 1 still goes on to the run.
          if (st >= 2) return st;
          n = n.substr(0, n.rfind('.')) + ".TIC";
        }
      }
      files.push_back(readCodeFile(n));
    }
    assemble(files, m->prog);
  } catch (const LoadError& e) {
    tell(err, loadErrorMessage(e) + "\n");
    return e.status;
  }
  // Warnings and listing are extras: the first failed write drops the rest of them, and the
  // program runs all the same.
  try {
    for (const std::string& w : m->prog.warnings) err.puts(w + "\n");
    // A binding that names no heading file is most likely a typing error.
    std::vector<std::string> heading = headingFiles(m->prog);
    for (const Binding& b : m->bindings) {
      std::string n = lower(b.name);
      // These two are accepted without a look at the heading, as headingFiles collects only files
      // with a positive number.
      bool found = n == "input" || n == "output";
      for (const std::string& h : heading) found = found || h == n;
      if (!found) err.puts("brixrun: warning: " + b.name + "=" + b.path + ": the program has no heading file " + b.name + "\n");
    }
    if (m->opt.list) listProgram(m->prog, err);
    err.flush();
  } catch (const RunFailure&) {
  }

  // Installed only now, so Ctrl-C during compiling or loading still ends brixrun in the default
  // way. With no SA_RESTART flag, a read waiting for input is broken off instead of resumed.
  struct sigaction sa {};
  sa.sa_handler = onInterrupt;
  sigemptyset(&sa.sa_mask);
  ::sigaction(SIGINT, &sa, nullptr);
  int status = runProgram(*m);
  if (m->opt.count || m->opt.trace) tell(err, "brixrun: " + std::to_string(m->steps) + " instructions executed\n");
  return status;
}
