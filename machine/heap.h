// The heap of the P-machine.  Owned by the heap routines (rt_heap.cpp).
//
// Layout: the heap lives between the constant pool (and the global areas
// of separately compiled units) and the stack.  m.heapBase is its first
// byte (even), m.HP its top; the stack may not pass HP (202), and the heap
// must leave 512 bytes below SP when it grows (203).
#pragma once

#include <cstdint>

struct Machine;

// Bookkeeping of the heap (free blocks etc.; filled in by the heap family).
struct HeapState {
};

// At program start: m.heapBase and m.HP are set by the core (HP ==
// heapBase); set up whatever the heap needs.
void heapStart(Machine& m);
