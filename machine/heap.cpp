// The heap's books: first fit over coalescing free blocks.
#include "machine/heap.h"

#include <cstring>

namespace {

// Sizes are even, so bit 0 is free to carry the in-use mark: a used block of 6 bytes at 100 gets 7
// at 98 and 0 at 99.
void writeHeader(uint8_t* mem, uint16_t block, uint32_t size, bool inUse) {
  uint32_t h = size | (inUse ? 1u : 0u);
  mem[block - 2] = static_cast<uint8_t>(h);
  mem[block - 1] = static_cast<uint8_t>(h >> 8);
}

}  // namespace

HeapOutcome HeapState::allocate(uint8_t* mem, uint16_t& hp, uint16_t sp, int32_t size,
                                uint16_t& block) {
  if (size < 0) return {201, "negative size"};
  // 0 and 1 become 2, and 5 becomes 6, so block addresses stay even as long as hp is even.
  uint32_t n = size < 2 ? 2u : (static_cast<uint32_t>(size) + 1) & ~1u;
  auto it = freeBlocks.begin();
  while (it != freeBlocks.end() && it->second < n) ++it;
  if (it != freeBlocks.end()) {
    block = it->first;
    uint32_t have = it->second;
    freeBlocks.erase(it);
    // A rest too small for a header and 2 bytes stays with the block.
    if (have - n >= 4) {
      // Asking 6 bytes of a free block of 20 at 100 leaves a rest at 108 with 12, as its header
      // takes 2.
      uint16_t rest = static_cast<uint16_t>(block + n + 2);
      writeHeader(mem, rest, have - n - 2, false);
      freeBlocks.emplace(rest, static_cast<uint16_t>(have - n - 2));
    } else {
      n = have;
    }
  } else {
    uint32_t start = static_cast<uint32_t>(hp) + 2;
    // Summed in 32 bits, so a large request cannot wrap past the test; hp and the books are still
    // untouched when it fails.
    if (start + n + HEAPSTACKROOM > sp) return {203, nullptr};
    block = static_cast<uint16_t>(start);
    hp = static_cast<uint16_t>(start + n);
  }
  writeHeader(mem, block, n, true);
  std::memset(mem + block, 0, n);
  live.emplace(block, static_cast<uint16_t>(n));
  return {0, nullptr};
}

HeapOutcome HeapState::dispose(uint8_t* mem, uint16_t p) {
  if (p == 0) return {204, "nil pointer"};
  auto it = live.find(p);
  if (it == live.end())
    return {204, freeBlocks.count(p) ? "block already disposed" : "not a heap block"};
  uint32_t size = it->second;
  live.erase(it);
  addFree(mem, p, size);
  return {0, nullptr};
}

void HeapState::addFree(uint8_t* mem, uint16_t p, uint32_t size) {
  // The next block's address lies 2 past this one's end, behind its own header; merging takes in
  // those 2 bytes as well.
  auto next = freeBlocks.find(static_cast<uint16_t>(p + size + 2));
  if (next != freeBlocks.end()) {
    size += 2 + next->second;
    freeBlocks.erase(next);
  }
  auto after = freeBlocks.lower_bound(p);
  if (after != freeBlocks.begin()) {
    auto prev = std::prev(after);
    if (prev->first + prev->second + 2u == p) {
      // The lower neighbour keeps its key and just grows, so p gets no entry of its own.
      prev->second = static_cast<uint16_t>(prev->second + 2 + size);
      writeHeader(mem, prev->first, prev->second, false);
      return;
    }
  }
  writeHeader(mem, p, size, false);
  freeBlocks.emplace(p, static_cast<uint16_t>(size));
}

HeapOutcome HeapState::release(uint8_t* mem, uint16_t base, uint16_t& hp, uint16_t p) {
  if (p < base || p > hp || p % 2 != 0) return {204, "pointer outside the heap"};
  // The one block that may reach across p (blocks tile the heap).
  uint16_t cutAt = 0;
  for (auto* books : {&live, &freeBlocks}) {
    auto from = books->lower_bound(p);
    if (from != books->begin()) {
      auto prev = std::prev(from);
      if (prev->first + prev->second > p) {
        cutAt = prev->first;
        from = prev;
      }
    }
    books->erase(from, books->end());
  }
  hp = p;
  // Runs after the erasing, so the remainder cannot merge with a block being dropped; a live block
  // that was cut becomes free too.
  if (cutAt != 0) addFree(mem, cutAt, static_cast<uint32_t>(p - cutAt));
  return {0, nullptr};
}
