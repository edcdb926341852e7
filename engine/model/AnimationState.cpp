// An animation's frame sets, their advance and end, and its directive file.
#include "engine/model/AnimationState.h"

#include <algorithm>

#include "engine/globals/FileUtilities.h"
#include "engine/globals/GlobalVariables.h"
#include "engine/globals/Numbers.h"
#include "engine/globals/Text.h"
#include "platform/files/Files.h"
#include "platform/Trace.h"
#include "platform/graphics/DrawnRevision.h"

// This is the length of the longest frame set: sets of 3 and 5 frames give 5, saturated to int16.
std::int16_t AnimationState::GetNumFrames() const
{
    std::size_t most = 0;
    for (const FrameSetProgress& set : m_cFrameSets)
        most = std::max(most, set.names->size());
    return Numbers::SaturateToInt16(static_cast<std::int64_t>(most));
}

void AnimationState::AddFrameSet(std::shared_ptr<FrameSet> frameset)
{
    // Null and empty sets are dropped, so each kept set has a name at position 0.
    // UpdateAnimationPos's modulo and GetCurrAnimationPos's index both rely on this.
    if (!frameset || frameset->empty())
        return;
    // Each set takes the loop state in force when it is added; a later SetLoopState does not
    // change sets already added.
    m_cFrameSets.push_back(FrameSetProgress{std::move(frameset), 0, m_bLoopState, false});
}

// Only "loop", in any case, loops; any other word plays once.
void AnimationState::SetLoopState(const std::string& val) { m_bLoopState = Text::EqualsNoCase(val, "loop"); }

bool AnimationState::IsLoopDone() const
{
    // With no frame set there is nothing to show; the animation is over.
    if (m_cFrameSets.empty())
        return true;
    // A looping set is never marked done, so one looping set keeps the animation from ever ending.
    bool framesDone =
        std::all_of(m_cFrameSets.begin(), m_cFrameSets.end(), [](const FrameSetProgress& set) { return set.done; });
    if (!framesDone)
        return false;
    return !m_bHasSpline || m_ptrSpline->IsSplineDone();
}

// The spline is left as it is.
void AnimationState::Reset()
{
    for (FrameSetProgress& set : m_cFrameSets) {
        set.position = 0;
        set.done = false;
    }
}

// Example: a three-frame set that does not loop goes 0, 1, 2, then wraps to 0 and is marked done,
// so its first frame shows again.
void AnimationState::UpdateAnimationPos()
{
    if (IsLoopDone())
        return;
    for (FrameSetProgress& set : m_cFrameSets) {
        set.position = (set.position + 1) % set.names->size();
        if (!set.loops && set.position == 0)
            set.done = true;
    }
}

// The list is appended to, not cleared, and names may repeat.
void AnimationState::EnumerateAllFrames(std::vector<std::string>& frameList) const
{
    for (const FrameSetProgress& set : m_cFrameSets)
        frameList.insert(frameList.end(), set.names->begin(), set.names->end());
}

std::vector<std::string> AnimationState::GetCurrAnimationPos() const
{
    std::vector<std::string> names;
    names.reserve(m_cFrameSets.size());
    for (const FrameSetProgress& set : m_cFrameSets)
        names.push_back((*set.names)[set.position]);
    return names;
}

void AnimationState::LoadFileDirective(const std::string& fileName)
{
    if (Text::IsNothing(fileName) || Text::EqualsNoCase(fileName, "unused"))
        return;
    // A backslash is put between the application path and the file name.
    std::string path = GlobalVariables::g_strAppPath + "\\" + fileName;
    // A missing file shows its box and reads as empty: the animation then
    // runs without a spline.
    std::unique_ptr<platform::TextStream> info =
        GlobalVariables::OpenTextStream(path, GlobalVariables::OpenMode::ForReading, GlobalVariables::Create::No);
    while (!info->AtEndOfStream()) {
        // Each "spline" line, in any case, starts a section that ProcessDirective reads from the
        // same stream.
        if (!Text::EqualsNoCase(info->ReadLine(), "spline"))
            continue;
        // A later section replaces an earlier one, also when it is refused.
        auto spline = std::make_shared<SplineState>();
        std::string problem = spline->ProcessDirective(*info);
        if (problem.empty()) {
            m_ptrSpline = std::move(spline);
            m_bHasSpline = true;
        } else {
            m_ptrSpline.reset();
            m_bHasSpline = false;
            platform::ReportMistake(path, problem);
        }
    }
    info->Close();
}

void AnimationState::PostProcess(FrameList& frames)
{
    // Frames are shared records, so the moved position is seen by every holder of the first frame.
    if (!m_bHasSpline || frames.empty() || !frames.front())
        return;
    const CoordObject& point = m_ptrSpline->GetNextCoords();
    // The spline point is rounded to int32 and replaces the first frame's screen position.
    frames.front()->ScreenX = Numbers::RoundToInt32(point.X);
    frames.front()->ScreenY = Numbers::RoundToInt32(point.Y);
    platform::DrawnStateChanged();
}
