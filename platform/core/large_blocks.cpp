#include "platform/core/large_blocks.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <thread>
#include <unordered_map>
#include <vector>

namespace tarvo {

namespace {

// The kernel clears every fresh page on its first touch, and on a virtual
// machine that costs about as much as the arithmetic done on the page
// afterwards, or more when the page is filled by a copy. A few threads of
// their own have the kernel map each new block ahead of the code that fills
// it, a slice at a time (populating keeps the contents, so it cannot race a
// write), and the clearing runs on otherwise idle processors. Freeing a block
// waits for at most the slices being mapped.
class Prefaulter {
 public:
  void add(char* block, std::size_t bytes) {
    const std::lock_guard<std::mutex> hold(lock_);
    if (workers_ == 0) start();
    if (workers_ == 0) return;  // no thread: the pages fault in where they are used
    for (std::size_t offset = 0; offset < bytes; offset += kSlice)
      waiting_.push_back({block, block + offset, std::min(kSlice, bytes - offset)});
    wake_.notify_all();
  }

  // Called before a block is unmapped: nothing of it is touched afterwards.
  void forget(void* block) {
    std::unique_lock<std::mutex> hold(lock_);
    if (workers_ == 0) return;
    std::erase_if(waiting_, [block](const Slice& slice) { return slice.block == block; });
    done_.wait(hold, [&] { return std::find(busy_.begin(), busy_.end(), block) == busy_.end(); });
  }

 private:
  struct Slice {
    char* block;
    char* start;
    std::size_t bytes;
  };
  static constexpr std::size_t kSlice = std::size_t{8} << 20;

  void start() {
    const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
    const unsigned wanted = std::clamp(processors / 2, 1u, 4u);
    for (unsigned i = 0; i < wanted; ++i) {
      try {
        std::thread(&Prefaulter::run, this).detach();
      } catch (...) {
        break;
      }
      ++workers_;
    }
  }

  void run() {
    std::unique_lock<std::mutex> hold(lock_);
    for (;;) {
      wake_.wait(hold, [&] { return !waiting_.empty(); });
      const Slice slice = waiting_.front();
      waiting_.pop_front();
      busy_.push_back(slice.block);
      hold.unlock();
      const bool populated = ::madvise(slice.start, slice.bytes, MADV_POPULATE_WRITE) == 0;
      hold.lock();
      busy_.erase(std::find(busy_.begin(), busy_.end(), slice.block));
      done_.notify_all();
      // An older kernel, or no memory to spare: the rest of the block is
      // left to its faults.
      if (!populated) std::erase_if(waiting_, [&](const Slice& other) { return other.block == slice.block; });
    }
  }

  std::mutex lock_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::deque<Slice> waiting_;
  std::vector<char*> busy_;
  unsigned workers_ = 0;
};

Prefaulter& prefaulter() {
  static auto* const instance = new Prefaulter;  // its threads outlive every static
  return *instance;
}

void* mapFresh(std::size_t bytes, bool prefault = true) noexcept {
  void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) return nullptr;
  // Advice only: without transparent huge pages the block is ordinary memory.
  (void)::madvise(block, bytes, MADV_HUGEPAGE);
  if (prefault) {
    try {
      prefaulter().add(static_cast<char*>(block), bytes);
    } catch (...) {
    }
  }
  return block;
}

void unmapFresh(void* block, std::size_t bytes) noexcept {
  try {
    prefaulter().forget(block);
  } catch (...) {
  }
  (void)::munmap(block, bytes);
}

}  // namespace

void* allocateLargeBlock(std::size_t bytes) {
  adviseNewHeap();
  void* block = mapFresh(bytes);
  if (!block) throw std::bad_alloc();
  return block;
}

void* allocateZeroBlock(std::size_t bytes) {
  void* block = mapFresh(bytes, false);
  if (!block) throw std::bad_alloc();
  return block;
}

void freeLargeBlock(void* block, std::size_t bytes) noexcept {
  if (block) unmapFresh(block, bytes);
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

// A library sizes some arrays for the most they could hold (the workspace
// of a factorisation for its largest step): mapping those ahead would make
// memory that is never used, at the time the memory is fullest. Its largest
// arrays, and all of them where the caller says they are filled, are.
constexpr std::size_t kLibraryPrefaultFrom = std::size_t{32} << 20;
thread_local int libraryBlocksFilled = 0;

void* mapLargeBlock(std::size_t bytes) noexcept {
  void* block = mapFresh(bytes, libraryBlocksFilled > 0 || bytes >= kLibraryPrefaultFrom);
  if (!block) return nullptr;
  LargeBlockSizes& registry = largeBlockSizes();
  try {
    const std::lock_guard<std::mutex> hold(registry.lock);
    registry.sizes.emplace(block, bytes);
  } catch (...) {
    unmapFresh(block, bytes);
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

// A block that shrinks by much gives its tail back in place, so memory
// mapped ahead for the larger size is not kept.
void shrinkLargeBlock(void* block, std::size_t old, std::size_t bytes) noexcept {
  constexpr std::size_t kHugePage = std::size_t{2} << 20;
  const std::size_t kept = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  if (kept + kLargeBlockBytes > old) return;
  try {
    prefaulter().forget(block);
  } catch (...) {
    return;
  }
  if (::mremap(block, old, kept, 0) == MAP_FAILED) return;
  LargeBlockSizes& registry = largeBlockSizes();
  const std::lock_guard<std::mutex> hold(registry.lock);
  registry.sizes[block] = kept;
}

}  // namespace

LibraryBlocksFilledHere::LibraryBlocksFilledHere() { ++libraryBlocksFilled; }
LibraryBlocksFilledHere::~LibraryBlocksFilledHere() { --libraryBlocksFilled; }

void* largeAwareMalloc(std::size_t bytes) noexcept {
  adviseNewHeap();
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
  if (old != 0 && bytes <= old && bytes >= kLargeBlockBytes / 2) {
    shrinkLargeBlock(block, old, bytes);
    return block;
  }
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
    unmapFresh(block, bytes);
    return;
  }
  std::free(block);
}

namespace {

// The heap's part in huge pages ends here; null while the heap is left as
// the system gives it.
struct HeapAdvice {
  std::mutex lock;
  char* end = nullptr;
};

HeapAdvice& heapAdvice() {
  static auto* const advice = new HeapAdvice;
  return *advice;
}

// The heap grows by this much at least, so that most of what a phase asks
// for lies in a stretch advised before it is touched.
constexpr std::size_t kHeapGrowth = std::size_t{64} << 20;

}  // namespace

void useHugePagesForTheHeap() {
  HeapAdvice& advice = heapAdvice();
  {
    const std::lock_guard<std::mutex> hold(advice.lock);
    if (advice.end) return;
    advice.end = static_cast<char*>(::sbrk(0));
  }
  (void)::mallopt(M_TOP_PAD, static_cast<int>(kHeapGrowth));
  // Grows the heap at once by asking for a little more than its free top,
  // which stays in the process when freed.
  if (void* probe = std::malloc(::mallinfo2().keepcost + 64)) std::free(probe);
  adviseNewHeap();
}

void adviseNewHeap() noexcept {
  HeapAdvice& advice = heapAdvice();
  const std::lock_guard<std::mutex> hold(advice.lock);
  if (!advice.end) return;
  char* const end = static_cast<char*>(::sbrk(0));
  if (end <= advice.end) return;
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  char* const from = reinterpret_cast<char*>(reinterpret_cast<std::uintptr_t>(advice.end) & ~(page - 1));
  (void)::madvise(from, static_cast<std::size_t>(end - from), MADV_HUGEPAGE);
  advice.end = end;
}

void keepFreedMemoryInProcess() {
  // The largest threshold the allocator accepts; blocks above it go through
  // allocateLargeBlock where it matters.
  (void)::mallopt(M_MMAP_THRESHOLD, 32 << 20);
  (void)::mallopt(M_TRIM_THRESHOLD, 512 << 20);
}

}  // namespace tarvo
