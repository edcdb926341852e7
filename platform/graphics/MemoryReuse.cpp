#include "platform/graphics/MemoryReuse.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>  // defines __GLIBC__ with the C library's headers
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

namespace {

// The largest block the library will still take from its heap, and the
// free memory at the heap's top it keeps before giving any back.
constexpr std::size_t kKeptBlockBytes = 32 << 20;
constexpr std::uintptr_t kHugePageBytes = 2 << 20;

}  // namespace

void KeepFreedBlocksForReuse()
{
#if defined(__GLIBC__)
    // Fixed values also end the library's own raising of both as blocks are
    // freed.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kKeptBlockBytes));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(kKeptBlockBytes));
#endif
}

void FaultInMemoryForReuse(std::size_t bytes)
{
    bytes = std::min(bytes, kKeptBlockBytes - kHugePageBytes);
    auto* block = static_cast<std::uint8_t*>(std::malloc(bytes));
    if (!block)
        return;
    // Only whole huge pages inside the block are advised.
    const auto start = (reinterpret_cast<std::uintptr_t>(block) + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(block) + bytes) & ~(kHugePageBytes - 1);
    if (end > start)
        ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
    // A write a page, through volatile: a block freed unread would otherwise
    // be written by no code the compiler keeps.
    constexpr std::size_t kPageBytes = 4096;
    volatile std::uint8_t* const pages = block;
    for (std::size_t at = 0; at < bytes; at += kPageBytes)
        pages[at] = 0;
    std::free(block);
}

}  // namespace platform
