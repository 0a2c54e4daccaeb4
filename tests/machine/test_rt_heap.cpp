// The heap's books over a plain memory: first fit, splitting and
// coalescing, the headers, MARK/RELEASE, and every way to misuse it.
#include <gtest/gtest.h>

#include <vector>

#include "machine/heap.h"

namespace {

constexpr uint16_t BASE = 0x1000;
constexpr uint16_t SP = 0xF000;

struct HeapTest : testing::Test {
  std::vector<uint8_t> mem = std::vector<uint8_t>(0x10000, 0xAA);
  HeapState heap;
  uint16_t hp = BASE;

  uint16_t alloc(int32_t size) {
    uint16_t b = 0;
    HeapOutcome r = heap.allocate(mem.data(), hp, SP, size, b);
    EXPECT_EQ(r.code, 0) << "allocating " << size;
    return b;
  }
  int dispose(uint16_t p) { return heap.dispose(mem.data(), p).code; }
  int release(uint16_t p) { return heap.release(mem.data(), BASE, hp, p).code; }
  int header(uint16_t block) { return mem[block - 2] | mem[block - 1] << 8; }
};

TEST_F(HeapTest, BlocksFollowEachOtherWithHeaders) {
  // Sizes are rounded up to even, at least 2, so every block is distinct.
  const struct {
    int32_t size;
    uint16_t at;
    int header;
  } cases[] = {{0, BASE + 2, 3}, {1, BASE + 6, 3}, {3, BASE + 10, 5}, {10, BASE + 16, 11}};
  for (const auto& c : cases) {
    uint16_t b = alloc(c.size);
    EXPECT_EQ(b, c.at) << c.size;
    EXPECT_EQ(header(b), c.header) << c.size;
  }
  EXPECT_EQ(hp, BASE + 26);
}

TEST_F(HeapTest, BlocksAreZeroed) {
  uint16_t a = alloc(7);
  for (int i = 0; i < 8; i++) EXPECT_EQ(mem[a + i], 0);
  EXPECT_EQ(mem[a + 8], 0xAA);  // nothing beyond the block
  // A reused block is zeroed again.
  mem[a] = 5;
  ASSERT_EQ(dispose(a), 0);
  EXPECT_EQ(header(a), 8);  // free: the in-use bit is clear
  EXPECT_EQ(alloc(8), a);
  EXPECT_EQ(mem[a], 0);
}

TEST_F(HeapTest, FirstFitSplitsAndCoalesces) {
  uint16_t a = alloc(10), b = alloc(20), c = alloc(10), d = alloc(2);
  ASSERT_EQ(dispose(a), 0);
  ASSERT_EQ(dispose(c), 0);
  // 8 fits in a; the 2 bytes left cannot hold a header and a block.
  EXPECT_EQ(alloc(8), a);
  ASSERT_EQ(dispose(a), 0);
  // 4 in a leaves a free block of 4 behind it.
  EXPECT_EQ(alloc(4), a);
  EXPECT_EQ(alloc(4), a + 6);
  ASSERT_EQ(dispose(a), 0);
  ASSERT_EQ(dispose(a + 6), 0);
  // a (10 again after coalescing), b and c merge into one block of 44.
  ASSERT_EQ(dispose(b), 0);
  EXPECT_EQ(header(a), 44);
  uint16_t top = hp;
  EXPECT_EQ(alloc(44), a);
  EXPECT_EQ(hp, top);  // no growth
  EXPECT_EQ(alloc(2), d + 4);
}

TEST_F(HeapTest, BadDisposals) {
  uint16_t a = alloc(4);
  alloc(4);
  EXPECT_EQ(heap.dispose(mem.data(), 0).code, 204);
  EXPECT_STREQ(heap.dispose(mem.data(), 0).detail, "nil pointer");
  EXPECT_EQ(dispose(a + 2), 204);   // inside a block
  EXPECT_EQ(dispose(a - 2), 204);   // its header
  EXPECT_EQ(dispose(0x0200), 204);  // below the heap
  EXPECT_EQ(dispose(0xFFFE), 204);  // above it
  ASSERT_EQ(dispose(a), 0);
  HeapOutcome twice = heap.dispose(mem.data(), a);
  EXPECT_EQ(twice.code, 204);
  EXPECT_STREQ(twice.detail, "block already disposed");
}

TEST_F(HeapTest, OverflowLeavesRoomForTheStack) {
  uint16_t b = 0;
  // Exactly up to SP - 512 fits; one more pair of bytes does not.
  uint32_t room = SP - HEAPSTACKROOM - BASE - 2;
  EXPECT_EQ(heap.allocate(mem.data(), hp, SP, static_cast<int32_t>(room + 2), b).code, 203);
  EXPECT_EQ(hp, BASE);
  EXPECT_EQ(heap.allocate(mem.data(), hp, SP, 32767, b).code, 0);
  EXPECT_EQ(heap.allocate(mem.data(), hp, SP, static_cast<int32_t>(room - 32768 - 2), b).code, 0);
  EXPECT_EQ(hp, SP - HEAPSTACKROOM);
  EXPECT_EQ(heap.allocate(mem.data(), hp, SP, 0, b).code, 203);
  EXPECT_EQ(heap.allocate(mem.data(), hp, SP, -1, b).code, 201);
}

TEST_F(HeapTest, MarkAndRelease) {
  uint16_t a = alloc(4);
  uint16_t mark = hp;
  uint16_t x = alloc(6), y = alloc(8);
  ASSERT_EQ(dispose(y), 0);
  ASSERT_EQ(release(mark), 0);
  EXPECT_EQ(hp, mark);
  EXPECT_EQ(dispose(x), 204);  // released, no longer a block
  EXPECT_EQ(alloc(6), x);      // the space is handed out again
  EXPECT_EQ(dispose(a), 0);    // blocks below the mark stay
  EXPECT_EQ(release(BASE), 0);
  EXPECT_EQ(alloc(2), BASE + 2);
}

TEST_F(HeapTest, BlocksReusedBelowTheMarkSurvive) {
  uint16_t a = alloc(10);
  alloc(2);
  ASSERT_EQ(dispose(a), 0);
  uint16_t mark = hp;
  uint16_t low = alloc(10);  // into a's place
  ASSERT_EQ(low, a);
  alloc(10);
  ASSERT_EQ(release(mark), 0);
  EXPECT_EQ(dispose(low), 0);
}

TEST_F(HeapTest, ReleaseInsideABlockCutsIt) {
  uint16_t a = alloc(10);
  alloc(4);
  ASSERT_EQ(release(a + 4), 0);
  EXPECT_EQ(hp, a + 4);
  // What is left of a below the new top is free, 4 bytes.
  EXPECT_EQ(dispose(a), 204);
  EXPECT_EQ(header(a), 4);
  EXPECT_EQ(alloc(4), a);
  EXPECT_EQ(alloc(2), a + 6);
}

TEST_F(HeapTest, ReleaseOutsideTheHeap) {
  alloc(4);
  for (uint16_t p : {uint16_t(BASE - 2), uint16_t(hp + 2), uint16_t(BASE + 3), uint16_t(0)})
    EXPECT_EQ(release(p), 204) << p;
  EXPECT_EQ(release(hp), 0);
}

}  // namespace
