// The run's record heap, released per routine block.
#pragma once

#include <cstddef>
#include <vector>

// Records are allocated one at a time, cleared, and never freed singly; a
// routine's block releases everything allocated since its mark at once.
class Heap {
 public:
  struct Mark {
    size_t chunk = 0;
    size_t used = 0;
  };
  Heap();
  ~Heap();
  Heap(const Heap&) = delete;
  Heap& operator=(const Heap&) = delete;
  void* allocate(size_t bytes);
  Mark mark() const { return {chunks_.size(), used_}; }
  void release(const Mark& m);
  size_t chunkCount() const { return chunks_.size(); }

 private:
  static constexpr size_t CHUNK = 64 * 1024;
  std::vector<char*> chunks_;
  size_t used_ = 0;  // bytes used in the last chunk
};
