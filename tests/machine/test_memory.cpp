// Moving and comparing structured values, element addresses, and the
// frames of ENT.
#include <gtest/gtest.h>

#include "machine_util.h"

namespace {

// "abcdefgh" stored at displacement 20 (bytes G-20 .. G-13) first.
std::string withText(const std::string& body) {
  return mainProgram(".LAO 20\n.LCA 'abcdefgh'\n.MOV 8\n" + body, 40);
}

std::string text(const RunResult& r, int d, int n) {
  return std::string(reinterpret_cast<const char*>(r.bytes(d)), static_cast<size_t>(n));
}

TEST(MachineMemory, MovesAndComparisons) {
  // MOV copies with memmove semantics, destination under source
  RunResult r = runCode(withText(".LAO 18\n.LAO 20\n.MOV 6\n"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(text(r, 20, 8), "ababcdef");
  // MVL copies lowest byte first (a run that overlaps upwards repeats),
  // MVR highest byte first
  r = runCode(withText(".LAO 20\n.LAO 19\n.LDCI 4\n.MVL\n"));
  EXPECT_EQ(text(r, 20, 8), "aaaaafgh");
  r = runCode(withText(".LAO 20\n.LAO 19\n.LDCI 4\n.MVR\n"));
  EXPECT_EQ(text(r, 20, 8), "aabcdfgh");
  r = runCode(withText(".LAO 20\n.LAO 19\n.LDCI -3\n.MVL\n"));
  EXPECT_EQ(text(r, 20, 8), "abcdefgh");
  // MVS pushes a copy padded to an even size; storing it back whole
  r = runCode(withText(".LAO 20\n.MVS 3\n.STOI 30\n.STOI 28\n"));
  EXPECT_EQ(text(r, 30, 4), std::string("abc\0", 4));
  // EQUM and LESM compare bytes as unsigned
  const struct {
    const char* body;
    int result;
  } cmp[] = {
      {".LAO 20\n.LCA 'abcdefgh'\n.EQUM 8\n", 1},
      {".LAO 20\n.LCA 'abcdefgz'\n.LESM 8\n", 1},
      {".LAO 20\n.LCA 'abcdefgz'\n.EQUM 7\n", 1},
      {".LCA 'b'\n.LAO 20\n.GRTM 1\n", 1},
      {".LCA 'a'\n.LCA '\xe9'\n.LESM 1\n", 1},
      {".LCA 'abc'\n.LCA 'abc'\n.NEQM 3\n", 0},
  };
  for (const auto& c : cmp) {
    SCOPED_TRACE(c.body);
    r = runCode(withText(std::string(c.body) + ".STOB 2\n"));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.bytes(2)[0], c.result);
  }
}

TEST(MachineMemory, ElementAddressesAndFrames) {
  // IXA adds index * size, negative indices too, modulo 65536
  RunResult r = runCode(mainProgram(".LAO 20\n.LDCI -3\n.IXA 4\n.STOA 2\n"));
  EXPECT_EQ(static_cast<uint16_t>(r.global(2)), GBASE - 20 - 12);
  // a block move out of memory is 204
  r = runCode(mainProgram(".LDCI -4\n.LAO 20\n.MOV 8\n"));
  EXPECT_EQ(r.status, 204);
  // ENT zeroes the frame: the stack's old bytes do not show through
  std::string p = ".PGM T       \n.PRO P       \n.NTR P       \nP:\n.ENT 1,@3\n.LDRI 0,2\n.STOI 4\n.LDCI 77\n"
                  ".STRI 0,2\n.RET 0\n@3=2\n" +
                  mainProgram(".CGP 0,P       \n.CGP 0,P       \n").substr(14);
  r = runCode(p);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.global(4), 0);
  // an odd frame size keeps SP even
  r = runCode(".PGM T       \n.MAI T       \nT:\n.ENT 1,@4\n.LDCI 1\n.STOI 2\n.STP\n@4=17\n END\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.m->SP, GBASE - 18);
  // DUP and DEL
  r = runCode(mainProgram(".LDCI 9\n.DUP\n.ADI\n.STOI 2\n.LDCI 1\n.DEL\n"));
  EXPECT_EQ(r.global(2), 18);
  EXPECT_EQ(r.m->SP, GBASE - 32);
}

}  // namespace
