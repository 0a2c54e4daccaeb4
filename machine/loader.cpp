// The assembler: two passes over the code files.  Pass 1 reads the lines,
// decodes every instruction and collects labels, names and references;
// pass 2 resolves them, checks the calls against the routines' RET sizes
// and lays out the global areas of the units.
#include "machine/loader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <map>
#include <unordered_map>

#include "base/failures.h"
#include "machine/machine.h"
#include "machine/runtime.h"

namespace {

[[noreturn]] void fail(const std::string& file, long line, const std::string& text) {
  throw LoadError{file, line, text};
}

// Strips blanks only; tabs and carriage returns stay and are left to the callers' own checks.
std::string trimRight(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string labelName(int64_t n) {
  std::string s = std::to_string(n);
  s.insert(s.begin(), '@');
  return s;
}

// Printable form of a piece of a line for messages.
std::string shown(const char* p, size_t n) {
  // At most 40 bytes are shown, with "..." when more follow. A tab, for example, comes out as
  // \x09, so control bytes of a damaged file don't reach the terminal.
  std::string s;
  for (size_t i = 0; i < n && i < 40; i++) {
    unsigned char c = static_cast<unsigned char>(p[i]);
    if (c >= 32 && c < 127) {
      s += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      s += buf;
    }
  }
  if (n > 40) s += "...";
  return s;
}

// "@n:" defines a position, the index of the next instruction; "@n=v" defines a value, which
// resolveFile accepts only as a frame size.
enum LabelKind { LK_POS, LK_VALUE };
struct LabelDef {
  LabelKind kind;
  int64_t value;  // instruction index or equated value
  long line;
  int routine = -1;  // the routine this label is the entry of
};

// The kind decides how resolveFile treats the label: FX_GOTO looks among the statement labels and
// the others among the ordinary ones, FX_ENT needs a value, FX_CALL needs the entry of a routine,
// and FX_XJP also counts the table entries.
enum FixKind { FX_JUMP, FX_XJP, FX_CALL, FX_ENT, FX_GOTO };
// An operand that names a label, kept until the end of its file because the label may be defined
// further down. The instruction is held by index, since the code vector moves as it grows.
struct Fixup {
  uint32_t at;
  int64_t label;
  FixKind kind;
  long line;
};

// CGP and CIP are both emitted as OP_CGP and resolved alike; only LPP is handled differently in
// run().
enum NameKind { NK_CGP, NK_CIP, NK_LPP };
// A reference to a routine by name. It waits until all files are read, as the routine may be in a
// later one; unit and line are kept for the error message.
struct NameRef {
  uint32_t at;
  std::string name;
  NameKind kind;
  long line;
  int unit;
};

// The count is in stack elements of two bytes, while RET gives bytes, so run() compares par * 2
// with the callee's size.
struct CallPar {
  uint32_t at;  // the call
  int par;      // 0 when no PAR followed
  long line;
  int unit;
};

struct Mnemonic {
  const char* name;
  const char* letters;  // nullptr: untyped
};

// Mnemonics that instruction() refuses with a message of their own, before it tries any other
// form.
constexpr Mnemonic NEVER[] = {{"DDP", nullptr}, {"TJP", nullptr}, {"TJS", nullptr},
                              {"CHR", nullptr}, {"ORD", nullptr}, {"XXX", nullptr}};

// One object assembles one program. readFile feeds each file line by line through line(), which
// hands it to directive(), labelLine() or nameLabel(), and directive() passes on what it doesn't
// know to instruction(). Labels, fixups and extents start afresh with each file and are settled by
// resolveFile; names, calls and the global areas wait for the end of run(), when every unit is
// known.
class Assembler {
 public:
  Assembler(const std::vector<CodeFile>& files, Program& prog) : files_(files), prog_(prog) {}
  void run();

 private:
  // ---- pass 1, per file
  void readFile(int unit);
  void line(const char* p, size_t n);
  void directive(const char* p, size_t n);
  void instruction(const std::string& mn, const char* p, size_t n);
  void labelLine(const char* p, size_t n);
  void nameLabel(const char* p, size_t n);
  void endUnit();
  void closeRoutine();
  void openRoutine(const std::string& name, bool isMain);
  uint32_t emit(uint16_t op, uint16_t x = 0, int32_t a = 0, int32_t b = 0);
  void defineLabel(std::unordered_map<int64_t, LabelDef>& map, int64_t n, LabelDef def);
  void resolveFile();

  // operand parsing
  [[noreturn]] void bad(const std::string& text) { fail(file_, lineNo_, text); }
  int64_t number(const char*& p, const char* end, int64_t lo, int64_t hi, const char* what);
  void expect(const char*& p, const char* end, char c, const char* what);
  void atEnd(const char* p, const char* end);
  int64_t labelRef(const char*& p, const char* end);
  std::string nameOperand(const char*& p, const char* end);
  int typeLetter(const std::string& mn, char t, const char* allowed);
  std::string lcaText(const char* p, size_t n);
  uint16_t poolString(const std::string& s);
  int32_t addStop(const std::string& detail);

  const std::vector<CodeFile>& files_;
  Program& prog_;

  // the file being read
  int unit_ = 0;
  std::string file_;
  long lineNo_ = 0;
  size_t pos_ = 0;  // in the file's bytes (for .LCA continuations)
  const std::string* bytes_ = nullptr;
  int routine_ = -1;           // routine whose body is being read
  int32_t curLine_ = 0;        // of the last .PCL
  std::string pendingName_;    // .MAI/.NTR waiting for its name label
  bool pendingMain_ = false;
  bool awaitEntry_ = false;    // .PRO waiting for its entry label
  int awaitCspPar_ = -1;       // CSP instruction waiting for its .PAR
  long cspLine_ = 0;
  int lastCall_ = -1;          // call that may take a .PAR
  int lastCallPar_ = -1;       // index in calls_ of that call
  bool ended_ = false;
  bool sawPgm_ = false;
  uint32_t unitBegin_ = 0;
  // Two tables, because "@5" and "@05" are different labels and may both occur in one file.
  std::unordered_map<int64_t, LabelDef> labels_, stmtLabels_;
  std::vector<Fixup> fixups_;
  std::vector<std::pair<int64_t, long>> fwdLabels_;
  int64_t stackExtent_ = 0;  // extent of the unit's absolute addressing
  int64_t topExtent_ = 0;

  // across files
  std::vector<NameRef> names_;
  std::vector<CallPar> calls_;
  std::map<std::string, int> level1_;      // global name -> routine
  std::map<std::string, int> nested_;      // names of routines without .NTR
  std::vector<std::pair<std::string, long>> fwdNames_;  // with unit in file name
  // Runs parallel to fwdNames_: element i is the file in which name i was announced.
  std::vector<std::string> fwdFiles_;
  // Text of a constant to its address, so that equal strings share one copy in the pool.
  std::unordered_map<std::string, uint16_t> poolIndex_;
  std::vector<std::pair<int64_t, int64_t>> unitExtents_;  // below / above G
  // First and one-past-last instruction of each unit, in unit order; run() uses it to apply each
  // unit's own G.
  std::vector<std::pair<uint32_t, uint32_t>> unitCode_;
  int mainUnit_ = -1;
  long mainLine_ = 0;
};

// The order of the steps matters: the pool must be complete before areas are placed above it, G
// must be set before names are resolved because calls take it as static link, and names must be
// resolved before the calls are checked.
void Assembler::run() {
  if (files_.empty()) fail("", 0, "no code file");
  for (int u = 0; u < static_cast<int>(files_.size()); u++) readFile(u);
  if (mainUnit_ < 0) fail(files_[0].name, 0, "no main program (.MAI) in the loaded code");
  prog_.mainUnit = mainUnit_;

  // Global areas: the main unit's base is G; every other unit gets one of
  // its own above the constant pool, so that its globals do not alias the
  // main program's.
  uint32_t next = POOLBASE + static_cast<uint32_t>(prog_.pool.size());
  for (size_t u = 0; u < prog_.units.size(); u++) {
    if (static_cast<int>(u) == mainUnit_) {
      prog_.units[u].G = GBASE;
      continue;
    }
    next = (next + 1) & ~1u;
    // The first extent is the number of bytes needed below G, the second those above. With next at
    // 1001, 10 bytes below and 4 above, next is rounded to 1002, G becomes 1012, the upper part is
    // raised to 16 bytes and the following unit starts at 1028.
    uint32_t g = next + static_cast<uint32_t>(unitExtents_[u].first);
    g = (g + 1) & ~1u;
    uint32_t above = static_cast<uint32_t>(std::max<int64_t>(unitExtents_[u].second, 16));
    next = g + above;
    // Leaves at least 1024 bytes between the last of these areas and GBASE.
    if (next + 1024 > GBASE)
      fail(files_[u].name, 0, "the global areas of the units do not fit in memory");
    prog_.units[u].G = static_cast<uint16_t>(g);
  }
  for (size_t u = 0; u < prog_.units.size(); u++) {
    uint16_t g = prog_.units[u].G;
    // Only this unit's own instructions are touched, because the same displacement means another
    // address in another unit.
    for (uint32_t i = unitCode_[u].first; i < unitCode_[u].second; i++) {
      Instr& in = prog_.code[i];
      // Relies on enum Op keeping the four widths of LDO and of STO next to each other.
      bool absolute = (in.op >= OP_LDO1 && in.op <= OP_LDO16) ||
                      (in.op >= OP_STO1 && in.op <= OP_STO16) || in.op == OP_LAO;
      if (!absolute) continue;
      // Displacements count downwards from G: with G at 1012, 10 becomes address 1002 and -4
      // becomes 1016, modulo 65536. From here on the operand is an address, so an instruction must
      // pass through this loop only once.
      in.a = static_cast<uint16_t>((g - in.a) & 0xFFFF);
      // The address is fixed, so it is checked once here.
      uint32_t w = in.op == OP_LAO ? 0 : 1u << ((in.op - OP_LDO1) % 4);
      // The fourth width of a group is 16 bytes, but the shift gives 8: STO16 comes 19 places
      // after LDO1, 19 % 4 is 3, and 1 << 3 is 8. LAO has w = 0 and skips the check below, since
      // it accesses nothing.
      if (w == 8) w = 16;
      if (w && (static_cast<uint32_t>(in.a) < GUARDEND || static_cast<uint32_t>(in.a) + w > MEMSIZE))
        in = Instr{OP_FAIL, FAIL_INVALID_POINTER, addStop("access to " + std::to_string(w) + " bytes at address " + std::to_string(in.a)), 0};
    }
  }

  // Names.
  for (const NameRef& r : names_) {
    const std::string& file = files_[r.unit].name;
    auto it = level1_.find(r.name);
    Instr& in = prog_.code[r.at];
    if (it == level1_.end()) {
      // Only level-1 routines can be passed: a nested routine would need
      // its static link, a predeclared one has no body.  The LPP stops.
      if (r.kind == NK_LPP) {
        // nested_ holds the name of every .PRO, also of those that got an .NTR, but the latter
        // were found in level1_ above and don't get here.
        std::string why = nested_.count(r.name) ? "routine " + r.name + " is nested and cannot be passed as a parameter"
                                                : "routine " + r.name + " cannot be passed as a parameter";
        in = Instr{OP_FAIL, 1, addStop(why), 0};
        continue;
      }
      // Unlike LPP, a call to an unknown name ends the load.
      fail(file, r.line, "undefined routine " + r.name);
    }
    const Routine& callee = prog_.routines[static_cast<size_t>(it->second)];
    if (r.kind == NK_LPP) {
      // LPP carries the routine's number, not its entry, whereas a call gets both: the entry in a
      // and the number in b.
      in.a = it->second;
    } else {
      in.a = static_cast<int32_t>(callee.entry);
      in.b = it->second;
      in.x = prog_.units[static_cast<size_t>(callee.unit)].G;  // the static link
    }
  }

  // Every call's PAR against the callee's RET.
  for (const CallPar& c : calls_) {
    // b is the callee's number by now: resolveFile set it for calls by label, the loop above for
    // calls by name.
    const Instr& in = prog_.code[c.at];
    const Routine& callee = prog_.routines[static_cast<size_t>(in.b)];
    // A negative size means that no RET was read, as in a routine that ends in STP; it counts as
    // no parameters.
    int ret = callee.retSize < 0 ? 0 : callee.retSize;
    // A call with .PAR 3 needs a callee with RET 6. A call without .PAR has kept the 0 it was
    // recorded with and matches only RET 0.
    if (c.par * 2 != ret) {
      std::string what = callee.unit != c.unit ? "the parameters of external routine "
                                               : "the parameters of routine ";
      fail(files_[c.unit].name, c.line,
           what + callee.name + " take " + std::to_string(ret) + " bytes, the call passes " +
               std::to_string(c.par * 2));
    }
  }
  // Only a warning, because an announced routine that isn't called does no harm; a call to it has
  // already failed above.
  for (size_t i = 0; i < fwdNames_.size(); i++)
    if (!level1_.count(fwdNames_[i].first))
      prog_.warnings.push_back("brixrun: " + fwdFiles_[i] + ":" + std::to_string(fwdNames_[i].second) +
                               ": warning: routine " + fwdNames_[i].first + " has no body");

  if (prog_.code.empty()) fail(files_[0].name, 0, "no instructions");
}

// Appends one file to the program. Instruction indexes run on across files, whereas labels belong
// to the file and are cleared here.
void Assembler::readFile(int unit) {
  unit_ = unit;
  file_ = files_[static_cast<size_t>(unit)].name;
  bytes_ = &files_[static_cast<size_t>(unit)].bytes;
  lineNo_ = 0;
  pos_ = 0;
  routine_ = -1;
  curLine_ = 0;
  pendingName_.clear();
  awaitEntry_ = false;
  awaitCspPar_ = -1;
  lastCall_ = lastCallPar_ = -1;
  ended_ = false;
  sawPgm_ = false;
  unitBegin_ = static_cast<uint32_t>(prog_.code.size());
  labels_.clear();
  stmtLabels_.clear();
  fixups_.clear();
  fwdLabels_.clear();
  stackExtent_ = topExtent_ = 0;
  Unit u;
  u.file = file_;
  // The unit must exist before the first line is read, since .PGM stores its name in the last unit
  // of the list.
  prog_.units.push_back(u);

  const std::string& b = *bytes_;
  while (pos_ < b.size()) {
    size_t start = pos_;
    size_t nl = b.find('\n', start);
    size_t end = nl == std::string::npos ? b.size() : nl;
    // The position is moved past the line before the line is processed, because an .LCA constant
    // may go on reading from pos_ and advance both pos_ and lineNo_ itself.
    pos_ = nl == std::string::npos ? b.size() : nl + 1;
    size_t n = end - start;
    // A carriage return is dropped only in front of a newline; on a last line without newline it
    // stays part of the text.
    if (nl != std::string::npos && n > 0 && b[end - 1] == '\r') n--;
    lineNo_++;
    if (n > 0 && b[start] == 26) break;  // Ctrl-Z at the start of a line ends the file
    line(b.data() + start, n);
  }
  // line() notices a missing .PAR only when another line follows, so the end of the file needs its
  // own check.
  if (awaitCspPar_ >= 0) fail(file_, cspLine_, "missing .PAR after .CSP");
  // A file without END is accepted, but still goes through endUnit, whose checks close the last
  // routine.
  if (!ended_) {
    prog_.warnings.push_back("brixrun: " + file_ + ": warning: no END line");
    endUnit();
  }
  // Must come after endUnit, which sets the end of the last routine; the jump check needs it.
  resolveFile();
}

void Assembler::line(const char* p, size_t n) {
  // Y prefix: blanks, the instruction counter, one blank, then the line.
  size_t i = 0;
  while (i < n && p[i] == ' ') i++;
  // The counter is removed only when digits, one blank and a dot follow each other: "  12 .ADI"
  // becomes ".ADI". In other cases the line keeps its leading blanks, which " END" depends on.
  size_t d = i;
  while (i < n && p[i] >= '0' && p[i] <= '9') i++;
  if (i > d && i + 1 < n && p[i] == ' ' && p[i + 1] == '.') {
    p += i + 1;
    n -= i + 1;
  }
  if (n == 0) return;
  if (p[0] == ';') return;  // an echoed source line
  bool blank = true;
  for (size_t k = 0; k < n; k++)
    if (p[k] != ' ') blank = false;
  if (blank) return;

  // Stands after the tests for blank and echoed lines, so these may still follow END.
  if (ended_) bad("text after the END line");

  // Only blank or echoed lines may stand between a .CSP and its .PAR. The error names the line of
  // the .CSP, not the current one.
  if (awaitCspPar_ >= 0 && !(n >= 4 && std::memcmp(p, ".PAR", 4) == 0))
    fail(file_, cspLine_, "missing .PAR after .CSP");
  // While a name is awaited, a line may start with other characters than letters, such as an
  // underscore; nameLabel then compares it with the name.
  if (!pendingName_.empty() && p[0] != '.' && p[0] != '@' && p[0] != ' ') {
    nameLabel(p, n);
    return;
  }
  if (!pendingName_.empty()) bad("missing entry label " + pendingName_ + ":");

  switch (p[0]) {
    case '.': directive(p, n); return;
    case '@': labelLine(p, n); return;
    case ' ':
      // END needs exactly one leading blank; trailing ones are ignored.
      if (trimRight(std::string(p, n)) == " END") {
        endUnit();
        return;
      }
      break;
    default:
      // No name is awaited at this point, so nameLabel always ends in an error here; it is called
      // for its more exact message.
      if ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z')) {
        nameLabel(p, n);
        return;
      }
      break;
  }
  bad("unrecognised line '" + shown(p, n) + "'");
}

// Takes the "NAME:" line that must follow .MAI or .NTR and sets the routine's entry to the next
// instruction. routine_ is valid here, because .MAI opens a routine and .NTR insists on an open
// one.
void Assembler::nameLabel(const char* p, size_t n) {
  std::string s(p, n);
  s = trimRight(s);
  if (s.size() < 2 || s.back() != ':') bad("unrecognised line '" + shown(p, n) + "'");
  s.pop_back();
  if (pendingName_.empty()) bad("name label " + s + ": without .MAI or .NTR");
  if (s != pendingName_) bad("name label " + s + ": does not match " + pendingName_);
  Routine& r = prog_.routines[static_cast<size_t>(routine_)];
  r.entry = static_cast<uint32_t>(prog_.code.size());
  // The main program isn't entered in level1_, so it can't be called or passed by name and its
  // name may equal that of a routine.
  if (pendingMain_) {
    prog_.mainRoutine = routine_;
    prog_.mainEntry = r.entry;
  } else {
    // The table covers all files, so the same name in two units is refused here, and the message
    // tells where the first one is.
    auto it = level1_.find(s);
    if (it != level1_.end()) {
      const Routine& other = prog_.routines[static_cast<size_t>(it->second)];
      bad("routine " + s + " is defined twice (also in " + prog_.units[static_cast<size_t>(other.unit)].file + ")");
    }
    level1_[s] = routine_;
    r.level1 = true;
  }
  pendingName_.clear();
  // The entry is settled. An "@n:" after this is an ordinary label, so a routine that is also
  // called by label needs its "@n:" before the .NTR.
  awaitEntry_ = false;
}

// Routine bodies follow one another and never enclose each other in the code, so opening one
// closes the one before.
void Assembler::openRoutine(const std::string& name, bool isMain) {
  closeRoutine();
  // emit stores the routine number of each instruction in 16 bits.
  if (prog_.routines.size() >= 0xFFF0) bad("too many routines");
  Routine r;
  r.name = name;
  r.unit = unit_;
  // Both start at the next instruction; the entry is moved when the entry label or name label
  // arrives.
  r.begin = r.entry = static_cast<uint32_t>(prog_.code.size());
  r.isMain = isMain;
  prog_.routines.push_back(r);
  routine_ = static_cast<int>(prog_.routines.size() - 1);
  curLine_ = 0;
}

// Does nothing when no routine is open, so openRoutine and endUnit can call it without a test.
void Assembler::closeRoutine() {
  if (routine_ < 0) return;
  Routine& r = prog_.routines[static_cast<size_t>(routine_)];
  r.end = static_cast<uint32_t>(prog_.code.size());
  if (r.end == r.begin) bad("routine " + r.name + " has no instructions");
  // The entry must point at an instruction of the routine; a label behind the last one would make
  // calls land in the next routine.
  if (r.entry >= r.end) bad("routine " + r.name + " has no instructions after its entry label");
  // Execution can then never run off the end of a routine.
  uint16_t last = prog_.code.back().op;
  if (last != OP_RET && last != OP_STP) bad("routine " + r.name + " does not end with RET or STP");
  routine_ = -1;
}

// Reached from the END line or, when that is missing, from readFile.
void Assembler::endUnit() {
  if (!pendingName_.empty()) bad("missing entry label " + pendingName_ + ":");
  closeRoutine();
  ended_ = true;
}

// Code, line and routine number are parallel vectors and must grow together, so an instruction may
// only be added here. Callers keep the returned index rather than a reference, which later growth
// would invalidate.
uint32_t Assembler::emit(uint16_t op, uint16_t x, int32_t a, int32_t b) {
  if (routine_ < 0) bad("instruction outside a routine body");
  // Instruction indexes are kept in signed 32-bit fields.
  if (prog_.code.size() >= 0x7FFFFFF0u) bad("too many instructions");
  prog_.code.push_back(Instr{op, x, a, b});
  prog_.line.push_back(curLine_);
  prog_.routineOf.push_back(static_cast<uint16_t>(routine_));
  // A .PAR belongs to the call directly before it; each new instruction ends that chance. A call
  // must therefore set lastCall_ after its emit, not before.
  lastCall_ = -1;
  return static_cast<uint32_t>(prog_.code.size() - 1);
}


// Stores the message for an OP_FAIL instruction, which carries the returned index in its a
// operand. The load goes on, and the message matters only if that instruction is reached.
int32_t Assembler::addStop(const std::string& detail) {
  prog_.stops.push_back(detail);
  return static_cast<int32_t>(prog_.stops.size() - 1);
}

// ---------------------------------------------------------------- operands

int64_t Assembler::number(const char*& p, const char* end, int64_t lo, int64_t hi, const char* what) {
  // Leaves p behind the last digit, so the caller can go on with a comma or atEnd. No blanks are
  // skipped and a plus sign is refused.
  const char* start = p;
  bool neg = false;
  if (p < end && *p == '-') {
    neg = true;
    p++;
  }
  if (p >= end || *p < '0' || *p > '9') bad(std::string("missing ") + what);
  int64_t v = 0;
  while (p < end && *p >= '0' && *p <= '9') {
    v = v * 10 + (*p - '0');
    // Checked after each digit: v is at most 10^12 before the next multiplication, so even a very
    // long row of digits can't overflow 64 bits.
    if (v > 1000000000000LL) bad(std::string(what) + " out of range: " + shown(start, static_cast<size_t>(end - start)));
    p++;
  }
  if (neg) v = -v;
  if (v < lo || v > hi)
    bad(std::string(what) + " out of range: " + std::to_string(v));
  return v;
}

void Assembler::expect(const char*& p, const char* end, char c, const char* what) {
  if (p >= end || *p != c) bad(std::string("expected ") + what);
  p++;
}

void Assembler::atEnd(const char* p, const char* end) {
  while (p < end && *p == ' ') p++;
  // Trailing blanks are allowed, anything else is an error, so that a misread operand isn't
  // silently ignored.
  if (p != end) bad("unexpected text '" + shown(p, static_cast<size_t>(end - p)) + "'");
}

int64_t Assembler::labelRef(const char*& p, const char* end) {
  expect(p, end, '@', "a label @n");
  return number(p, end, 0, 0x7FFFFFFF, "label number");
}

std::string Assembler::nameOperand(const char*& p, const char* end) {
  // Takes the whole rest of the line and moves p to its end, so a name is the last operand and
  // needs no atEnd.
  std::string s(p, static_cast<size_t>(end - p));
  p = end;
  s = trimRight(s);
  if (s.empty()) bad("missing routine name");
  for (char c : s)
    if (c == ' ' || static_cast<unsigned char>(c) < 32) bad("bad routine name '" + shown(s.data(), s.size()) + "'");
  return s;
}

// The type letter of a typed instruction: one of `allowed`.
int Assembler::typeLetter(const std::string& mn, char t, const char* allowed) {
  // The test for 0, which stands for the end of the line, must come first: strchr would find the
  // terminating zero of the list and accept it.
  if (t == ' ' || t == 0) bad("missing type letter after " + mn);
  if (!std::strchr(allowed, t)) bad(std::string("bad type letter ") + t + " after " + mn);
  return t;
}

uint16_t Assembler::poolString(const std::string& s) {
  // Equal constants get the same address, across units too.
  auto it = poolIndex_.find(s);
  if (it != poolIndex_.end()) return it->second;
  // The 2 extra bytes are the length byte and the closing zero. The limit also keeps the address
  // within 16 bits.
  if (POOLBASE + prog_.pool.size() + s.size() + 2 > 0xC000u) bad("string constants do not fit in memory");
  // A constant is laid out as length byte, characters, zero: "ABC" takes 5 bytes, starting with 3.
  // The length byte stops at 255 for longer strings.
  prog_.pool.push_back(static_cast<uint8_t>(s.size() > 255 ? 255 : s.size()));
  // Taken between the length byte and the characters, so the address is that of the first
  // character and the length lies just below it.
  uint16_t addr = static_cast<uint16_t>(POOLBASE + prog_.pool.size());
  prog_.pool.insert(prog_.pool.end(), s.begin(), s.end());
  prog_.pool.push_back(0);
  poolIndex_.emplace(s, addr);
  return addr;
}

// The bytes of an .LCA constant: everything up to the last quote of the
// line; a line without a closing quote continues into the next one, whose
// line end is part of the constant.
std::string Assembler::lcaText(const char* p, size_t n) {
  // p points just after the opening quote.
  std::string s(p, n);
  // Kept for the message, so an unterminated constant is reported where it starts, not at the end
  // of the file.
  long first = lineNo_;
  for (;;) {
    // Only the last byte counts, so quotes inside are kept as they are: IT'S' gives IT'S. A blank
    // after the quote would make the constant run on into the next line.
    if (!s.empty() && s.back() == '\'') {
      s.pop_back();
      return s;
    }
    const std::string& b = *bytes_;
    if (pos_ >= b.size()) fail(file_, first, "unterminated string constant");
    // The line end of the line just read belongs to the constant.
    if (pos_ >= 2 && b[pos_ - 2] == '\r') s += '\r';
    s += '\n';
    size_t start = pos_;
    size_t nl = b.find('\n', start);
    size_t end = nl == std::string::npos ? b.size() : nl;
    pos_ = nl == std::string::npos ? b.size() : nl + 1;
    lineNo_++;
    size_t len = end - start;
    // The carriage return is cut so that a closing quote is seen; if the constant goes on, the
    // next round puts it back.
    if (nl != std::string::npos && len > 0 && b[end - 1] == '\r') len--;
    p = b.data() + start;
    s.append(p, len);
    if (s.size() > 65000) bad("string constant too long");
  }
}

// ---------------------------------------------------------------- lines

void Assembler::labelLine(const char* p, size_t n) {
  const char* end = p + n;
  while (end > p && end[-1] == ' ') end--;
  const char* q = p + 1;
  // A zero followed by another digit marks a statement label: "@012:" is statement label 12,
  // whereas "@0:" is ordinary label 0.
  bool stmt = q + 1 < end && q[0] == '0' && q[1] >= '0' && q[1] <= '9';
  if (stmt) q++;
  int64_t num = number(q, end, 0, 0x7FFFFFFF, "label number");
  if (q < end && *q == ':' && q + 1 == end) {
    // The position is the index of the next instruction to be emitted, which need not exist yet.
    LabelDef def{LK_POS, static_cast<int64_t>(prog_.code.size()), lineNo_};
    if (stmt) {
      defineLabel(stmtLabels_, num, def);
      return;
    }
    // The first ordinary "@n:" after .PRO is the routine's entry. Only a label marked with its
    // routine here can later be the target of CUP.
    if (awaitEntry_ && routine_ >= 0) {
      def.routine = routine_;
      prog_.routines[static_cast<size_t>(routine_)].entry = static_cast<uint32_t>(prog_.code.size());
      awaitEntry_ = false;
    }
    defineLabel(labels_, num, def);
    return;
  }
  // An equate such as "@7=24", which ENT can refer to as its frame size; statement labels can't
  // have one.
  if (!stmt && q < end && *q == '=') {
    q++;
    int64_t v = number(q, end, -2147483647, 2147483647, "equate value");
    atEnd(q, end);
    defineLabel(labels_, num, LabelDef{LK_VALUE, v, lineNo_});
    return;
  }
  bad("unrecognised label line '" + shown(p, n) + "'");
}

void Assembler::defineLabel(std::unordered_map<int64_t, LabelDef>& map, int64_t n, LabelDef def) {
  // emplace leaves an existing entry alone, so the message can still name the line of the first
  // definition.
  auto [it, fresh] = map.emplace(n, def);
  if (!fresh)
    bad("duplicate label @" + std::string(&map == &stmtLabels_ ? "0" : "") + std::to_string(n) +
        " (first at line " + std::to_string(it->second.line) + ")");
}

// Splits off the three letters after the dot, handles the directives itself and passes other
// mnemonics to instruction() with the text that follows.
void Assembler::directive(const char* p, size_t n) {
  const char* end = p + n;
  if (n < 4) bad("unrecognised line '" + shown(p, n) + "'");
  std::string mn(p + 1, 3);
  const char* q = p + 4;
  auto name8 = [&]() {
    if (q >= end || *q != ' ') bad("missing name after ." + mn);
    q++;
    return nameOperand(q, end);
  };
  if (mn == "PCL") {
    if (q >= end || *q != ' ') bad("missing line number after .PCL");
    q++;
    // Each instruction emitted from now on is stamped with this number, until the next .PCL or the
    // next routine, which starts again at 0.
    curLine_ = static_cast<int32_t>(number(q, end, 0, 0x7FFFFFFF, "line number"));
    atEnd(q, end);
    return;
  }
  if (mn == "PAR") {
    if (q >= end || *q != ' ') bad("missing count after .PAR");
    q++;
    int par = static_cast<int>(number(q, end, 0, 32767, "parameter count"));
    atEnd(q, end);
    if (awaitCspPar_ >= 0) {
      // The a operand of a CSP is the index into RTROUTINES, set by instruction().
      const RtRoutine& rt = RTROUTINES[prog_.code[static_cast<size_t>(awaitCspPar_)].a];
      if (std::strcmp(rt.name, "FIN") == 0 && par == 13) bad("word-target code is not supported");
      // A different count only warns, whereas for compiled routines run() treats a mismatch as an
      // error.
      if (par != rt.par)
        prog_.warnings.push_back("brixrun: " + file_ + ":" + std::to_string(lineNo_) + ": warning: .PAR " +
                                 std::to_string(par) + " after .CSP " + rt.name + ", expected " +
                                 std::to_string(rt.par));
      awaitCspPar_ = -1;
      return;
    }
    if (lastCall_ < 0 || lastCallPar_ < 0) bad(".PAR without a call");  // also after CXP
    calls_[static_cast<size_t>(lastCallPar_)].par = par;
    // The call is used up, so a second .PAR after it is refused.
    lastCall_ = -1;
    return;
  }
  if (mn == "PGM") {
    std::string name = name8();
    if (sawPgm_) bad("second .PGM in one file");
    sawPgm_ = true;
    prog_.units.back().name = name;
    return;
  }
  if (mn == "MAI") {
    std::string name = name8();
    // mainUnit_ is kept across files, so this finds a second .MAI in the same file as well as in
    // another one.
    if (mainUnit_ >= 0)
      bad("a second main program (the first is in " + files_[static_cast<size_t>(mainUnit_)].name + ")");
    mainUnit_ = unit_;
    mainLine_ = lineNo_;
    openRoutine(name, true);
    pendingName_ = name;
    pendingMain_ = true;
    return;
  }
  if (mn == "PRO") {
    std::string name = name8();
    openRoutine(name, false);
    awaitEntry_ = true;
    // Recorded whether or not an .NTR follows; run() looks here only for names that aren't in
    // level1_.
    nested_[name] = routine_;
    return;
  }
  if (mn == "NTR") {
    std::string name = name8();
    // The name label sets the entry to the next instruction, so .NTR has to come before the
    // routine's first one.
    if (routine_ < 0 || prog_.code.size() != prog_.routines[static_cast<size_t>(routine_)].begin)
      bad(".NTR " + name + " not at the start of a routine");
    pendingName_ = name;
    pendingMain_ = false;
    return;
  }
  if (mn == "FWD") {
    // "@n" announces a routine of this file by label, checked in resolveFile; a plain name may be
    // defined in any file and is checked at the end of run().
    if (q < end && *q == ' ' && q + 1 < end && q[1] == '@') {
      q++;
      int64_t l = labelRef(q, end);
      atEnd(q, end);
      fwdLabels_.push_back({l, lineNo_});
      return;
    }
    std::string name = name8();
    fwdNames_.push_back({name, lineNo_});
    fwdFiles_.push_back(file_);
    return;
  }
  // The name is checked for form and then dropped; level-1 routines are found by their .NTR
  // instead.
  if (mn == "EXT" || mn == "ITR") {
    name8();
    return;
  }
  if (mn == "SEG") return;
  instruction(mn, q, static_cast<size_t>(end - q));
}

namespace {

// The result is added to the first operation of a group: R gives 2, so OP_LDO1 + 2 is OP_LDO4.
// This needs the widths in the order 1, 2, 4, 16 in enum Op.
int widthIndex(char t) {  // 0..3 for widths 1, 2, 4, 16
  switch (t) {
    case 'B': case 'C': return 0;
    case 'I': case 'A': return 1;
    case 'R': return 2;
    default: return 3;  // S
  }
}
constexpr int WIDTHS[] = {1, 2, 4, 16};

// op is set only when the result is true.
bool isNoOperand(const std::string& mn, uint16_t& op) {
  static const std::pair<const char*, Op> TABLE[] = {
      {"DUP", OP_DUP}, {"DEL", OP_DEL}, {"FLO", OP_FLO}, {"FLT", OP_FLT}, {"TRC", OP_TRC},
      {"RND", OP_RND}, {"SGS", OP_SGS}, {"SRS", OP_SRS}, {"ABI", OP_ABI}, {"ABR", OP_ABR},
      {"NGI", OP_NGI}, {"NGR", OP_NGR}, {"SQI", OP_SQI}, {"SQR", OP_SQR}, {"ADA", OP_ADA},
      {"ADI", OP_ADI}, {"ADR", OP_ADR}, {"SBA", OP_SBA}, {"SBI", OP_SBI}, {"SBR", OP_SBR},
      {"MPI", OP_MPI}, {"MPR", OP_MPR}, {"MSK", OP_MSK}, {"DVI", OP_DVI}, {"DVR", OP_DVR},
      {"MOD", OP_MOD}, {"MVL", OP_MVL}, {"MVR", OP_MVR}, {"ODD", OP_ODD}, {"INN", OP_INN},
      {"INT", OP_INT}, {"DIF", OP_DIF}, {"UNI", OP_UNI}, {"NOT", OP_NOT}, {"IOR", OP_IOR},
      {"AND", OP_AND}, {"CXP", OP_CXP}, {"EOF", OP_EOF}, {"CER", OP_CER}, {"FPT", OP_FPT},
      {"STP", OP_STP}};
  for (const auto& [name, o] : TABLE)
    if (mn == name) {
      op = o;
      return true;
    }
  return false;
}

// Comparisons: the base op of the group for a type letter.
uint16_t compareBase(char t) {
  // C and A share the unsigned group. The default stands for M, as the caller has already limited
  // the letters.
  switch (t) {
    case 'I': return OP_EQUI;
    case 'C': case 'A': return OP_EQUU;
    case 'B': return OP_EQUB;
    case 'R': return OP_EQUR;
    case 'S': return OP_EQUS;
    default: return OP_EQUM;
  }
}

}  // namespace

void Assembler::instruction(const std::string& mn, const char* p, size_t n) {
  const char* end = p + n;
  const char* q = p;
  // The character right after the mnemonic: the type letter of a typed instruction, a blank before
  // operands, or 0 at the end of the line.
  char t = q < end ? *q : 0;
  auto operand = [&]() {  // the blank before the operands
    // Skips exactly one blank; a second one makes number() report the operand as missing.
    if (q >= end || *q != ' ') bad("missing operand after " + mn);
    q++;
  };
  auto typed = [&](const char* letters) {
    char c = static_cast<char>(typeLetter(mn, t, letters));
    q++;
    return c;
  };
  auto fixup = [&](uint32_t at, int64_t label, FixKind kind) {
    fixups_.push_back(Fixup{at, label, kind, lineNo_});
  };
  // Collects how much room the unit's globals need on each side of G: displacement 10 needs 10
  // bytes below, displacement -4 with width 2 needs 6 above. run() sizes the unit's area from
  // these.
  auto absolute = [&](int64_t d, int w) {
    if (d > 0 && d > stackExtent_) stackExtent_ = d;
    if (d <= 0 && -d + w > topExtent_) topExtent_ = -d + w;
  };
  // The range admits a 16-bit displacement written either signed or unsigned.
  const int64_t DMIN = -32768, DMAX = 65535;

  for (const Mnemonic& m : NEVER)
    if (mn == m.name) bad("instruction " + mn + " is never written by the compiler");

  uint16_t op;
  if (isNoOperand(mn, op)) {
    atEnd(q, end);
    emit(op);
    return;
  }
  if (mn == "LDC") {
    char c = typed("IBCNR");
    if (c == 'N') {
      atEnd(q, end);
      emit(OP_LDC2, 0, 0);
    } else if (c == 'C') {
      // exactly one byte between the quotes
      if (end - q != 4 || q[0] != ' ' || q[1] != '\'' || q[3] != '\'') bad("bad character constant");
      emit(OP_LDC2, 0, static_cast<unsigned char>(q[2]));
    } else if (c == 'R') {
      // The form is checked by hand first, because strtof alone would also take hexadecimal
      // numbers, "inf" and "nan" and would ignore trailing text.
      std::string text(q, static_cast<size_t>(end - q));
      size_t a = text.find_first_not_of(' ');
      if (a == std::string::npos) bad("missing real constant");
      text = trimRight(text.substr(a));
      // [sign] digits [. digits] [e [sign] digits]
      size_t i = 0;
      if (i < text.size() && (text[i] == '-' || text[i] == '+')) i++;
      size_t digits = 0;
      while (i < text.size() && text[i] >= '0' && text[i] <= '9') i++, digits++;
      if (i < text.size() && text[i] == '.') {
        i++;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') i++, digits++;
      }
      // Digits on both sides of the point are counted together, so "5." and ".5" pass but "."
      // doesn't.
      if (digits == 0) bad("bad real constant '" + text + "'");
      if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        i++;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) i++;
        size_t e = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') i++, e++;
        if (e == 0) bad("bad real constant '" + text + "'");
      }
      if (i != text.size()) bad("bad real constant '" + text + "'");
      errno = 0;
      float f = std::strtof(text.c_str(), nullptr);
      // A constant too large for a float doesn't stop the load: it warns and emits an instruction
      // that fails when reached.
      if (std::isinf(f)) {
        prog_.warnings.push_back("brixrun: " + file_ + ":" + std::to_string(lineNo_) +
                                 ": warning: real constant " + text + " is out of range");
        emit(OP_FAIL, 205, addStop("real constant " + text + " out of range"));
        return;
      }
      uint32_t bits;
      // Copies the bit pattern, not the value; 1.0 is stored as 0x3F800000.
      std::memcpy(&bits, &f, 4);
      emit(OP_LDC4, 0, static_cast<int32_t>(bits));
    } else {
      operand();
      int64_t v = c == 'B' ? number(q, end, 0, 1, "boolean constant")
                           : number(q, end, -32768, 32767, "integer constant");
      atEnd(q, end);
      emit(OP_LDC2, 0, static_cast<int32_t>(v));
    }
    return;
  }
  if (mn == "LCA") {
    if (end - q < 2 || q[0] != ' ' || q[1] != '\'') bad("bad string constant");
    // Starts behind the opening quote. The call may read further lines of the file, so lineNo_ can
    // be larger afterwards.
    std::string s = lcaText(q + 2, static_cast<size_t>(end - q - 2));
    emit(OP_LCA, 0, poolString(s));
    return;
  }
  if (mn == "LAO" || mn == "MOV" || mn == "MVS" || mn == "IXA" || mn == "RET") {
    operand();
    int64_t v = number(q, end, mn == "LAO" ? DMIN : 0, DMAX, "operand");
    atEnd(q, end);
    if (mn == "LAO") {
      // LAO doesn't tell how large its variable is, so two bytes are reserved for it.
      absolute(v, 2);
      emit(OP_LAO, 0, static_cast<int32_t>(v));
    } else if (mn == "MOV") {
      emit(OP_MOV, 0, static_cast<int32_t>(v));
    } else if (mn == "MVS") {
      emit(OP_MVS, 0, static_cast<int32_t>(v));
    } else if (mn == "IXA") {
      emit(OP_IXA, 0, static_cast<int32_t>(v));
    } else {
      // Parameters take whole stack elements on the byte target.
      if (v % 2) bad("word-target code is not supported (odd parameter size in RET " + std::to_string(v) + ")");
      emit(OP_RET, 0, static_cast<int32_t>(v));  // refuses a RET outside a routine
      Routine& r = prog_.routines[static_cast<size_t>(routine_)];
      // All RETs of a routine must agree, because run() compares its calls with a single size.
      if (r.retSize >= 0 && r.retSize != v)
        bad("RET " + std::to_string(v) + " disagrees with RET " + std::to_string(r.retSize) +
            " of routine " + r.name);
      r.retSize = static_cast<int32_t>(v);
    }
    return;
  }
  if (mn == "LAR") {
    operand();
    int64_t k = number(q, end, 0, 255, "level difference");
    expect(q, end, ',', "','");
    int64_t d = number(q, end, DMIN, DMAX, "displacement");
    atEnd(q, end);
    emit(OP_LAR, static_cast<uint16_t>(k), static_cast<int32_t>(d));
    return;
  }
  bool isLoad = mn == "LDO" || mn == "LDR" || mn == "LDI";
  bool isStore = mn == "STO" || mn == "STR" || mn == "STI";
  if (isLoad || isStore) {
    // Tested before typed(), which would refuse the letter M. The rest of the line isn't read, and
    // the program stops only if it gets here.
    if (t == 'M') {
      prog_.warnings.push_back("brixrun: " + file_ + ":" + std::to_string(lineNo_) + ": warning: ." + mn +
                               "M has no size");
      emit(OP_FAIL, 1, addStop("type transfer of a structured value (." + mn + "M) is not supported"));
      return;
    }
    char c = typed("IBCRAS");
    int w = widthIndex(c);
    if (mn == "STI") {
      atEnd(q, end);
      emit(static_cast<uint16_t>(OP_STI1 + w));
      return;
    }
    operand();
    if (mn == "LDO" || mn == "STO") {
      int64_t d = number(q, end, DMIN, DMAX, "displacement");
      atEnd(q, end);
      if (c == 'A' && (d == -5 || d == -6)) bad("word-target code is not supported");
      // The displacement stays relative to G for now; run() turns it into an address once G is
      // known.
      absolute(d, WIDTHS[w]);
      emit(static_cast<uint16_t>((mn == "LDO" ? OP_LDO1 : OP_STO1) + w), 0, static_cast<int32_t>(d));
      return;
    }
    if (mn == "LDI") {
      int64_t o = number(q, end, DMIN, DMAX, "offset");
      atEnd(q, end);
      emit(static_cast<uint16_t>(OP_LDI1 + w), 0, static_cast<int32_t>(o));
      return;
    }
    int64_t k = number(q, end, 0, 255, "level difference");
    expect(q, end, ',', "','");
    int64_t d = number(q, end, DMIN, DMAX, "displacement");
    atEnd(q, end);
    // Level difference 0 selects the LDL or STL group instead of LDR or STR; the level is still
    // stored in x.
    uint16_t base = mn == "LDR" ? (k == 0 ? OP_LDL1 : OP_LDR1) : (k == 0 ? OP_STL1 : OP_STR1);
    emit(static_cast<uint16_t>(base + w), static_cast<uint16_t>(k), static_cast<int32_t>(d));
    return;
  }
  if (mn == "INC" || mn == "DEC") {
    char c = typed("IBCAR");
    operand();
    int64_t v = number(q, end, -32768, 65535, "operand");
    atEnd(q, end);
    // Has to match the order of the INC and DEC groups in enum Op: B is at index 2, which gives
    // OP_INCB or OP_DECB.
    const char* order = "ICBAR";
    int i = static_cast<int>(std::strchr(order, c) - order);
    emit(static_cast<uint16_t>((mn == "INC" ? OP_INCI : OP_DECI) + i), 0, static_cast<int32_t>(v));
    return;
  }
  if (mn == "CHK" || mn == "CKB") {
    char c = typed(mn == "CHK" ? "IBCA" : "I");
    operand();
    int64_t lo = number(q, end, -32768, 65535, "lower bound");
    expect(q, end, ',', "','");
    int64_t hi = number(q, end, -32768, 65535, "upper bound");
    atEnd(q, end);
    emit(mn == "CKB" ? OP_CKB : c == 'A' ? OP_CHKA : OP_CHKI, 0, static_cast<int32_t>(lo),
         static_cast<int32_t>(hi));
    return;
  }
  if (mn == "RES") {
    char c = typed("IBCAR");
    operand();
    int64_t v = number(q, end, 0, 256, "result size");
    atEnd(q, end);
    if (c == 'R' && v == 2) bad("word-target code is not supported");
    // Results take whole stack elements: sizes 0 and 1 become 2, and 5 becomes 6.
    int64_t bytes = v < 2 ? 2 : (v + 1) & ~int64_t{1};
    emit(OP_RES, 0, static_cast<int32_t>(bytes));
    return;
  }
  if (mn == "EQU" || mn == "NEQ" || mn == "LES" || mn == "LEQ" || mn == "GRT" || mn == "GEQ") {
    char c = typed("IRBCASM");
    // The same order as within each comparison group of enum Op: LEQ is at 3, so with letter R the
    // operation is OP_EQUR + 3, OP_LEQR. The loop below ends because mn is known to be one of the
    // six.
    static const char* const ORDER[] = {"EQU", "NEQ", "LES", "LEQ", "GRT", "GEQ"};
    int i = 0;
    while (mn != ORDER[i]) i++;
    int64_t size = 0;
    if (c == 'M') {
      operand();
      size = number(q, end, 0, 65535, "size");
    }
    atEnd(q, end);
    emit(static_cast<uint16_t>(compareBase(c) + i), 0, static_cast<int32_t>(size));
    return;
  }
  if (mn == "ENT") {
    operand();
    // The first operand must be 1 and isn't stored.
    number(q, end, 1, 1, "ENT level");
    expect(q, end, ',', "','");
    if (q < end && *q == '@') {
      int64_t l = labelRef(q, end);
      atEnd(q, end);
      // The size is usually not known yet; resolveFile fills it in from the equate and rounds it
      // like the direct form below, where 7 becomes 8.
      fixup(emit(OP_ENT), l, FX_ENT);
    } else {
      int64_t v = number(q, end, 0, 65535, "frame size");
      atEnd(q, end);
      emit(OP_ENT, 0, static_cast<int32_t>((v + 1) & ~int64_t{1}));
    }
    return;
  }
  if (mn == "CUP" || mn == "CLP") {
    operand();
    // CLP is CUP with level difference 0, so no other value is accepted for it.
    int64_t k = number(q, end, 0, mn == "CLP" ? 0 : 255, "level difference");
    expect(q, end, ',', "','");
    int64_t l = labelRef(q, end);
    atEnd(q, end);
    uint32_t at = emit(OP_CUP, static_cast<uint16_t>(k));
    // The entry and the routine number are still 0 and are filled in by resolveFile.
    fixup(at, l, FX_CALL);
    calls_.push_back(CallPar{at, 0, lineNo_, unit_});
    lastCall_ = static_cast<int>(at);
    lastCallPar_ = static_cast<int>(calls_.size() - 1);
    return;
  }
  if (mn == "CGP" || mn == "CIP" || mn == "LPP") {
    operand();
    // Checked but not kept: the static link of a call by name is the G of the callee's unit, which
    // run() supplies.
    number(q, end, 0, 255, "level difference");
    expect(q, end, ',', "','");
    std::string name = nameOperand(q, end);
    NameKind kind = mn == "CGP" ? NK_CGP : mn == "CIP" ? NK_CIP : NK_LPP;
    uint32_t at = emit(kind == NK_LPP ? OP_LPP : OP_CGP);
    names_.push_back(NameRef{at, name, kind, lineNo_, unit_});
    if (kind != NK_LPP) {
      calls_.push_back(CallPar{at, 0, lineNo_, unit_});
      lastCall_ = static_cast<int>(at);
      lastCallPar_ = static_cast<int>(calls_.size() - 1);
    }
    return;
  }
  if (mn == "UJP" || mn == "UJS" || mn == "FJP" || mn == "FJS" || mn == "XJP" || mn == "XJC" ||
      mn == "XJT") {
    operand();
    int64_t l = labelRef(q, end);
    atEnd(q, end);
    // The variants share operations: UJS and XJT become UJP, and FJS becomes FJP.
    uint16_t o = mn == "FJP" || mn == "FJS" ? OP_FJP : mn == "XJP" ? OP_XJP : mn == "XJC" ? OP_XJC : OP_UJP;
    fixup(emit(o), l, o == OP_XJP ? FX_XJP : FX_JUMP);
    return;
  }
  if (mn == "UGO" || mn == "UGS") {
    operand();
    if (end - q < 2 || q[0] != '@' || q[1] != '0') bad("expected a statement label @0n");
    // Skips "@0", so the number matches the one labelLine stored for "@0n:".
    q += 2;
    int64_t l = number(q, end, 0, 0x7FFFFFFF, "label number");
    atEnd(q, end);
    fixup(emit(OP_UJP), l, FX_GOTO);
    return;
  }
  if (mn == "CSP") {
    operand();
    if (end - q < 4 || q[3] != '.') bad("bad run-time routine call");
    std::string name(q, 3);
    q += 4;
    atEnd(q, end);
    int i = findRtRoutine(name);
    if (i < 0) bad("unknown run-time routine " + shown(name.data(), name.size()));
    if (RTROUTINES[i].rejected) bad("run-time routine " + name + " is never called by compiled code");
    // Holds the index of the CSP, so that the .PAR that must follow can be compared with the
    // routine's table entry.
    awaitCspPar_ = static_cast<int>(emit(OP_CSP, 0, i));
    cspLine_ = lineNo_;
    return;
  }
  bad("unknown instruction ." + shown(mn.data(), mn.size()));
}

// Pass 2 for one file: labels are per file.
void Assembler::resolveFile() {
  for (const Fixup& f : fixups_) {
    // Set back to the line of the reference, so that bad() reports it instead of the end of the
    // file.
    lineNo_ = f.line;
    Instr& in = prog_.code[f.at];
    if (f.kind == FX_GOTO) {
      auto it = stmtLabels_.find(f.label);
      if (it == stmtLabels_.end()) bad("undefined label @0" + std::to_string(f.label));
      in.a = static_cast<int32_t>(it->second.value);
    } else {
      auto it = labels_.find(f.label);
      if (it == labels_.end()) bad("undefined label @" + std::to_string(f.label));
      const LabelDef& d = it->second;
      std::string name = labelName(f.label);
      if (f.kind == FX_ENT) {
        if (d.kind != LK_VALUE) bad("label " + name + " is a position, not a frame size");
        if (d.value < 0 || d.value > 65535) bad("frame size " + std::to_string(d.value) + " out of range");
        // Rounded up to an even size, as for a frame size written directly.
        in.a = static_cast<int32_t>((d.value + 1) & ~int64_t{1});
        // The operand is a size, not a position, so the jump check below must not see it.
        continue;
      }
      if (d.kind != LK_POS) bad("label " + name + " is a value, not a position");
      if (f.kind == FX_CALL) {
        // Only the entry label that labelLine tied to a .PRO will do, not just any position.
        if (d.routine < 0) bad("label " + name + " is not the entry of a routine");
        in.a = static_cast<int32_t>(d.value);
        in.b = d.routine;
        // A call leaves its routine, so it skips the jump check as well.
        continue;
      }
      in.a = static_cast<int32_t>(d.value);
      if (f.kind == FX_XJP) {
        // The table is the unbroken row of XJC instructions from the label on, within the same
        // routine. With the label at 40 and XJC at 40 to 43, b becomes 4.
        uint32_t i = static_cast<uint32_t>(d.value);
        while (i < prog_.code.size() && prog_.code[i].op == OP_XJC &&
               prog_.routineOf[i] == prog_.routineOf[f.at])
          i++;
        in.b = static_cast<int32_t>(i - static_cast<uint32_t>(d.value));
        if (in.b == 0) bad("jump table " + name + " has no entries");
      }
    }
    // A jump stays inside its routine.
    const Routine& r = prog_.routines[prog_.routineOf[f.at]];
    // Both bounds are final here, since endUnit has closed the last routine. This covers jumps,
    // gotos and the start of jump tables.
    if (static_cast<uint32_t>(in.a) < r.begin || static_cast<uint32_t>(in.a) >= r.end)
      bad("jump to a label outside routine " + r.name);
  }
  for (const auto& [l, line] : fwdLabels_) {
    auto it = labels_.find(l);
    if (it == labels_.end() || it->second.routine < 0)
      prog_.warnings.push_back("brixrun: " + file_ + ":" + std::to_string(line) + ": warning: routine @" +
                               std::to_string(l) + " has no body");
  }
  // One entry per file is appended here and to unitCode_, so both can be indexed by unit number in
  // run().
  unitExtents_.push_back({stackExtent_, topExtent_});
  unitCode_.push_back({unitBegin_, static_cast<uint32_t>(prog_.code.size())});
}

}  // namespace

// Clears prog first. If a LoadError is thrown, prog is left partly filled and must not be run.
void assemble(const std::vector<CodeFile>& files, Program& prog) {
  prog = Program();
  Assembler a(files, prog);
  a.run();
}

CodeFile readCodeFile(const std::string& path) {
  const std::string host = hostPath(path);
  int fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
  // errno is read straight after the failed open, before another call can change it.
  int code = fd < 0 ? openFailureCode(host, errno, false) : 0;
  struct stat st;
  // On POSIX systems a directory can be opened for reading, so it has to be refused here rather
  // than by open.
  if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) code = FAIL_ACCESS_DENIED;
  std::string text;
  if (code == 0) {
    char buf[65536];
    for (;;) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      // A read interrupted by a signal is repeated, not taken for a failure.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) code = FAIL_DISK_READ;
      if (n <= 0) break;
      text.append(buf, static_cast<size_t>(n));
    }
  }
  if (fd >= 0) ::close(fd);
  // Thrown only after the descriptor is closed. What was read before an error is dropped, and the
  // message uses the path as given, not the host path.
  if (code) throw LoadError{path, 0, ERRMSGTEXT(code), code};
  return CodeFile{path, std::move(text)};
}

std::string loadErrorMessage(const LoadError& e) {
  std::string s = "brixrun: " + e.file;
  // Gives "brixrun: file:12: text", or "brixrun: file: text" for errors without a line.
  if (e.line > 0) {
    s += ':';
    s += std::to_string(e.line);
  }
  return s + ": " + e.text;
}
