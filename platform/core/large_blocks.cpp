#include "platform/core/large_blocks.h"

#include <malloc.h>
#include <sys/mman.h>

#include <new>

namespace tarvo {

void* allocateLargeBlock(std::size_t bytes) {
  void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) throw std::bad_alloc();
  // Advice only: without transparent huge pages the block is ordinary memory.
  (void)::madvise(block, bytes, MADV_HUGEPAGE);
  return block;
}

void freeLargeBlock(void* block, std::size_t bytes) noexcept {
  if (block) (void)::munmap(block, bytes);
}

void keepFreedMemoryInProcess() {
  // The largest threshold the allocator accepts; blocks above it go through
  // allocateLargeBlock where it matters.
  (void)::mallopt(M_MMAP_THRESHOLD, 32 << 20);
  (void)::mallopt(M_TRIM_THRESHOLD, 512 << 20);
}

}  // namespace tarvo
