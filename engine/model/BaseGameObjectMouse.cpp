// The mouse on a base object: the hit tests (AreWeOnTheObject, the region
// under the point) and UpdateGameObject, which turns a mouse action into the
// action word of the current state's script and passes the point on to the
// visible children. Where frames lie is worked out as drawing does
// (engine/model/FramePlace.h).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/globals/GlobalVariables.h"
#include "engine/globals/Numbers.h"
#include "engine/globals/Text.h"
#include "engine/model/AnimationFrame.h"
#include "engine/model/BaseGameObject.h"
#include "engine/model/FramePlace.h"
#include "engine/model/Region.h"
#include "platform/graphics/Gdi.h"

namespace {

using frameplace::FramePlace;
using frameplace::PlaceOf;
using frameplace::Sum;

// In DirectDraw mode the object keeps no picture device context: the read
// gives no colour, which never equals the key, so every pixel counts.
bool IsOpaquePicturePixel(GdiHandle picture, std::int32_t x, std::int32_t y)
{
    if (GlobalVariables::g_bUseDirectX)
        return true;
    return platform::GetPixel(picture, x, y) != static_cast<platform::ColorRef>(GlobalVariables::g_nTransparentColor);
}

}  // namespace

bool BaseGameObject::AreWeOnTheObject(std::int16_t X, std::int16_t Y)
{
    const bool hasPicture =
        GlobalVariables::g_bUseDirectX ? m_ptrDirectDrawingSurface != nullptr : m_hPictureHandle != 0;
    if (!hasPicture)
        return false;
    if (Y == -1) {
        const std::int32_t dx = X - m_nXPos;
        return 0 <= dx && dx < m_nWidth;
    }
    const std::int32_t dx = X - m_nXPos;
    const std::int32_t dy = Y - m_nYPos;
    // The box holds its right and bottom edges.
    if (dx < 0 || dy < 0 || dx > m_nWidth || dy > m_nHeight)
        return false;
    for (const std::shared_ptr<AnimationFrame>& frame : m_cCurrentFrameSet) {
        if (!frame)
            continue;
        const FramePlace place = PlaceOf(*frame, m_nXPos, m_nYPos);
        // A frame's own edges do not count.
        const bool underPoint = place.x < X && X < std::int64_t{place.x} + frame->width && place.y < Y &&
                                Y < std::int64_t{place.y} + frame->height;
        if (underPoint && IsOpaquePicturePixel(m_hPictureHandle, Sum(frame->textureX, std::int64_t{X} - place.x),
                                               Sum(frame->textureY, std::int64_t{Y} - place.y)))
            return true;
    }
    return false;
}

std::string BaseGameObject::FindCurrentRegion(std::int16_t X, std::int16_t Y)
{
    if (m_cFrameRegions.IsEmpty()) {
        m_strCurrentRegion.clear();
        return "";
    }
    // The last opaque frame under the point, edges included, names the list.
    std::shared_ptr<AnimationFrame> hitFrame;
    std::int32_t localX = 0;
    std::int32_t localY = 0;
    for (const std::shared_ptr<AnimationFrame>& frame : m_cCurrentFrameSet) {
        if (!frame)
            continue;
        const FramePlace place = PlaceOf(*frame, m_nXPos, m_nYPos);
        const bool underPoint = place.x <= X && X <= std::int64_t{place.x} + frame->width && place.y <= Y &&
                                Y <= std::int64_t{place.y} + frame->height;
        if (!underPoint)
            continue;
        const std::int32_t x = Sum(X, -std::int64_t{place.x});
        const std::int32_t y = Sum(Y, -std::int64_t{place.y});
        if (IsOpaquePicturePixel(m_hPictureHandle, Sum(frame->textureX, x), Sum(frame->textureY, y))) {
            hitFrame = frame;
            localX = x;
            localY = y;
        }
    }
    if (!hitFrame || Text::IsNothing(hitFrame->RegionName)) {
        m_strCurrentRegion.clear();
        return "";
    }
    const std::shared_ptr<RegionList>* regions = m_cFrameRegions.Find(hitFrame->RegionName);
    if (!regions || !*regions || (*regions)->empty()) {
        m_strCurrentRegion.clear();
        return "";
    }
    // The last region holding the point wins; none keeps the name there was.
    std::string answer;
    for (const std::shared_ptr<Region>& region : **regions) {
        if (region && region->Contains(localX, localY)) {
            m_strCurrentRegion = region->GetName();
            answer = region->GetName();
        }
    }
    return answer;
}

void BaseGameObject::UpdateGameObject(std::int16_t X, std::int16_t Y, const std::string& action)
{
    auto keepAlive = KeepAlive();
    std::string actionWord;
    if (X == -1 && Y == -1 && m_bVisible)
        actionWord = action;
    else if (m_bVisible && AreWeOnTheObject(X, Y))
        actionWord = FindCurrentRegion(X, Y) + action;
    else
        actionWord = action + "not";
    RunCurrentStateScript(actionWord);
    // The script may have hidden children or changed the tree: look now.
    for (const GameObjectPtr& child : m_cChildren->Snapshot()) {
        if (!child->GetVisible())
            continue;
        child->UpdateGameObject(Numbers::SaturateToInt16(std::int64_t{X} - m_nXPos),
                                Numbers::SaturateToInt16(std::int64_t{Y} - m_nYPos), action);
    }
}

std::string BaseGameObject::PeekCurrentState(std::int16_t X, std::int16_t Y, const std::string& action)
{
    if (!AreWeOnTheObject(X, Y))
        return "nothing";
    return FindCurrentRegion(X, Y) + action;
}

bool BaseGameObject::IsWithinSpan(std::int16_t start, std::int16_t length, std::int16_t value)
{
    return start < value && value < start + length;
}
