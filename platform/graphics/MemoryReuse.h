#pragma once
// Pictures are decoded through blocks of several megabytes that live for a
// moment (the file, the decoded picture, its pixels); by default the C
// library gives such blocks back to the system as soon as they are freed, and
// the next picture takes its memory afresh, a page fault for every 4 KiB of
// it. On the development machine faulting pages in was nine tenths of
// building a screen. The backends ask once, when they start, that freed
// blocks of up to 32 MiB be kept for the next ones instead.

#include <cstddef>

namespace platform {

void KeepFreedBlocksForReuse();

// Faults in so many bytes of the C library's heap, in huge pages where the
// kernel gives them, and hands them back, kept for reuse: the blocks made
// next (the game's back surfaces, its scaled picture, a backing store) take
// memory faulted in already instead of a page fault for every 4 KiB. Run
// while nothing waits (the launcher shown); at most what KeepFreedBlocksForReuse
// keeps.
void FaultInMemoryForReuse(std::size_t bytes);

}  // namespace platform
