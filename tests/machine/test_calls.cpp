// Calls, frames, function results, RET and PAR, routine parameters,
// the traceback, and separately compiled units.
#include <algorithm>
#include <chrono>
#include <thread>
#include <tuple>
#include <gtest/gtest.h>

#include "machine/interp.h"
#include "machine_util.h"

namespace {

// function sq(x, y: integer): integer with a nested function inner(a:
// char): char that writes sq's local t through its static link; the main
// program stores sq(6, 7) at 4 and inner's char at 7, sq's t at 10.
const char* const CALLS =
    ".PGM T       \n"
    ".FWD SQ      \n"
    ".FWD @4\n"
    ".PRO INNER   \n"
    "@4:\n"
    ".ENT 1,@5\n"
    ".PCL 6\n"
    ".LDRC 0,-10\n"
    ".STRC 0,-12\n"
    ".LDCI 99\n"
    ".STRI 1,2\n"
    ".RET 2\n"
    "@5=0\n"
    ".PRO SQ      \n"
    ".NTR SQ      \n"
    "SQ:\n"
    ".ENT 1,@6\n"
    ".PCL 7\n"
    ".LDRI 0,-12\n"
    ".LDRI 0,-10\n"
    ".MPI\n"
    ".STRI 0,-14\n"
    ".RESC 1\n"
    ".LDCC 'a'\n"
    ".CLP 0,@4\n"
    ".PAR 1\n"
    ".STOC 7\n"
    ".LDRI 0,2\n"
    ".STOI 10\n"
    ".RET 4\n"
    "@6=2\n"
    ".MAI T       \n"
    "T:\n"
    ".ENT 1,@8\n"
    ".PCL 9\n"
    ".RESI 2\n"
    ".LDCI 6\n"
    ".LDCI 7\n"
    ".CGP 0,SQ      \n"
    ".PAR 2\n"
    ".STOI 4\n"
    ".STP\n"
    "@8=10\n"
    " END\n";

TEST(MachineCalls, ParametersResultsAndStaticLinks) {
  RunResult r = runCode(CALLS);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.global(4), 42);
  EXPECT_EQ(r.bytes(7)[0], 'a');
  EXPECT_EQ(r.global(10), 99);
  EXPECT_EQ(r.m->SP, GBASE - 10);  // results and arguments all consumed
}

TEST(MachineCalls, ParCountMustMatchTheRoutinesRet) {
  std::string text = CALLS;
  text.replace(text.find(".PAR 2"), 6, ".PAR 1");
  long line = 0;
  EXPECT_EQ(loadError(text, &line), "the parameters of routine SQ take 4 bytes, the call passes 2");
  EXPECT_EQ(line, 39);
  text = CALLS;
  text.replace(text.find(".RET 2"), 6, ".RET 4");
  EXPECT_EQ(loadError(text, &line), "the parameters of routine INNER take 4 bytes, the call passes 2");
}

// p(n) calls itself with n + 1 until n = limit, then divides by zero.
std::string recursion(int limit) {
  return ".PGM T       \n.FWD P       \n.PRO P       \n.NTR P       \nP:\n.ENT 1,@4\n.PCL 3\n"
         ".LDRI 0,-10\n.LDCI " +
         std::to_string(limit) +
         "\n.EQUI\n.FJP @5\n.PCL 4\n.LDCI 1\n.LDCI 0\n.DVI\n.STOI 2\n@5:\n.PCL 5\n.LDRI 0,-10\n.LDCI 1\n.ADI\n"
         ".CGP 0,P       \n.PAR 1\n.RET 2\n@4=20\n.MAI T       \nT:\n.ENT 1,@6\n.PCL 8\n.LDCI 1\n"
         ".CGP 0,P       \n.PAR 1\n.STP\n@6=2\n END\n";
}

TEST(MachineCalls, TracebackFollowsTheDynamicLinks) {
  RunResult r = runCode(recursion(3));
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.err,
            "Run-time error 200: Division by zero\n"
            "  at line 4 in P\n"
            "  called from line 5 in P\n"
            "  called from line 5 in P\n"
            "  called from line 8 in T\n");
}

TEST(MachineCalls, DeepRecursionIsAStackOverflow) {
  RunResult r = runCode(recursion(32767));
  EXPECT_EQ(r.status, 202);
  EXPECT_EQ(r.firstLine(), "Run-time error 202: Stack overflow");
  // the traceback shows the first 20 and the last 5 frames
  std::vector<std::string> lines;
  for (size_t a = 0, b; (b = r.err.find('\n', a)) != std::string::npos; a = b + 1) lines.push_back(r.err.substr(a, b - a));
  ASSERT_EQ(lines.size(), 27u);
  EXPECT_EQ(lines[1], "  at line ? in P");  // its ENT, before the first line record
  EXPECT_EQ(lines[20], "  called from line 5 in P");
  EXPECT_EQ(lines[21].substr(0, 6), "  ... ");
  EXPECT_EQ(lines[26], "  called from line 8 in T");
}

TEST(MachineCalls, TracebackWithoutLineRecords) {
  RunResult r = runCode(".PGM T       \n.MAI T       \nT:\n.ENT 1,@4\n.LDCI 1\n.LDCI 0\n.DVI\n.STOI 2\n.STP\n@4=2\n END\n");
  EXPECT_EQ(r.err, "Run-time error 200: Division by zero\n  at line ? in T\n");
}

// A routine parameter: apply(q) calls q through CXP.
std::string formal(const std::string& passed, const std::string& extra = "") {
  return ".PGM T       \n" + extra +
         ".PRO P       \n.NTR P       \nP:\n.ENT 1,@4\n.PCL 3\n.LDCI 5\n.STOI 2\n.RET 0\n@4=0\n"
         ".PRO APPLY   \n.NTR APPLY   \nAPPLY:\n.ENT 1,@6\n.PCL 6\n.LDRA 0,-10\n.CXP\n.RET 2\n@6=0\n"
         ".MAI T       \nT:\n.ENT 1,@8\n.PCL 9\n.LPP 0," +
         passed + "\n.CGP 0,APPLY   \n.PAR 1\n.STP\n@8=2\n END\n";
}

TEST(MachineCalls, RoutineParameters) {
  RunResult r = runCode(formal("P       "));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.global(2), 5);
  // a predeclared routine cannot be passed: it stops at the LPP
  for (const char* name : {"SQRT    ", "PAGE    "}) {
    r = runCode(formal(name));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Run-time error 1: Invalid DOS function code (routine " + std::string(name, 4) +
                         " cannot be passed as a parameter)\n  at line 9 in T\n");
  }
  r = runCode(formal("APPLY   "));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.firstLine(),
            "Run-time error 1: Invalid DOS function code (routine APPLY has parameters and is called through a "
            "routine parameter without them)");
  // a nested routine cannot be passed: it stops at the LPP
  r = runCode(formal("NEST    ", ".PRO NEST    \n@3:\n.ENT 1,@9\n.RET 0\n@9=0\n"));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "Run-time error 1: Invalid DOS function code (routine NEST is nested and cannot be passed as a "
            "parameter)\n  at line 9 in T\n");
  EXPECT_EQ(loadError(".PGM T       \n.MAI T       \nT:\n.ENT 1,@4\n.CGP 0,NONE    \n.STP\n@4=0\n END\n"),
            "undefined routine NONE");
}

// A unit without a statement part: INC adds its parameter to the unit's
// own global at 2 and returns it.
const char* const UNIT =
    ".PGM LIB     \n"
    ".FWD INC     \n"
    ".PRO INC     \n"
    ".NTR INC     \n"
    "INC:\n"
    ".ENT 1,@4\n"
    ".PCL 4\n"
    ".LDOI 2\n"
    ".LDRI 0,-10\n"
    ".ADI\n"
    ".STOI 2\n"
    ".LDOI 2\n"
    ".STRI 0,-12\n"
    ".RET 2\n"
    "@4=0\n"
    " END\n";

std::string unitMain(int par) {
  return ".PGM M       \n.EXT INC     \n.MAI M       \nM:\n.ENT 1,@4\n.PCL 5\n.LDCI 7\n.STOI 2\n"
         ".RESI 2\n.LDCI 3\n.CGP 0,INC     \n.PAR " +
         std::to_string(par) +
         "\n.STOI 4\n.RESI 2\n.LDCI 4\n.CGP 0,INC     \n.PAR 1\n.STOI 6\n.STP\n@4=6\n END\n";
}

TEST(MachineUnits, LinkedByNameWithTheirOwnGlobals) {
  for (bool mainFirst : {true, false}) {
    std::vector<CodeFile> files = {{"m.TIC", unitMain(1)}, {"lib.TIC", UNIT}};
    if (!mainFirst) std::swap(files[0], files[1]);
    RunResult r = runUnits(files);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.global(2), 7);  // not touched by the unit's STOI 2
    EXPECT_EQ(r.global(4), 3);
    EXPECT_EQ(r.global(6), 7);
  }
}

TEST(MachineUnits, LinkErrors) {
  auto error = [](const std::vector<CodeFile>& files) {
    Program p;
    try {
      assemble(files, p);
    } catch (const LoadError& e) {
      return e.file + ":" + std::to_string(e.line) + ": " + e.text;
    }
    return std::string();
  };
  EXPECT_EQ(error({{"m.TIC", unitMain(2)}, {"lib.TIC", UNIT}}),
            "m.TIC:11: the parameters of external routine INC take 2 bytes, the call passes 4");
  EXPECT_EQ(error({{"m.TIC", unitMain(1)}}), "m.TIC:11: undefined routine INC");
  EXPECT_EQ(error({{"lib.TIC", UNIT}}), "lib.TIC:0: no main program (.MAI) in the loaded code");
  EXPECT_EQ(error({{"m.TIC", unitMain(1)}, {"lib.TIC", UNIT}, {"lib2.TIC", UNIT}}),
            "lib2.TIC:5: routine INC is defined twice (also in lib.TIC)");
  EXPECT_EQ(error({{"m.TIC", unitMain(1)}, {"m2.TIC", unitMain(1)}}),
            "m2.TIC:3: a second main program (the first is in m.TIC)");
}

// The fused runs of instructions (compare and jump, index checks, loads
// with constants) do what the instructions do one by one.
TEST(MachineCalls, FusedInstructionsAgreeWithSingleSteps) {
  // for i := 1 to 10 do a[i] := a[i - 1] + i * 3, a: array[0..10], at 24;
  // then a[k] with k = 11 stops at line 4.
  std::string loop = mainProgram(
      ".LDCI 1\n.STOI 2\n@5:\n.PCL 2\n.LDOI 2\n.LDCI 10\n.LEQI\n.FJP @6\n.PCL 3\n.LAO 24\n.LDOI 2\n"
      ".CHKI 0,10\n.IXA 2\n.LAO 24\n.LDOI 2\n.LDCI 1\n.SBI\n.CHKI 0,10\n.IXA 2\n.LDII 0\n.LDOI 2\n"
      ".LDCI 3\n.MPI\n.ADI\n.STII\n.LDOI 2\n.LDCI 1\n.ADI\n.STOI 2\n.UJP @5\n@6:\n.PCL 4\n.LAO 24\n"
      ".LDOI 2\n.LDCI 1\n.ADI\n.CHKI 1,10\n.DECI 1\n.IXA 2\n.LDII 0\n.STOI 4\n",
      24);
  // for i := 1 to 10 do a[i] := i; for i := 10 downto 1 do s := s + a[i]
  // * i; then a[i - 1] with i = 1 stops at line 7; p sums 1..5 into the
  // global at 28 with a local control variable.
  std::string loops =
      ".PGM T       \n.PRO P       \n.NTR P       \nP:\n.ENT 1,@3\n.PCL 9\n.LDCI 1\n.DUP\n.LDCI 5\n.DUP\n"
      ".STRI 0,4\n.LEQI\n.FJP @21\n.STRI 0,2\n@22:\n.LDOI 28\n.LDRI 0,2\n.ADI\n.STOI 28\n.LDRI 0,2\n.DUP\n"
      ".LDRI 0,4\n.LESI\n.FJP @21\n.INCI 1\n.STRI 0,2\n.UJS @22\n@21:\n.DEL\n.RET 0\n@3=4\n" +
      mainProgram(".CGP 0,P       \n.PCL 2\n.LDCI 1\n.DUP\n.LDCI 10\n.DUP\n.STRI 0,6\n.LEQI\n.FJP @11\n.STOI 2\n"
                  "@12:\n.LAO 26\n.LDOI 2\n.CHKI 1,10\n.DECI 1\n.IXA 2\n.LDOI 2\n.STII\n.LDOI 2\n.DUP\n"
                  ".LDRI 0,6\n.LESI\n.FJP @11\n.INCI 1\n.STOI 2\n.UJS @12\n@11:\n.DEL\n.PCL 4\n.LDCI 10\n.DUP\n"
                  ".LDCI 1\n.DUP\n.STRI 0,6\n.GEQI\n.FJP @13\n.STOI 2\n@14:\n.LDOI 4\n.LAO 26\n.LDOI 2\n"
                  ".CHKI 1,10\n.DECI 1\n.IXA 2\n.LDII 0\n.LDOI 2\n.MPI\n.ADI\n.STOI 4\n.LDOI 2\n.DUP\n"
                  ".LDRI 0,6\n.GRTI\n.FJP @13\n.DECI 1\n.STOI 2\n.UJS @14\n@13:\n.DEL\n.PCL 7\n.LAO 26\n"
                  ".LDOI 2\n.CHKI 2,10\n.DECI 1\n.IXA 2\n.LDII 0\n.STOI 4\n",
                  28).substr(14);
  // constants stored through addresses, and a guard-page store that stops
  std::string stores = mainProgram(
      ".LAO 4\n.LDCI 7\n.STII\n.LAO 6\n.LDCB 1\n.CHKB 0,1\n.STIB\n.LAO 8\n.LDCC 'x'\n.STIC\n.LDOI 4\n"
      ".LDOI 4\n.ADI\n.STOI 2\n.PCL 2\n"
      ".LDCI 200\n.LDCI -1\n.STII\n",
      8);
  // a[2, 1] := 5; r := a[i, j]; then j := 3 stops at line 2
  const std::string element = ".LAO 16\n.LDOI 2\n.CHKI 1,2\n.DECI 1\n.IXA 4\n.LDOI 4\n.CHKI 1,2\n.DECI 1\n.IXA 2\n";
  std::string matrix = mainProgram(".LDCI 2\n.STOI 2\n.LDCI 1\n.STOI 4\n" + element + ".LDCI 5\n.STII\n" + element +
                                       ".LDII 0\n.STOI 6\n.PCL 2\n.LDCI 3\n.STOI 4\n" + element + ".LDII 0\n.STOI 6\n",
                                   16);
  // the programs and the sizes of their globals (below them lies the
  // stack, whose dead bytes may differ)
  const std::pair<std::string, int> cases[] = {{CALLS, 10}, {recursion(3), 2}, {recursion(32767), 2}, {loop, 24}, {loops, 28}, {stores, 8}, {matrix, 16}};
  for (const auto& [text, frame] : cases) {
    RunResult fused = runCode(text), single = runCode(text, false, true);
    SCOPED_TRACE(text);
    EXPECT_EQ(fused.status, single.status);
    EXPECT_EQ(fused.err, single.err);
    EXPECT_EQ(std::memcmp(fused.m->mem + GBASE - frame, single.m->mem + GBASE - frame, frame), 0);
    EXPECT_GT(single.m->steps, 0u);
  }
  RunResult r = runCode(loop);
  EXPECT_EQ(r.err, "Run-time error 201: Range check error (value 12 not in 1..10)\n  at line 4 in T\n");
  for (int i = 1; i <= 10; i++) EXPECT_EQ(r.global(24 - 2 * i), 3 * i * (i + 1) / 2) << i;
  r = runCode(loops);
  EXPECT_EQ(r.err, "Run-time error 201: Range check error (value 1 not in 2..10)\n  at line 7 in T\n");
  EXPECT_EQ(r.global(4), 385);
  EXPECT_EQ(r.global(28), 15);
  r = runCode(stores);
  EXPECT_EQ(r.global(4), 7);
  EXPECT_EQ(r.global(2), 14);
  EXPECT_EQ(r.bytes(6)[0], 1);
  EXPECT_EQ(r.bytes(8)[0], 'x');
  EXPECT_EQ(r.err, "Run-time error 204: Invalid pointer operation (access to 2 bytes at address 200)\n  at line 2 in T\n");
  r = runCode(matrix);
  EXPECT_EQ(r.global(6), 5);
  EXPECT_EQ(r.global(12), 5);
  EXPECT_EQ(r.err, "Run-time error 201: Range check error (value 3 not in 1..2)\n  at line 2 in T\n");
  int indexed = 0;
  for (const Instr& in : r.m->prog.code) indexed += in.op == OP_IDXO || in.op == OP_IDXOL;
  EXPECT_GE(indexed, 3);
  r = runCode(loops);
  int fors = 0, elements = 0;
  for (const Instr& in : r.m->prog.code) {
    fors += in.op == OP_FOR;
    elements += in.op == OP_LAIX;
  }
  EXPECT_EQ(fors, 3);
  EXPECT_EQ(elements, 3);
  EXPECT_EQ(r.global(2), 1);
}

// Fused and single-step runs of one program agree on status, report and
// globals; returns the fused run.
RunResult bothWays(const std::string& text, int frame) {
  RunResult fused = runCode(text), single = runCode(text, false, true);
  EXPECT_EQ(fused.status, single.status) << text;
  EXPECT_EQ(fused.err, single.err) << text;
  EXPECT_EQ(std::memcmp(fused.m->mem + GBASE - frame, single.m->mem + GBASE - frame, frame), 0) << text;
  return fused;
}

int countOps(const RunResult& r, uint16_t op) {
  int n = 0;
  for (const Instr& in : r.m->prog.code) n += in.op == op;
  return n;
}

TEST(MachineCalls, FusedComparisonWithAConstantKeepsEveryRelation) {
  // g2 := v; if g2 REL 5 then g4 := 1
  const char* rels[] = {"EQUI", "NEQI", "LESI", "LEQI", "GRTI", "GEQI"};
  const bool truth[6][3] = {{false, true, false}, {true, false, true}, {true, false, false},
                            {true, true, false},  {false, false, true}, {false, true, true}};
  for (int k = 0; k < 6; k++)
    for (int v = 4; v <= 6; v++) {
      std::string text = mainProgram(".LDCI " + std::to_string(v) + "\n.STOI 2\n.LDOI 2\n.LDCI 5\n." + rels[k] +
                                         "\n.FJP @1\n.LDCI 1\n.STOI 4\n@1:\n",
                                     4);
      RunResult r = bothWays(text, 4);
      EXPECT_EQ(r.global(4), truth[k][v - 4] ? 1 : 0) << rels[k] << " " << v;
      EXPECT_EQ(countOps(r, OP_JOC), 1);
    }
}

TEST(MachineCalls, FusedIndexingFoldsTheLowBoundOnlyWhereItCannotOverflow) {
  // a: array[-5..5] of record x, y: integer end at 60; g2 := i; the y of
  // a[i] is preset to 1234 (at 60 - (i + 5) * 4 - 2), then read into g4,
  // once from LAO (LAIX) and once through a pointer in g8 (IDXOL).
  const std::string index = ".LDOI 2\n.CHKI -5,5\n.DECI -5\n.IXA 4\n.LDII 2\n.STOI 4\n";
  for (int i : {-5, 0, 5, 6, -6}) {
    std::string preset = ".LDCI " + std::to_string(i) + "\n.STOI 2\n.LDCI 1234\n.STOI " +
                         std::to_string(std::clamp(60 - (i + 5) * 4 - 2, 10, 60)) + "\n";
    for (const std::string& base : {std::string(".LAO 60\n"), std::string(".LAO 60\n.STOI 8\n.LDOI 8\n")}) {
      RunResult r = bothWays(mainProgram(preset + base + index, 60), 60);
      if (i >= -5 && i <= 5) {
        EXPECT_EQ(r.status, 0) << i;
        EXPECT_EQ(r.global(4), 1234) << i;
      } else {
        EXPECT_EQ(r.err, "Run-time error 201: Range check error (value " + std::to_string(i) +
                             " not in -5..5)\n  at line 1 in T\n");
      }
      EXPECT_EQ(countOps(r, OP_LAIX), base.size() < 10 ? 1 : 0) << base;
      EXPECT_EQ(countOps(r, OP_IDXOL), 1) << base;
    }
  }
  // a: packed array[-30000..30000] of char: i - (-30000) overflows for
  // i > 2767 even though i passed the check, so that DECI is not folded
  // and stops the run as it does one step at a time
  for (int i : {-30000, 2767, 2768, 30000}) {
    std::string text = mainProgram(".LDCI " + std::to_string(i) +
                                       "\n.STOI 2\n.LAO 8\n.LDOI 2\n.CHKI -30000,30000\n.DECI -30000\n.IXA 1\n.STOI 4\n",
                                   8);
    RunResult r = bothWays(text, 8);
    if (i <= 2767)
      EXPECT_EQ(r.global(4), static_cast<int16_t>(static_cast<uint16_t>(GBASE - 8 + i + 30000))) << i;
    else
      EXPECT_EQ(r.err, "Run-time error 201: Range check error (integer overflow)\n  at line 1 in T\n") << i;
    EXPECT_EQ(countOps(r, OP_LAIX), 0);
  }
}

TEST(MachineCalls, FusedForStepsReachTheLimitsOfIntegers) {
  // for g2 := 32760 to 32767 do g4 := g4 + 1, and -32761 downto -32768
  for (const auto& [from, to, rel, step] : {std::tuple{32760, 32767, "LEQI", "INCI"},
                                            std::tuple{-32761, -32768, "GEQI", "DECI"}}) {
    std::string loopRel = std::string(rel) == "LEQI" ? "LESI" : "GRTI";
    std::string text = mainProgram(".LDCI " + std::to_string(from) + "\n.DUP\n.LDCI " + std::to_string(to) +
                                       "\n.DUP\n.STRI 0,6\n." + rel + "\n.FJP @11\n.STOI 2\n@12:\n.LDOI 4\n.LDCI 1\n"
                                       ".ADI\n.STOI 4\n.LDOI 2\n.DUP\n.LDRI 0,6\n." + loopRel + "\n.FJP @11\n." + step +
                                       " 1\n.STOI 2\n.UJS @12\n@11:\n.DEL\n",
                                   6);
    RunResult r = bothWays(text, 6);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.global(4), 8);
    EXPECT_EQ(r.global(2), to);
    EXPECT_EQ(countOps(r, OP_FOR), 1);
  }
}

TEST(MachineCalls, FusedProductOfTwoGlobalRealsStopsAtItsMultiplication) {
  // g12 := g4 * g8, with g4 = 3.0 and g8 = 0.5, then with 1e30 * 1e30
  for (const auto& [x, y, err] : {std::tuple{"03.0", "0.5", ""},
                                  std::tuple{"01.0E30", "01.0E30",
                                             "Run-time error 205: Floating point overflow\n  at line 2 in T\n"}}) {
    std::string text = mainProgram(std::string(".LDCR ") + x + "\n.STOR 4\n.LDCR " + y +
                                       "\n.STOR 8\n.LDOR 4\n.LDOR 8\n.PCL 2\n.MPR\n.STOR 12\n",
                                   12);
    RunResult r = bothWays(text, 12);
    EXPECT_EQ(r.err, err);
    EXPECT_EQ(countOps(r, OP_LDMPR), 1);
    if (!*err) {
      float v;
      std::memcpy(&v, r.bytes(12), 4);
      EXPECT_EQ(v, 1.5f);
    }
  }
}

TEST(MachineCalls, FusedElementOfAMatrixChecksBothIndices) {
  // a: array[1..2, 1..3] of integer at 20, a[2, 3] (at 20 - 10) = 77;
  // g6 := a[g2, g4]
  const std::string read = ".LAO 20\n.LDOI 2\n.CHKI 1,2\n.DECI 1\n.IXA 6\n.LDOI 4\n.CHKI 1,3\n.DECI 1\n.IXA 2\n"
                           ".LDII 0\n.STOI 6\n";
  for (const auto& [i, j, err] :
       {std::tuple{2, 3, ""}, std::tuple{3, 1, "Run-time error 201: Range check error (value 3 not in 1..2)\n  at line 1 in T\n"},
        std::tuple{1, 4, "Run-time error 201: Range check error (value 4 not in 1..3)\n  at line 1 in T\n"}}) {
    std::string text = mainProgram(".LDCI 77\n.STOI 10\n.LDCI " + std::to_string(i) + "\n.STOI 2\n.LDCI " +
                                       std::to_string(j) + "\n.STOI 4\n" + read,
                                   20);
    RunResult r = bothWays(text, 20);
    EXPECT_EQ(r.err, err);
    if (!*err) EXPECT_EQ(r.global(6), 77);
    EXPECT_EQ(countOps(r, OP_LAIXL), 1);
  }
}

TEST(MachineCalls, CtrlCAfterTheLastPollStillAbortsTheRun) {
  // The flag is raised (as the SIGINT handler would) while DELAY waits, and
  // no poll comes after it before STP: the end of the run looks at it.
  std::thread ctrlC([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    interruptRequested = 1;
  });
  RunResult r = runCode(mainProgram(".LDCI 400\n.CSP DLY.\n.PAR 1\n.PCL 2\n.LDCI 1\n.STOI 2\n"));
  ctrlC.join();
  EXPECT_EQ(r.status, 48);
  EXPECT_EQ(r.err, "Run-time error 48: Program aborted\n  at line 2 in T\n");
  EXPECT_EQ(r.global(2), 1);
}

}  // namespace
