#pragma once
// The blits of one frame onto a surface, collected instead of drawn, then
// drawn only where the frame can differ from the one collected before: a
// blit that copies the same pixels (by the source's stamp) to the same place
// as a blit of the last frame, in the same order among the others, changes
// nothing; the places of the others are drawn again, every blit of the frame
// clipped to them in its order. The surface keeps what the last frame left
// everywhere else, so the result is the frame drawn in full, pixel for pixel.
// A source must not be written after it was blitted in the same frame.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/graphics/ChangedArea.h"
#include "platform/graphics/Surface.h"

namespace platform {

class BlitCollector {
public:
    struct Blit {
        std::shared_ptr<const Surface> source;  // held while the frame is collected
        std::uint64_t stamp = 0;                // the source's pixels
        SurfaceRect from;                       // clipped to both surfaces
        int x = 0;
        int y = 0;
        std::optional<std::uint32_t> key;  // leaves out source pixels of this value
        // Where it can change the target, worked out while its source held
        // these pixels (for a keyed blit the box of its opaque pixels).
        SurfaceRect place;

        SurfaceRect To() const { return {x, y, x + from.Width(), y + from.Height()}; }
        bool SamePlacing(const Blit& other) const
        {
            return stamp == other.stamp && from == other.from && x == other.x && y == other.y && key == other.key;
        }
    };

    void Start();
    bool IsCollecting() const { return m_bCollecting; }
    // A blit already clipped by ClipCopy.
    void Add(std::shared_ptr<const Surface> source, int x, int y, const SurfaceRect& from,
             std::optional<std::uint32_t> key);
    // Draws what was collected in full and stops collecting, as something
    // else is about to write the target; the next frame is drawn in full.
    void Flush(Surface& target, ChangedArea& changed);
    // Draws the frame where it differs from the last one and adds those
    // places to changed; in full when the target was written otherwise since
    // the last frame.
    void Finish(Surface& target, ChangedArea& changed);

private:
    void DrawAll(Surface& target, ChangedArea& changed);
    void DrawWhereChanged(Surface& target, ChangedArea& changed);
    void KeepAsLastFrame(const Surface& target);

    bool m_bCollecting = false;
    std::vector<Blit> m_frame;
    std::vector<Blit> m_lastFrame;
    // The target's stamp after the last frame, while that frame is known.
    std::optional<std::uint64_t> m_targetAfterLastFrame;
};

// Pairs the blits of two frames that place the same pixels, keeping their
// order: for each blit of now, the index of its partner in before, or none.
std::vector<std::optional<std::size_t>> MatchInOrder(const std::vector<BlitCollector::Blit>& before,
                                                     const std::vector<BlitCollector::Blit>& now);

// Draws one blit, only the part of it inside clip.
void DrawBlitPart(Surface& target, const BlitCollector::Blit& blit, const SurfaceRect& clip);

}  // namespace platform
