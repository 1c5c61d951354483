#include "platform/core/large_blocks.h"

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>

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

namespace {

// The hooks get a block back without its size: the large ones are looked up
// here. They are few (a factorisation holds a handful), so one lock is cheap.
struct LargeBlockSizes {
  std::mutex lock;
  std::unordered_map<void*, std::size_t> sizes;
};

LargeBlockSizes& largeBlockSizes() {
  static auto* const sizes = new LargeBlockSizes;  // outlives every static that frees a block
  return *sizes;
}

void* mapLargeBlock(std::size_t bytes) noexcept {
  void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) return nullptr;
  (void)::madvise(block, bytes, MADV_HUGEPAGE);
  LargeBlockSizes& registry = largeBlockSizes();
  try {
    const std::lock_guard<std::mutex> hold(registry.lock);
    registry.sizes.emplace(block, bytes);
  } catch (...) {
    (void)::munmap(block, bytes);
    return nullptr;
  }
  return block;
}

// The size of a block mapped by mapLargeBlock, taken off the registry; 0 for
// a block of malloc.
std::size_t forgetLargeBlock(void* block) noexcept {
  LargeBlockSizes& registry = largeBlockSizes();
  const std::lock_guard<std::mutex> hold(registry.lock);
  const auto found = registry.sizes.find(block);
  if (found == registry.sizes.end()) return 0;
  const std::size_t bytes = found->second;
  registry.sizes.erase(found);
  return bytes;
}

std::size_t largeBlockSize(void* block) noexcept {
  LargeBlockSizes& registry = largeBlockSizes();
  const std::lock_guard<std::mutex> hold(registry.lock);
  const auto found = registry.sizes.find(block);
  return found == registry.sizes.end() ? 0 : found->second;
}

}  // namespace

void* largeAwareMalloc(std::size_t bytes) noexcept {
  return bytes >= kLargeBlockBytes ? mapLargeBlock(bytes) : std::malloc(bytes);
}

void* largeAwareCalloc(std::size_t count, std::size_t size) noexcept {
  if (size != 0 && count > static_cast<std::size_t>(-1) / size) return nullptr;
  const std::size_t bytes = count * size;
  // A fresh mapping reads as zeros already.
  return bytes >= kLargeBlockBytes ? mapLargeBlock(bytes) : std::calloc(count, size);
}

void* largeAwareRealloc(void* block, std::size_t bytes) noexcept {
  if (!block) return largeAwareMalloc(bytes);
  const std::size_t old = largeBlockSize(block);
  if (old == 0 && bytes < kLargeBlockBytes) return std::realloc(block, bytes);
  if (old != 0 && bytes <= old && bytes >= kLargeBlockBytes / 2) return block;
  void* moved = largeAwareMalloc(bytes);
  if (!moved) return nullptr;
  const std::size_t kept = old != 0 ? old : ::malloc_usable_size(block);
  std::memcpy(moved, block, std::min(kept, bytes));
  largeAwareFree(block);
  return moved;
}

void largeAwareFree(void* block) noexcept {
  if (!block) return;
  if (const std::size_t bytes = forgetLargeBlock(block); bytes != 0) {
    (void)::munmap(block, bytes);
    return;
  }
  std::free(block);
}

void keepFreedMemoryInProcess() {
  // The largest threshold the allocator accepts; blocks above it go through
  // allocateLargeBlock where it matters.
  (void)::mallopt(M_MMAP_THRESHOLD, 32 << 20);
  (void)::mallopt(M_TRIM_THRESHOLD, 512 << 20);
}

}  // namespace tarvo
