#pragma once
// One named animation of an object: frame sets of frame names advanced
// together at each tick, a loop flag, a timer interval and an optional spline
// from the animation's directive file.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/AnimationFrame.h"
#include "engine/model/SplineState.h"

// One frame set: frame names in order (a name may repeat).
using FrameSet = std::vector<std::string>;

class AnimationState {
public:
    // The largest number of frame names in any frame set.
    std::int16_t GetNumFrames() const;
    // Appends a set at position 0, not done, with the current loop flag. The
    // set is kept itself, not copied. An empty set is not added: it has no
    // frame to show and could not be advanced.
    void AddFrameSet(std::shared_ptr<FrameSet> frameset);
    bool GetLoopState() const { return m_bLoopState; }
    // "loop" (any case) sets the flag; every other word clears it.
    void SetLoopState(const std::string& val);
    // Every set is done and so is the spline, if any. An animation without a
    // frame set is done at once.
    bool IsLoopDone() const;
    // Every set back to its first frame; the spline is not rewound.
    void Reset();
    // Advances every set by one frame unless the animation is done.
    void UpdateAnimationPos();
    // Every frame name of every set, in order, repeats kept.
    void EnumerateAllFrames(std::vector<std::string>& frameList) const;
    // For each set, the name at its current position.
    std::vector<std::string> GetCurrAnimationPos() const;
    std::int16_t GetInterval() const { return m_nInterval; }
    void LetInterval(std::int16_t val) { m_nInterval = val; }
    void LetName(const std::string& key) { m_strName = key; }
    const std::string& GetName() const { return m_strName; }
    // Reads the directive file (a path below the program folder); "nothing"
    // and "unused" name none. A "spline" section gives the animation a spline.
    void LoadFileDirective(const std::string& fileName);
    // Writes the next spline point into the first frame shown.
    void PostProcess(FrameList& frames);

    bool HasSpline() const { return m_bHasSpline; }
    const std::shared_ptr<SplineState>& GetSpline() const { return m_ptrSpline; }
    std::size_t FrameSetCount() const { return m_cFrameSets.size(); }

private:
    struct FrameSetProgress {
        std::shared_ptr<FrameSet> names;
        // Wide enough for any set: a frames line may list more than 32767 names.
        std::size_t position = 0;
        bool loops = false;
        bool done = false;
    };

    std::string m_strName;
    std::int16_t m_nInterval = 0;
    bool m_bLoopState = false;
    std::vector<FrameSetProgress> m_cFrameSets;
    std::shared_ptr<SplineState> m_ptrSpline;
    bool m_bHasSpline = false;
};
