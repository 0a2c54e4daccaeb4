// The heap of the P-machine.  Owned by the heap routines (rt_heap.cpp).
//
// Layout: the heap lives between the constant pool (and the global areas
// of separately compiled units) and the stack.  m.heapBase is its first
// byte (even), m.HP its top; the stack may not pass HP (202), and the heap
// must leave 512 bytes below SP when it grows (203).
//
// Every block has a 2-byte header in front (its size, bit 0 set while in
// use); blocks are even-sized, at least 2 bytes, and tile the heap.  The
// headers are only for show: the program can overwrite them, so the
// allocator keeps its own books here and never trusts memory.
#pragma once

#include <cstdint>
#include <map>

struct Machine;

// The stack room that NEW must leave between the heap and SP.
constexpr uint32_t HEAPSTACKROOM = 512;

// 0, or the run-time error code and its detail.
struct HeapOutcome {
  int code;
  const char* detail;
};

struct HeapState {
  std::map<uint16_t, uint16_t> live;        // block address -> size
  std::map<uint16_t, uint16_t> freeBlocks;  // block address -> size; neighbours coalesce

  void clear() {
    live.clear();
    freeBlocks.clear();
  }

  // A zeroed block of size bytes: the first free block that fits, else a
  // new one at hp (203 if it would come within HEAPSTACKROOM of sp).
  HeapOutcome allocate(uint8_t* mem, uint16_t& hp, uint16_t sp, int32_t size, uint16_t& block);
  // Frees the live block at p (204 for nil, a foreign pointer or a block
  // already freed).
  HeapOutcome dispose(uint8_t* mem, uint16_t p);
  // hp := p, which must be an even address in [base, hp] (else 204);
  // blocks at or above p are dropped, one reaching across p is cut there.
  HeapOutcome release(uint8_t* mem, uint16_t base, uint16_t& hp, uint16_t p);

 private:
  void addFree(uint8_t* mem, uint16_t p, uint32_t size);
};

// At program start: m.heapBase and m.HP are set by the core (HP ==
// heapBase); set up whatever the heap needs.
void heapStart(Machine& m);
