#pragma once
// One built screen held by the screen keeper's cache.

#include <cstdint>

#include "engine/model/GameObject.h"

struct ScreenCacheEntry {
    GameObjectPtr m_ptrGameObject;
    // GetScreen calls since the screen was last fetched. The tool bar and the
    // cursor screen are never fetched again after start, so their stamps
    // grow for the whole game: a 64-bit count cannot wrap round, which keeps
    // the eviction order of the released screens.
    std::int64_t m_nTimeStamp = 0;
    // Marked free to release: neither the current nor the previous screen.
    bool m_bIsReleased = false;
};
