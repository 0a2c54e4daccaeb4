// Sets at their limits 0 and 127, the range and pointer checks, and the
// case dispatch (CKB, XJP, CER).
#include <gtest/gtest.h>

#include "machine_util.h"

namespace {

// The set left on the stack by `body`, stored at displacement 16.
std::vector<int> setMembers(const RunResult& r) {
  std::vector<int> v;
  for (int e = 0; e < 128; e++)
    if (r.bytes(16)[e / 8] >> (e % 8) & 1) v.push_back(e);
  return v;
}

struct SetCase {
  const char* body;
  int status;
  std::vector<int> members;
};

TEST(MachineSets, BuildAndCombine) {
  const SetCase cases[] = {
      {".LDCI 0\n.SGS\n", 0, {0}},
      {".LDCI 127\n.SGS\n", 0, {127}},
      {".LDCI 128\n.SGS\n", 201, {}},
      {".LDCI -1\n.SGS\n", 201, {}},
      {".LDCI 1\n.LDCI 0\n.SRS\n", 0, {}},  // the empty set constant
      {".LDCI 126\n.LDCI 127\n.SRS\n", 0, {126, 127}},
      {".LDCI 0\n.LDCI 128\n.SRS\n", 201, {}},
      {".LDCI -1\n.LDCI 3\n.SRS\n", 201, {}},
      {".LDCI 200\n.LDCI 3\n.SRS\n", 0, {}},  // lo > hi: empty, whatever the ends
      {".LDCI 0\n.SGS\n.LDCI 127\n.SGS\n.UNI\n", 0, {0, 127}},
      {".LDCI 0\n.LDCI 9\n.SRS\n.LDCI 7\n.LDCI 127\n.SRS\n.INT\n", 0, {7, 8, 9}},
      {".LDCI 0\n.LDCI 9\n.SRS\n.LDCI 1\n.LDCI 127\n.SRS\n.DIF\n", 0, {0}},
  };
  for (const SetCase& c : cases) {
    SCOPED_TRACE(c.body);
    RunResult r = runCode(mainProgram(std::string(c.body) + ".STOS 16\n"));
    EXPECT_EQ(r.status, c.status) << r.err;
    if (c.status == 0) {
      EXPECT_EQ(setMembers(r), c.members);
    }
    if (c.status == 201) {
      EXPECT_NE(r.firstLine().find("not in 0..127"), std::string::npos) << r.firstLine();
    }
  }
}

struct TestCase {
  const char* body;  // leaves a boolean
  int result;
};

TEST(MachineSets, MembershipAndComparison) {
  const TestCase cases[] = {
      {".LDCI 0\n.LDCI 0\n.SGS\n.INN\n", 1},
      {".LDCI 127\n.LDCI 127\n.SGS\n.INN\n", 1},
      {".LDCI 128\n.LDCI 0\n.LDCI 127\n.SRS\n.INN\n", 0},
      {".LDCI -1\n.LDCI 0\n.LDCI 127\n.SRS\n.INN\n", 0},
      {".LDCI 1\n.LDCI 0\n.LDCI 127\n.SRS\n.INN\n", 1},
      {".LDCI 0\n.SGS\n.LDCI 0\n.LDCI 127\n.SRS\n.LEQS\n", 1},
      {".LDCI 0\n.LDCI 127\n.SRS\n.LDCI 0\n.SGS\n.LEQS\n", 0},
      {".LDCI 0\n.LDCI 127\n.SRS\n.LDCI 127\n.SGS\n.GEQS\n", 1},
      {".LDCI 0\n.SGS\n.LDCI 0\n.SGS\n.EQUS\n", 1},
      {".LDCI 0\n.SGS\n.LDCI 127\n.SGS\n.NEQS\n", 1},
  };
  for (const TestCase& c : cases) {
    SCOPED_TRACE(c.body);
    RunResult r = runCode(mainProgram(std::string(c.body) + ".STOB 2\n"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.bytes(2)[0], c.result);
  }
}

struct CheckCase {
  const char* body;
  int status;
  const char* firstLine;  // of the report, when status is not 0
};

TEST(MachineChecks, RangeAndPointerChecks) {
  const CheckCase cases[] = {
      {".LDCI 1\n.CHKI 1,10\n", 0, ""},
      {".LDCI 10\n.CHKI 1,10\n", 0, ""},
      {".LDCI 0\n.CHKI 1,10\n", 201, "Run-time error 201: Range check error (value 0 not in 1..10)"},
      {".LDCI 11\n.CHKI 1,10\n", 201, "Run-time error 201: Range check error (value 11 not in 1..10)"},
      {".LDCI -32768\n.CHKI -32768,-1\n", 0, ""},
      {".LDCI 255\n.CHKC 0,255\n", 0, ""},
      {".LDCI 256\n.CHKC 0,255\n", 201, "Run-time error 201: Range check error (value 256 not in 0..255)"},
      {".LDCI 2\n.CHKB 0,1\n", 201, "Run-time error 201: Range check error (value 2 not in 0..1)"},
      // a dereference needs a pointer that is not nil and not in the guard page
      {".LDCN\n.CHKA 1,32767\n", 204, "Run-time error 204: Invalid pointer operation (nil pointer)"},
      {".LDCI 255\n.CHKA 1,32767\n", 204, "Run-time error 204: Invalid pointer operation (invalid pointer 255)"},
      {".LDCI 256\n.CHKA 1,32767\n", 0, ""},
      // 32767 stands for the largest address: stack addresses pass
      {".LAO 2\n.CHKA 1,32767\n", 0, ""},
      // an assignment may store nil
      {".LDCN\n.CHKA 0,32767\n", 0, ""},
      {".LDCI 16\n.CHKA 0,32767\n", 204, "Run-time error 204: Invalid pointer operation (invalid pointer 16)"},
      // memory access in the guard page
      {".LDCI 8\n.LDII 0\n", 204, "Run-time error 204: Invalid pointer operation (access to 2 bytes at address 8)"},
      {".LDCN\n.LDII 0\n", 204, "Run-time error 204: Invalid pointer operation (nil pointer)"},
      {".LDCI 254\n.LDII 1\n", 204, "Run-time error 204: Invalid pointer operation (access to 2 bytes at address 255)"},
      {".LDCI 255\n.LDII 1\n", 0, ""},
      {".LDCI -2\n.LDII 0\n", 0, ""},
      {".LDCI -1\n.LDII 0\n", 204, "Run-time error 204: Invalid pointer operation (access to 2 bytes at address 65535)"},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.body);
    RunResult r = runCode(mainProgram(std::string(c.body) + ".DEL\n"));
    EXPECT_EQ(r.status, c.status) << r.err;
    if (c.status) {
      EXPECT_EQ(r.firstLine(), c.firstLine);
    }
  }
}

// case i of 1: r := 10; 2, 3: r := 20; otherwise r := 30 end, as the
// compiler writes it; with `otherwise` false the else arm is the CER trap.
std::string caseProgram(int selector, bool otherwise) {
  std::string elseArm = otherwise ? "@13:\n.LDCI 30\n.STOI 4\n.UJP @10\n" : "@13:\n.CER\n";
  return mainProgram(".LDCI " + std::to_string(selector) +
                     "\n.STOI 2\n.LDOI 2\n.XJT @9\n@11:\n.LDCI 10\n.STOI 4\n.UJP @10\n"
                     "@12:\n.LDCI 20\n.STOI 4\n.UJP @10\n" +
                     elseArm +
                     "@9:\n.CKBI 1,3\n.FJS @13\n.LDCI 1\n.SBI\n.XJP @14\n@14:\n.XJC @11\n.XJC @12\n.XJC @12\n"
                     "@10:\n");
}

TEST(MachineChecks, CaseDispatch) {
  const struct {
    int selector;
    int result;
  } cases[] = {{1, 10}, {2, 20}, {3, 20}, {0, 30}, {4, 30}, {-32768, 30}, {32767, 30}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selector);
    RunResult r = runCode(caseProgram(c.selector, true));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.global(4), c.result);
    // the stack is back where it was: SP is the frame's bottom
    EXPECT_EQ(r.m->SP, GBASE - 32);
  }
  RunResult r = runCode(caseProgram(7, false));
  EXPECT_EQ(r.status, 201);
  EXPECT_EQ(r.firstLine(), "Run-time error 201: Range check error (case selector 7 matches no label)");
}

TEST(MachineChecks, JumpTableWithoutBoundsTest) {
  std::string body = ".LDCI 3\n.XJP @5\n@5:\n.XJC @6\n.XJC @6\n.XJC @6\n@6:\n";
  EXPECT_EQ(runCode(mainProgram(body)).firstLine(), "Run-time error 201: Range check error (value 3 not in 0..2)");
  body = ".LDCI 2\n.XJP @5\n@5:\n.XJC @6\n.XJC @6\n.XJC @6\n@6:\n";
  EXPECT_EQ(runCode(mainProgram(body)).status, 0);
}

// Loops whose only backward jump is a table entry, a jump table or a FOR
// loop's exit (only a malformed file has them) are still counted against
// the step limit, so they end.
TEST(MachineChecks, EveryBackwardJumpCountsAgainstTheStepLimit) {
  const char* const loops[] = {
      "@5:\n.LDCI 0\n.XJP @6\n@6:\n.XJC @5\n",
      "@5:\n.LDCI 0\n.XJP @5\n",
      (".LDCI 0\n.STOI 2\n.LDCI 0\n.STRI 0,4\n.LDCI 0\n@5:\n.DEL\n.LDOI 2\n.DUP\n.LDRI 0,4\n.LESI\n"
       ".FJP @5\n.INCI 1\n.STOI 2\n.UJS @5\n"),
  };
  for (const char* body : loops) {
    SCOPED_TRACE(body);
    std::string text = mainProgram(body);
    if (!loadError(text).empty()) continue;  // refused at load: no loop at all
    RunResult r = runCode(text);
    EXPECT_EQ(r.status, 48);
    EXPECT_EQ(r.firstLine(), "Run-time error 48: Program aborted (step limit reached)");
  }
}

// A routine that writes its own RET's index over its return address and
// its frame base over its dynamic link returns to itself for ever: a loop
// of returns alone, without a jump or a call.
TEST(MachineChecks, ReturnsBackwardsCountAgainstTheStepLimit) {
  const std::string text =
      ".PGM T       \n.PRO R       \n.NTR R       \nR:\n.ENT 1,@4\n"
      ".LDCI 5\n.STRI 0,-4\n.LAR 0,0\n.STRA 0,-2\n.RET 0\n@4=0\n"
      ".MAI T       \nT:\n.ENT 1,@5\n.CGP 0,R       \n.STP\n@5=0\n END\n";
  ASSERT_EQ(loadError(text), "");
  RunResult r = runCode(text);
  EXPECT_EQ(r.status, 48);
  EXPECT_EQ(r.firstLine(), "Run-time error 48: Program aborted (step limit reached)");
}

}  // namespace
