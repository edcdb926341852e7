#include "platform/graphics/MemoryReuse.h"

#include <cstdlib>  // defines __GLIBC__ with the C library's headers
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void KeepFreedBlocksForReuse()
{
#if defined(__GLIBC__)
    // The largest block the library will still take from its heap, and the
    // free memory at the heap's top it keeps before giving any back. Fixed
    // values also end the library's own raising of both as blocks are freed.
    constexpr int kKeptBlockBytes = 32 << 20;
    mallopt(M_MMAP_THRESHOLD, kKeptBlockBytes);
    mallopt(M_TRIM_THRESHOLD, kKeptBlockBytes);
#endif
}

}  // namespace platform
