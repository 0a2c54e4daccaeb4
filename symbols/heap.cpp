#include <cstdlib>

#include "symbols/heap.h"

#include "base/failures.h"

Heap::Heap() = default;

Heap::~Heap() {
  for (char* c : chunks_) std::free(c);
}

void* Heap::allocate(size_t bytes) {
  bytes = (bytes + 15) & ~size_t{15};
  if (bytes > CHUNK) FAIL(FAIL_HEAP_OVERFLOW);
  if (chunks_.empty() || used_ + bytes > CHUNK) {
    char* c = static_cast<char*>(std::malloc(CHUNK));
    if (!c) FAIL(FAIL_HEAP_OVERFLOW);
    chunks_.push_back(c);
    used_ = 0;
  }
  void* p = chunks_.back() + used_;
  used_ += bytes;
  return p;
}

void Heap::release(const Mark& m) {
  // Chunks opened after the mark go back to the system; the mark's own
  // chunk is cut back to what it held.
  while (chunks_.size() > m.chunk) {
    std::free(chunks_.back());
    chunks_.pop_back();
  }
  used_ = chunks_.empty() ? 0 : m.used;
  if (m.chunk == 0) used_ = 0;
}
