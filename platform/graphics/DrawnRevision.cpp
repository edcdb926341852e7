#include "platform/graphics/DrawnRevision.h"

#include <atomic>

namespace platform {

namespace {

// The game draws on one thread; a write elsewhere (a picture read aside) is
// still counted whole.
std::atomic<std::uint64_t> g_nRevision{0};

}  // namespace

void DrawnStateChanged() { g_nRevision.fetch_add(1, std::memory_order_relaxed); }

std::uint64_t DrawnRevision() { return g_nRevision.load(std::memory_order_relaxed); }

}  // namespace platform
