#pragma once
// What keeps the mix of several sounds under full scale without clipping it:
// a limiter that looks a little ahead. Each sound is made to peak below its
// ceiling, so one sound alone passes untouched, bit for bit; where the sum
// of several would pass the ceiling, the whole mix is turned down, the gain
// gliding down over the look-ahead before the loud part arrives and back up
// slowly after it, so that the waves keep their shape.
//
// The mixer knows what comes next (the voices' samples lie decoded in
// memory), so the look-ahead costs no delay: each block is mixed with the
// frames that follow it, as the voices stand, and only the block is heard. A
// sound started between two blocks is looked at from its first frame on; if
// it is loud at once, the gain drops at that frame, and the mix still stays
// under the ceiling.

#include <cstddef>
#include <span>
#include <vector>

namespace platform {

class PeakLimiter {
public:
    // The highest sample the limiter lets through, in 16-bit sample units:
    // 1 dB under full scale.
    static constexpr float kCeiling = 29204.0f;

    explicit PeakLimiter(int sampleRate);

    // How many frames after the block Limit wants to see.
    std::size_t LookAheadFrames() const { return m_window - 1; }

    // mix holds interleaved stereo frames: the heard frames of the block,
    // then the LookAheadFrames() frames that come after them (fewer count as
    // silence). Scales the heard frames so that none passes kCeiling. Called
    // with the blocks in the order they are heard, from one thread at a time.
    void Limit(std::span<float> mix, std::size_t heard);

private:
    bool StaysUnderTheCeiling(std::span<const float> mix) const;

    // The look-ahead and the glide down, in frames.
    std::size_t m_window;
    // The part of the way back to full gain made at each frame.
    double m_releasePerFrame;
    // The gain each frame allows on its own (its peak's, released slowly),
    // at the last heard frame and at the frames heard before it that the
    // window still reaches, oldest first.
    double m_released = 1.0;
    std::vector<float> m_recent;
    // Room for the gains of one block, kept between blocks.
    std::vector<float> m_allowed;
    std::vector<float> m_lowest;
};

}  // namespace platform
