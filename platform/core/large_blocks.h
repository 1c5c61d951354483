#pragma once
// Memory for blocks of many megabytes: the results of a large model are read
// into blocks of tens of megabytes, combined, freed and read again. Every
// fresh page the kernel hands over costs a fault, and on a virtual machine a
// fault costs dozens of microseconds, so a first read of 55 MB spent most of
// its time there. Large blocks are therefore asked for in huge pages, and
// freed blocks are kept in the process for the next read.

#include <cstddef>

namespace tarvo {

// Blocks from this size on take the huge-page path.
inline constexpr std::size_t kLargeBlockBytes = std::size_t{4} << 20;

// Zero-filled on first touch, as any fresh memory; throws std::bad_alloc.
void* allocateLargeBlock(std::size_t bytes);
void freeLargeBlock(void* block, std::size_t bytes) noexcept;
// A block of zeros that is only read: no page of it is made, reads see the
// system's one zero page. Freed by freeLargeBlock; throws std::bad_alloc.
void* allocateZeroBlock(std::size_t bytes);

// The same blocks behind the four functions of a C library's allocator hooks,
// for libraries that allocate their large arrays themselves (the sparse
// factorisation's factor and workspace). Blocks from kLargeBlockBytes on come
// from fresh mappings in huge pages, already zero, so a cleared block costs no
// pass over its memory; smaller ones from malloc. Safe from any thread.
void* largeAwareMalloc(std::size_t bytes) noexcept;
void* largeAwareCalloc(std::size_t count, std::size_t size) noexcept;
void* largeAwareRealloc(void* block, std::size_t bytes) noexcept;
void largeAwareFree(void* block) noexcept;

// While one lives, every block the hooks give this thread is mapped ahead;
// otherwise only the largest are. For work that fills what it asks for.
class LibraryBlocksFilledHere {
 public:
  LibraryBlocksFilledHere();
  ~LibraryBlocksFilledHere();
  LibraryBlocksFilledHere(const LibraryBlocksFilledHere&) = delete;
  LibraryBlocksFilledHere& operator=(const LibraryBlocksFilledHere&) = delete;
};

// For programs that read large results: freed memory stays with the process
// instead of going back to the kernel after every block. Call once, early.
void keepFreedMemoryInProcess();

// For programs whose heap holds hundreds of megabytes of records (the
// solver): the heap grows in large steps and each new stretch is asked for
// in huge pages, as the large blocks are. A stretch is advised when any
// large block is asked for or adviseNewHeap is called, so memory the heap
// handed out meanwhile may stay in small pages. Call once, early.
void useHugePagesForTheHeap();
void adviseNewHeap() noexcept;

}  // namespace tarvo
