// The heap: NEW, ALLOCATE/GETMEM, DISPOSE, MARK, RELEASE.
#include "machine/machine.h"
#include "machine/runtime.h"

namespace {

void check(const HeapOutcome& r) {
  if (r.code) runError(r.code, r.detail ? r.detail : "");
}

// [a_p, size] -> []: p^ := a new zeroed block.
void allocateInto(Machine& m) {
  int32_t size = m.popInt();
  uint16_t ap = m.pop16();
  // A bad pointer variable must not cost a block.
  Machine::checkAccess(ap, 2);
  uint16_t block = 0;
  check(m.heap.allocate(m.mem, m.HP, m.SP, size, block));
  m.wr16(ap, block);
}

}  // namespace

void rtNEW(Machine& m) { allocateInto(m); }
void rtALO(Machine& m) { allocateInto(m); }

// [a_p, size] -> []: the header knows the size; p becomes nil.
void rtDIS(Machine& m) {
  m.popInt();
  uint16_t ap = m.pop16();
  check(m.heap.dispose(m.mem, m.rd16(ap)));
  m.wr16(ap, 0);
}

// [a_p] -> []: p := the heap top.
void rtSAV(Machine& m) {
  uint16_t ap = m.pop16();
  m.wr16(ap, m.HP);
}

// [p] -> []: the heap top goes back to p.
void rtRST(Machine& m) {
  uint16_t p = m.pop16();
  check(m.heap.release(m.mem, m.heapBase, m.HP, p));
}

void heapStart(Machine& m) { m.heap.clear(); }
