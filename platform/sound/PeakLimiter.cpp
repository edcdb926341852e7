#include "platform/sound/PeakLimiter.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr int kChannels = 2;
// Long enough for the glide down to be heard as a turn of the volume rather
// than a click, short enough to catch the first wave of a bounce.
constexpr double kLookAheadSeconds = 0.002;
// How fast the gain comes back once the mix is quiet again: slow enough that
// a low note's waves are not turned down and up one by one.
constexpr double kReleaseSeconds = 0.1;
// Closer to full gain than this is full gain: the way back would never end.
constexpr double kFullGainWithin = 1e-4;

float PeakOf(std::span<const float> mix, std::size_t frame)
{
    const std::size_t at = frame * kChannels;
    if (at + 1 >= mix.size())
        return 0.0f;
    return std::max(std::fabs(mix[at]), std::fabs(mix[at + 1]));
}

}  // namespace

PeakLimiter::PeakLimiter(int sampleRate)
    : m_window(static_cast<std::size_t>(std::max(1L, std::lround(sampleRate * kLookAheadSeconds)))),
      m_releasePerFrame(1.0 - std::exp(-1.0 / (std::max(sampleRate, 1) * kReleaseSeconds))),
      m_recent(m_window - 1, 1.0f)
{
}

bool PeakLimiter::StaysUnderTheCeiling(std::span<const float> mix) const
{
    if (m_released < 1.0 || std::any_of(m_recent.begin(), m_recent.end(), [](float g) { return g < 1.0f; }))
        return false;
    return std::all_of(mix.begin(), mix.end(), [](float s) { return std::fabs(s) <= kCeiling; });
}

void PeakLimiter::Limit(std::span<float> mix, std::size_t heard)
{
    if (heard == 0 || StaysUnderTheCeiling(mix))
        return;
    const std::size_t before = m_window - 1;
    const std::size_t seen = heard + LookAheadFrames();

    // What each frame allows on its own: the gain that brings its peak to
    // the ceiling, or what the frames before it allow, on its way back up.
    m_allowed.assign(before + seen, 1.0f);
    std::copy(m_recent.begin(), m_recent.end(), m_allowed.begin());
    // In double: in float the last steps of the way back would round away.
    double released = m_released;
    double releasedAtLastHeard = m_released;
    for (std::size_t frame = 0; frame < seen; ++frame) {
        released += (1.0 - released) * m_releasePerFrame;
        if (released > 1.0 - kFullGainWithin)
            released = 1.0;
        const float peak = PeakOf(mix, frame);
        if (peak > kCeiling)
            released = std::min(released, double{kCeiling} / peak);
        m_allowed[before + frame] = static_cast<float>(released);
        if (frame + 1 == heard)
            releasedAtLastHeard = released;
    }

    // The least that a window of frames allows, ending at each frame...
    m_lowest.resize(heard + before);
    for (std::size_t k = 0; k < m_lowest.size(); ++k)
        m_lowest[k] = *std::min_element(m_allowed.begin() + static_cast<std::ptrdiff_t>(k),
                                        m_allowed.begin() + static_cast<std::ptrdiff_t>(k + m_window));
    // ...and the gain of a frame the mean of those over the window that
    // starts at it. Every one of those windows holds the frame, so the gain
    // never passes what the frame allows, and it glides down to a loud frame
    // over the window before it.
    double sum = 0.0;
    for (std::size_t k = 0; k < m_window; ++k)
        sum += m_lowest[k];
    for (std::size_t frame = 0; frame < heard; ++frame) {
        const auto gain = static_cast<float>(sum / static_cast<double>(m_window));
        mix[frame * kChannels] *= gain;
        mix[frame * kChannels + 1] *= gain;
        if (frame + m_window < m_lowest.size())
            sum += m_lowest[frame + m_window] - m_lowest[frame];
    }

    m_released = releasedAtLastHeard;
    std::copy(m_allowed.begin() + static_cast<std::ptrdiff_t>(heard),
              m_allowed.begin() + static_cast<std::ptrdiff_t>(heard + before), m_recent.begin());
}

}  // namespace platform
