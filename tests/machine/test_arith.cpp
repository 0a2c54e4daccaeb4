// Integer, real and conversion instructions at their limits.
#include <gtest/gtest.h>

#include "machine_util.h"

namespace {

// Checks the arithmetic and conversion instructions by running tiny generated programs and reading
// back the integer they leave in the global at 2. Each table row becomes a program of its own on a
// fresh machine, so a run that stops with an error cannot affect the next row. Binary rows whose
// overflow has a wrapped value are run a second time with wrapping on.
struct BinCase {
  const char* op;
  int a, b;
  int status;    // 0, or the run-time error's code
  int result;    // when status is 0
  int wrapped;   // the result with -w (when status is 201 without -w)
};

// a op b stored into the global at 2.
std::string binary(const BinCase& c) {
  // The left operand is pushed first, so b is on top when the instruction runs; SBI with 0 and 1
  // therefore means 0 - 1.
  return mainProgram(".LDCI " + std::to_string(c.a) + "\n.LDCI " + std::to_string(c.b) + "\n." + c.op +
                     "\n.STOI 2\n");
}

TEST(MachineArith, IntegerBinaryOperations) {
  // AND and IOR are logical, not bitwise: 2 AND 1 gives 1, where a bitwise and would give 0, and 0
  // IOR 4 gives 1. MSK is the bitwise one.
  const BinCase cases[] = {
      {"ADI", 32766, 1, 0, 32767, 0},
      {"ADI", 32767, 1, 201, 0, -32768},
      {"ADI", -32768, -1, 201, 0, 32767},
      {"ADI", -32767, -1, 0, -32768, 0},
      {"SBI", -32767, 1, 0, -32768, 0},
      {"SBI", -32768, 1, 201, 0, 32767},
      {"SBI", 0, -32768, 201, 0, -32768},
      {"MPI", 181, 181, 0, 32761, 0},
      {"MPI", 182, 181, 201, 0, 32942 - 65536},
      {"MPI", -256, 128, 0, -32768, 0},
      {"MPI", 256, 128, 201, 0, -32768},
      // div truncates towards zero
      {"DVI", 7, 2, 0, 3, 0},
      {"DVI", -7, 2, 0, -3, 0},
      {"DVI", 7, -2, 0, -3, 0},
      {"DVI", -7, -2, 0, 3, 0},
      {"DVI", 5, 0, 200, 0, 0},
      {"DVI", -32768, -1, 201, 0, -32768},
      {"DVI", -32768, 1, 0, -32768, 0},
      // ISO mod: the result lies in 0..j-1
      {"MOD", 7, 3, 0, 1, 0},
      {"MOD", -7, 3, 0, 2, 0},
      {"MOD", -6, 3, 0, 0, 0},
      {"MOD", -32768, 7, 0, 6, 0},
      {"MOD", 7, -3, 201, 0, 0},
      {"MOD", 7, 0, 200, 0, 0},
      // address arithmetic is unsigned, modulo 65536
      {"ADA", -1, 2, 0, 1, 0},
      {"SBA", 0, 1, 0, -1, 0},
      {"MSK", 0x0FF0, 0x3C3C, 0, 0x0C30, 0},
      {"AND", 2, 1, 0, 1, 0},
      {"AND", 0, 1, 0, 0, 0},
      {"IOR", 0, 4, 0, 1, 0},
      {"IOR", 0, 0, 0, 0, 0},
  };
  for (const BinCase& c : cases) {
    SCOPED_TRACE(std::string(c.op) + " " + std::to_string(c.a) + ", " + std::to_string(c.b));
    RunResult r = runCode(binary(c));
    EXPECT_EQ(r.status, c.status);
    // A run that stops with an error never reaches its STOI, so the global holds no result to
    // compare.
    if (c.status == 0) {
      EXPECT_EQ(r.global(2), c.result);
    }
    // A wrapped value of 0 means there is no second run. MOD 7, -3 relies on this: it stops with
    // 201, but for its divisor and not for an overflow. A row whose wrapped result really was 0
    // would be skipped too.
    if (c.status == 201 && c.wrapped != 0) {
      EXPECT_EQ(r.firstLine().find("Run-time error 201: Range check error"), 0u) << r.err;
      RunResult w = runCode(binary(c), true);
      EXPECT_EQ(w.status, 0);
      // For 182 * 181 the product 32942 exceeds 32767, so 32942 - 65536 = -32594 is expected.
      EXPECT_EQ(w.global(2), c.wrapped);
    }
  }
}

// Only the operator and operands matter in these rows, since binary() ignores the remaining
// fields.
TEST(MachineArith, OverflowAndDivisionMessages) {
  EXPECT_EQ(runCode(binary({"ADI", 32767, 1, 0, 0, 0})).firstLine(),
            "Run-time error 201: Range check error (integer overflow)");
  EXPECT_EQ(runCode(binary({"DVI", 1, 0, 0, 0, 0})).firstLine(), "Run-time error 200: Division by zero");
}

struct UnCase {
  // May include the instruction's own operand, as in "INCI 1", because it is pasted whole into the
  // program line.
  const char* op;
  int a;
  int status;
  int result;
};

TEST(MachineArith, IntegerUnaryOperations) {
  // The limits depend on the type suffix: INCC stops above 255 and INCB above 1, while INCA and
  // DECA wrap modulo 65536. INCA 4 on -2 (65534) gives 2, and DECA 1 on 0 gives 65535, read back
  // as -1.
  const UnCase cases[] = {
      {"NGI", 32767, 0, -32767}, {"NGI", -32768, 201, 0}, {"ABI", -32767, 0, 32767},
      {"ABI", -32768, 201, 0},   {"SQI", 181, 0, 32761},  {"SQI", -182, 201, 0},
      {"ODD", -3, 0, 1},         {"ODD", -4, 0, 0},       {"NOT", 0, 0, 1},
      {"NOT", 1, 0, 0},          {"INCI 1", 32766, 0, 32767}, {"INCI 1", 32767, 201, 0},
      {"DECI 2", -32766, 0, -32768}, {"DECI 1", -32768, 201, 0},
      {"INCC 1", 254, 0, 255},   {"INCC 1", 255, 201, 0}, {"DECC 1", 0, 201, 0},
      {"INCB 1", 0, 0, 1},       {"INCB 1", 1, 201, 0},   {"DECB 1", 0, 201, 0},
      {"INCA 4", -2, 0, 2},      {"DECA 1", 0, 0, -1},
  };
  for (const UnCase& c : cases) {
    SCOPED_TRACE(std::string(c.op) + " " + std::to_string(c.a));
    RunResult r = runCode(mainProgram(".LDCI " + std::to_string(c.a) + "\n." + c.op + "\n.STOI 2\n"));
    EXPECT_EQ(r.status, c.status) << r.err;
    if (c.status == 0) {
      EXPECT_EQ(r.global(2), c.result);
    }
  }
}

struct RealCase {
  const char* body;  // leaves an integer on the stack
  int status;
  int result;
};

TEST(MachineArith, RealConversions) {
  // RND takes halves away from zero, so 2.5 gives 3 and 32767.5 becomes 32768, which no longer
  // fits and stops with 207. FLT converts the top of the stack, FLO the integer beneath a real.
  const RealCase cases[] = {
      {".LDCR 02.5         \n.RND\n", 0, 3},
      {".LDCR-2.5          \n.RND\n", 0, -3},
      {".LDCR 02.49        \n.RND\n", 0, 2},
      {".LDCR-2.7          \n.TRC\n", 0, -2},
      {".LDCR 032767.0     \n.TRC\n", 0, 32767},
      {".LDCR 032768.0     \n.TRC\n", 207, 0},
      {".LDCR-32768.0      \n.TRC\n", 0, -32768},
      {".LDCR 032767.5     \n.RND\n", 207, 0},
      {".LDCI 7\n.FLT\n.LDCR 02.0         \n.DVR\n.TRC\n", 0, 3},
      {".LDCI 7\n.LDCR 02.0         \n.FLO\n.MPR\n.TRC\n", 0, 14},
      {".LDCR 01.0         \n.LDCR 00.0         \n.DVR\n.TRC\n", 200, 0},
      {".LDCR 03e38        \n.LDCR 03e38        \n.ADR\n.TRC\n", 205, 0},
      {".LDCR 02e19        \n.SQR\n.TRC\n", 205, 0},
      {".LDCR-1.5          \n.ABR\n.LDCR 01.5         \n.EQUR\n", 0, 1},
      {".LDCR 01.5         \n.NGR\n.LDCR-1.5          \n.EQUR\n", 0, 1},
      {".LDCR 01.0         \n.LDCR 02.0         \n.LESR\n", 0, 1},
      {".LDCR 01.0         \n.INCR 1\n.LDCR 02.0         \n.EQUR\n", 0, 1},
      // 0.1 is rounded to the nearest binary32 value, not to a double's
      {".LDCR 00.1         \n.LDCR 00.2         \n.ADR\n.LDCR 00.3         \n.EQUR\n", 0, 1},
  };
  for (const RealCase& c : cases) {
    SCOPED_TRACE(c.body);
    RunResult r = runCode(mainProgram(std::string(c.body) + ".STOI 2\n"));
    EXPECT_EQ(r.status, c.status) << r.err;
    if (c.status == 0) {
      EXPECT_EQ(r.global(2), c.result);
    }
  }
}

// 1e39 is beyond the binary32 maximum of about 3.4e38. Loading only records a warning, and error
// 205 comes when the program runs.
TEST(MachineArith, RealConstantOutOfRangeStopsWhenRun) {
  RunResult r = runCode(mainProgram(".LDCR 01e39        \n.STOR 4\n"));
  EXPECT_EQ(r.status, 205);
  EXPECT_EQ(r.m->prog.warnings.size(), 1u);
}

}  // namespace
