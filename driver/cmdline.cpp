// The command line: options, the four file names and their defaults, and
// the help text.
#include <sys/stat.h>

#include "driver/driver.h"

#include "base/chars.h"

namespace {

constexpr int MAXPARMS = 20;
constexpr size_t PATHMAX = 80;  // longest path string; longer ones are cut

std::string cut(std::string s) {
  if (s.size() > PATHMAX) s.resize(PATHMAX);
  return s;
}

bool isSeparator(char c) { return c == ':' || c == '\\' || c == '/'; }

void say(Compiler& C, const char* what, const std::string& W) {
  C.CONSOLEOUT->puts(what);
  C.CONSOLEOUT->puts(W);
  C.CONSOLEOUT->writeln();
}

// The command-line option pass: every option is taken out of ACTIVE.
void OPTIONS(Compiler& C, std::vector<bool>& ACTIVE) {
  for (size_t I = 0; I < C.ARGS.size(); I++) {
    const std::string& W = C.ARGS[I];
    if (W.empty()) continue;
    // A "/" with more than one letter after it is an absolute path here,
    // not an option ("-" options may carry further characters).
    if (W[0] == '-' || (W[0] == '/' && W.size() <= 2)) {
      ACTIVE[I] = false;
      char CH = W.size() > 1 ? upCase(W[1]) : ' ';
      int BIT = CH == 'E' ? 128 : CH == 'I' ? 4 : CH == 'X' ? 8 : 0;
      if (BIT == 0)
        say(C, "Unrecognized option: ", W);
      else if (C.PARMVALUE & BIT)
        say(C, "Duplicate option: ", W);
      else
        C.PARMVALUE |= BIT;
    } else if (W[0] == '[' && W.back() == ']' && W.size() >= 2) {
      ACTIVE[I] = false;
      if (C.PARMVALUE != 0) {
        say(C, "Not after other options: ", W);
        continue;
      }
      int V = 0;
      bool NUMERIC = true;
      for (size_t K = 1; K + 1 < W.size(); K++) {
        char D = W[K];
        if (D < '0' || D > '9') { NUMERIC = false; break; }
        V = V * 10 + (D - '0');
        if (V > MAXINT) { NUMERIC = false; break; }  // no 16-bit value
      }
      if (NUMERIC)
        C.PARMVALUE = V;
      else
        say(C, "Non-numeric, ignored: ", W);
    }
  }
}

// Binds F to the console when the name (without directory and extension)
// is CON in any case, to the null device when it is NUL, else to S
// unchanged.
template <class F>
void ASSIGNFIX(F& FILE, const std::string& S) {
  const Device D = deviceOf(S);
  if (D == Device::null)
    FILE.assign(nullDevice, false);
  else
    FILE.assign(S, D == Device::console);
}

bool EXISTS(const std::string& S) {
  struct stat st;
  return ::stat(hostPath(S).c_str(), &st) == 0;
}

const char* const HELPTEXT1[] = {
    "No input file specified",
    "Usage: BRIXOLT infile listfile codefile ef [/o]",
    "",
    "      infile extension defaults to .PAS",
    "      listfile defaults to infile.LST",
    "      codefile defaults to infile.TIC",
    "      ef (err msgs) \"    \" EF in compiler directory",
    "(Aim EF elsewhere for other languages, etc.)",
    "",
    "Suppress unwanted output by assignment to NUL",
    " (or with compiler directives in the source)",
    "",
    "Each option is entered separately, and may use - or /",
    "   /I    = don't signal errorlevel on compile errors",
    "   /X    = cross compile for word (16 bit) addressing",
    "   /E    = echo source in codefile, as comments",
    "     /X or /x or -x or -X are equivalent, etc.",
    "Options may be placed anywhere in the command line",
    "Ex:   BRIXOLT mysource lpt1 /e mycode",
    "Ex:   BRIXOLT con listfile codefile",
    "(*$d-,n-,s-,i'realsorc.pas' use include/redirect *)",
    "",
    "2nd line is entered at the keyboard (1 line CON file)",
};

const char* const HELPTEXT2[] = {
    "Options in source pseudo-comments (Example above):",
    "",
    "Options followed by + or -.  + case named",
    "  C = emit code      D = run-time checks",
    "  E = listing eject  H = Vardle Solo extensions",
    "  L = listing on/off N = source line nos in code",
    "  P = allow non-ISO Standard Procedures",
    "  S = restrict to ISO Standard syntax",
    "  T = Print compiler symbol tables to listing",
    "  W = 80/72 char source lines (on +/-)",
    "  X = save/restore all options (1 level)",
    "",
    "Options followed by number or string",
    "  Wnnn (108 max) = source line width",
    "  @nnn = control label generation, separate compile",
    "  I'filename'    = include file (2 levels)",
    "  S'segname'     = allows code segmentation",
    "Default = (*$c+,d+,h-,l+,n+,p+,s+,t-,w+ *)",
    "Source past right margin is treated as comments",
};

void HELP(Compiler& C) {
  TextOut& OUT = *C.CONSOLEOUT;
  for (const char* L : HELPTEXT1) { OUT.puts(L); OUT.writeln(); }
  OUT.puts("          [more - hit enter]");
  PROMPT(OUT);
  // Wait for one line; input that has ended (or cannot be read at all)
  // does not wait.
  bool ATEND = true;
  if (C.CONSOLEIN) {
    try {
      if (!C.CONSOLEIN->isOpen()) C.CONSOLEIN->open();
      ATEND = C.CONSOLEIN->eof();
      if (!ATEND) C.CONSOLEIN->readln();
    } catch (const RunFailure&) {
      ATEND = true;
    }
  }
  if (ATEND) OUT.writeln();
  for (const char* L : HELPTEXT2) { OUT.puts(L); OUT.writeln(); }
}

}  // namespace

// Only a "." after the last directory separator starts an extension, so a
// directory name with a dot is never taken for one.
void SPLIT(const std::string& SRC, std::string& BASE, std::string& FN, std::string& FEX) {
  BASE.clear();
  FN.clear();
  FEX.clear();
  if (SRC.empty()) return;
  size_t SEP = std::string::npos;  // last separator
  for (size_t K = SRC.size(); K-- > 0;)
    if (isSeparator(SRC[K])) { SEP = K; break; }
  size_t START = SEP == std::string::npos ? 0 : SEP + 1;
  size_t NAMEEND = SRC.size();
  size_t DOT = SRC.rfind('.');
  if (DOT != std::string::npos && DOT >= START) {
    if (DOT + 1 < SRC.size()) FEX = SRC.substr(DOT);
    NAMEEND = DOT;
  }
  FN = SRC.substr(START, NAMEEND - START);
  if (SEP != std::string::npos) BASE = SRC.substr(0, SEP + 1);
}

void ASSIGNFILES(Compiler& C) {
  const size_t N = C.ARGS.size();
  std::vector<bool> ACTIVE(N);
  for (size_t I = 0; I < N; I++) ACTIVE[I] = I < MAXPARMS;

  // The default message file lives beside the running compiler.  This one
  // path is not cut: the compiler may sit deeper than 80 characters.
  std::string HOMEPATH, FNAME, FEXT;
  SPLIT(C.EXEPATH, HOMEPATH, FNAME, FEXT);
  std::string EFPATH = HOMEPATH + "ef";
  std::string TEXTPATH, LISTPATH, PRRPATH;
  bool DEFAULTEXT = false;

  OPTIONS(C, ACTIVE);

  int IX = 0;
  for (size_t I = 0; I < N; I++) {
    if (!ACTIVE[I]) continue;
    IX++;
    std::string WORKPATH = cut(C.ARGS[I]);
    switch (IX) {
      case 1:
        SPLIT(WORKPATH, HOMEPATH, FNAME, FEXT);
        DEFAULTEXT = FEXT.empty();
        TEXTPATH = cut(DEFAULTEXT ? WORKPATH + ".PAS" : WORKPATH);
        LISTPATH = cut(HOMEPATH + FNAME + ".LST");
        PRRPATH = cut(HOMEPATH + FNAME + ".TIC");
        if (DEFAULTEXT && deviceOf(TEXTPATH) == Device::none && !EXISTS(TEXTPATH)) {
          // Files here are usually named in lower case.
          std::string LOWER = cut(WORKPATH + ".pas");
          if (EXISTS(LOWER)) TEXTPATH = LOWER;
        }
        break;
      case 2: LISTPATH = WORKPATH; break;
      case 3: PRRPATH = WORKPATH; break;
      case 4: EFPATH = WORKPATH; break;
      default: break;  // further names are ignored
    }
  }
  if (IX == 0) {
    HELP(C);
    throw Halt{2};
  }
  ASSIGNFIX(C.PASCTEXT, TEXTPATH);
  ASSIGNFIX(C.PASCLIST, LISTPATH);
  ASSIGNFIX(C.PRR, PRRPATH);
  ASSIGNFIX(C.EF, EFPATH);
}
