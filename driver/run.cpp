// One run of the compiler from the banner to the exit status.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <exception>
#include <new>

#include "driver/driver.h"
#include "parser/parser.h"
#include "pcode/pcode.h"
#include "source/source.h"
#include "symbols/symbols.h"

namespace {

// Code of a failure that is none of ours (an unexpected exception).
constexpr int FOREIGNFAILURE = FAIL_ABORTED;

// Opens a file or ends the run with the reason it could not be opened.
void opened(int code) {
  if (code != 0) FAIL(code);
}

// Whether two names reach one and the same regular file.
bool sameFile(const std::string& A, const std::string& B) {
  struct stat SA, SB;
  if (::stat(hostPath(A).c_str(), &SA) != 0 || ::stat(hostPath(B).c_str(), &SB) != 0) return false;
  return S_ISREG(SA.st_mode) && SA.st_dev == SB.st_dev && SA.st_ino == SB.st_ino;
}

// An output file is never created over the source or the message file:
// that would destroy what the run reads.
void notAnInput(Compiler& C, const TextOut& F) {
  if (F.isConsole()) return;
  if ((!C.PASCTEXT.isConsole() && sameFile(F.name(), C.PASCTEXT.name())) ||
      (!C.EF.isConsole() && sameFile(F.name(), C.EF.name())))
    FAIL(FAIL_ACCESS_DENIED);
}

// Listing and code file in one file would overwrite each other; a
// character device (the null device, a terminal) takes both.
void notTheCodeFile(Compiler& C) {
  if (C.PASCLIST.isConsole() || C.PRR.isConsole()) return;
  struct stat SL, SP;
  if (::stat(hostPath(C.PASCLIST.name()).c_str(), &SL) != 0 ||
      ::stat(hostPath(C.PRR.name()).c_str(), &SP) != 0)
    return;
  if (SL.st_dev == SP.st_dev && SL.st_ino == SP.st_ino && !S_ISCHR(SL.st_mode))
    FAIL(FAIL_ACCESS_DENIED);
}

void clearDisplay(DISPREC& D) {
  D.FNAME = nullptr;
  D.FLABEL = nullptr;
  D.OCCUR = BLCK;
}

// The run proper; returns only when /I keeps the status at 0.
void compile(Compiler& C) {
  TextOut& OUT = *C.CONSOLEOUT;
  OUT.puts(SIGNON);
  OUT.writeln();

  ASSIGNFILES(C);

  // Files bound to the console write through OUTPUT, so that their lines
  // and the console's stay in order.
  if (C.PRR.isConsole()) C.PRR.shareConsole(C.CONSOLEOUT);
  if (C.PASCLIST.isConsole()) C.PASCLIST.shareConsole(C.CONSOLEOUT);
  opened(C.PASCTEXT.open());
  notAnInput(C, C.PRR);
  notTheCodeFile(C);  // an existing file stays as it was
  opened(C.PRR.rewrite());
  notAnInput(C, C.PASCLIST);
  notTheCodeFile(C);  // the file the code file has just created
  opened(C.PASCLIST.rewrite());

  startRun(C);

  DATESTAMP(C, C.PASCLIST);
  C.PASCLIST.puts("             ");
  C.PASCLIST.puts(LIST_HDR);
  C.PASCLIST.writeln();
  C.PASCLIST.writeln();

  openScopes(C);
  INSYMBOL(C);
  PROGRAMME(C, C.BLOCKBEGSYS + C.STATBEGSYS - SETOFSYS{CASESY});

  addProgSize(C);
  SUMMARY(C, OUT);
  SUMMARY(C, C.PASCLIST);
  C.PRR.close();
  C.PASCLIST.close();
  if (C.SIGNALERROR) {
    if (C.TOTALERR > 0)
      SETJCW(C, -1);
    else if (C.WARNCOUNT > 0)
      SETJCW(C, 16384);
    TERMINATE(C);
  }
}

}  // namespace

void startRun(Compiler& C) {
  INITSCALARS(C);
  INITSETS(C);
  INITTABLES(C);
  C.MAINNAME = ALPHA::of("MAINPROG");
  C.EOL = true;
  C.ERRINX = 0;
}

void openScopes(Compiler& C) {
  C.LEVEL = 0;
  C.TOP = 0;
  clearDisplay(C.DISPLAY[0]);
  ENTERSTDTYPES(C);
  ENTSTDNAMES(C);
  ENTERUNDECL(C);
  C.TOP = 1;
  C.LEVEL = 1;
  clearDisplay(C.DISPLAY[1]);
}

namespace {

// The message of a failure on the console, after saving what the output
// files hold; nothing more is tried when a write fails here.
void reportFailure(Compiler& C, int code) {
  try { C.PRR.flush(); } catch (...) {}
  try { C.PASCLIST.flush(); } catch (...) {}
  if (!C.CONSOLEOUT) return;
  try {
    C.CONSOLEOUT->puts(ERRMSGTEXT(code));
    C.CONSOLEOUT->writeln();
    C.CONSOLEOUT->flush();
  } catch (...) {
  }
}

}  // namespace

void SUMMARY(Compiler& C, TextOut& F) {
  F.writeln();
  F.puts("NO. ERRORS=");
  F.putInt(C.TOTALERR);
  F.puts(" WARNINGS=");
  F.putInt(C.WARNCOUNT);
  F.puts(" Program size(pcode bytes)=");
  if (C.PROGSZHI == 0) {
    F.putInt(C.PROGSZLO);
  } else {
    char LO[8];
    std::snprintf(LO, sizeof LO, "%04d", C.PROGSZLO);
    F.putInt(C.PROGSZHI);
    F.puts(LO);
  }
  F.writeln();
}

std::string formatDateStamp(int YEAR, int MONTH, int DAY, int HOUR, int MINUTE) {
  static constexpr const char* MONTHS[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const char* NAME = MONTH >= 1 && MONTH <= 12 ? MONTHS[MONTH - 1] : "???";
  char TEXT[64];
  std::snprintf(TEXT, sizeof TEXT, "%4d %s%3d%3d:%02d", YEAR, NAME, DAY, HOUR, MINUTE);
  return TEXT;
}

void DATESTAMP(Compiler&, TextOut& F) {
  std::time_t NOW = std::time(nullptr);
  std::tm T{};
  if (localtime_r(&NOW, &T) == nullptr) T = std::tm{};
  F.puts(formatDateStamp(T.tm_year + 1900, T.tm_mon + 1, T.tm_mday, T.tm_hour, T.tm_min));
}

int runCompiler(Compiler& C) {
  int code;
  try {
    try {
      compile(C);
      C.CONSOLEOUT->flush();
      return 0;
    } catch (const Halt& H) {
      // An early stop keeps everything written so far.
      C.PRR.flush();
      C.PASCLIST.flush();
      C.CONSOLEOUT->flush();
      return H.status;
    }
  } catch (const RunFailure& F) {
    code = F.code;
  } catch (const std::bad_alloc&) {
    code = FAIL_HEAP_OVERFLOW;
  } catch (...) {
    code = FOREIGNFAILURE;
  }
  reportFailure(C, code);
  // An exit status outside 1..255 would read as another status.
  return code >= 1 && code <= 255 ? code : 255;
}

int brixoltMain(int argc, char** argv) {
  int status;
  // A closed pipe on standard output is a write failure, not a signal.
  std::signal(SIGPIPE, SIG_IGN);
  reserveStandardStreams();
  try {
    TextIn IN;
    TextOut OUT;
    IN.assign("", true);
    IN.open();
    OUT.attachFd(1);
    {
      Compiler C;
      for (int I = 1; I < argc; I++) C.ARGS.emplace_back(argv[I]);
      char PATH[PATH_MAX + 1];
      ssize_t N = ::readlink("/proc/self/exe", PATH, PATH_MAX);
      if (N > 0) {
        C.EXEPATH.assign(PATH, static_cast<size_t>(N));
      } else if (argc > 0 && argv[0]) {
        C.EXEPATH = argv[0];
      }
      C.CONSOLEIN = &IN;
      C.CONSOLEOUT = &OUT;
      status = runCompiler(C);
    }
    try {
      OUT.flush();
    } catch (const RunFailure& F) {
      status = F.code;  // the console lost output
    }
  } catch (const RunFailure& F) {
    status = F.code >= 1 && F.code <= 255 ? F.code : 255;
  } catch (const std::bad_alloc&) {
    status = FAIL_HEAP_OVERFLOW;
  } catch (...) {
    status = FOREIGNFAILURE;
  }
  return status;
}
