// Drawing a base object, hit-testing it and turning mouse actions into the
// action words of its state script.
//
// Drawing and hit tests add positions up differently, and both on purpose:
// an object draws its frames at the offset it is given plus the frame
// position and gives each child its own position as the child's offset,
// while a hit test gives each child the point minus the object's position,
// so every ancestor's position is taken off. The two agree for children and
// grandchildren of a screen at 0, 0.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/AnimationFrame.h"
#include "engine/BaseGameObject.h"
#include "engine/BitmapObject.h"
#include "engine/Field.h"
#include "engine/GlobalVariables.h"
#include "engine/Numbers.h"
#include "engine/Region.h"
#include "engine/Text.h"
#include "platform/DirectDraw.h"
#include "platform/Gdi.h"

namespace {

// Positions, sizes and texture corners come from data files and may lie
// anywhere in the 32-bit range: their sums are taken wide and saturate.
std::int32_t Sum(std::int64_t a, std::int64_t b)
{
    return Numbers::SaturateToInt32(a + b);
}

bool NamesAPicture(const std::string& pictureName)
{
    return !pictureName.empty() && !Text::IsNothing(pictureName);
}

// In DirectDraw mode the object keeps no picture device context: the read
// gives no colour, which never equals the key, so every pixel counts.
bool IsOpaquePicturePixel(GdiHandle picture, std::int32_t x, std::int32_t y)
{
    if (GlobalVariables::g_bUseDirectX)
        return true;
    return platform::GetPixel(picture, x, y) != static_cast<platform::ColorRef>(GlobalVariables::g_nTransparentColor);
}

struct FramePlace {
    std::int32_t x;
    std::int32_t y;
};

FramePlace PlaceOf(const AnimationFrame& frame, std::int16_t xpos, std::int16_t ypos)
{
    return {BaseGameObject::GetFramePosition(xpos, frame.ScreenX), BaseGameObject::GetFramePosition(ypos, frame.ScreenY)};
}

// The destination and source of one frame's blit, cut to the field side by side.
struct ClippedBlit {
    platform::DDRect destination;
    platform::DDRect source;
};

// Whether a source rectangle that is not empty reaches past the picture.
bool ReachesPast(const platform::DDRect& source, const platform::Surface& picture)
{
    if (source.right <= source.left || source.bottom <= source.top)
        return false;
    return source.left < 0 || source.top < 0 || source.right > picture.Width() || source.bottom > picture.Height();
}

ClippedBlit ClipToField(std::int32_t left, std::int32_t top, const AnimationFrame& frame)
{
    ClippedBlit blit{{left, top, Sum(left, frame.width), Sum(top, frame.height)},
                     {frame.textureX, frame.textureY, Sum(frame.textureX, frame.width),
                      Sum(frame.textureY, frame.height)}};
    platform::DDRect& to = blit.destination;
    platform::DDRect& from = blit.source;
    if (to.left < 0) {
        from.left = Sum(from.left, -std::int64_t{to.left});
        to.left = 0;
    }
    if (to.right > kFieldWidth) {
        from.right = Sum(from.right, std::int64_t{kFieldWidth} - to.right);
        to.right = kFieldWidth;
    }
    if (to.top < 0) {
        from.top = Sum(from.top, -std::int64_t{to.top});
        to.top = 0;
    }
    if (to.bottom > kFieldHeight) {
        from.bottom = Sum(from.bottom, std::int64_t{kFieldHeight} - to.bottom);
        to.bottom = kFieldHeight;
    }
    return blit;
}

}  // namespace

void BaseGameObject::Refresh(GdiHandle surface, std::int16_t offsetX, std::int16_t offsetY)
{
    if (!m_bVisible)
        return;
    auto keepAlive = KeepAlive();
    // An object whose picture failed to load draws nothing of its own.
    if (NamesAPicture(m_strPictureName) && m_hPictureHandle != 0) {
        const auto key = static_cast<platform::ColorRef>(GlobalVariables::g_nTransparentColor);
        for (const std::shared_ptr<AnimationFrame>& frame : m_cCurrentFrameSet) {
            if (!frame)
                continue;
            const FramePlace place = PlaceOf(*frame, m_nXPos, m_nYPos);
            platform::TransparentBlt(surface, Sum(offsetX, place.x), Sum(offsetY, place.y), frame->width, frame->height,
                                     m_hPictureHandle, frame->textureX, frame->textureY, frame->width, frame->height,
                                     key);
        }
    }
    for (const GameObjectPtr& child : m_cChildren->Snapshot())
        if (child->GetVisible())
            child->Refresh(surface, m_nXPos, m_nYPos);
}

void BaseGameObject::RefreshDirectX(const std::shared_ptr<platform::DirectDrawSurface7>& surface,
                                    std::int16_t offsetX, std::int16_t offsetY)
{
    if (!m_bVisible)
        return;
    auto keepAlive = KeepAlive();
    if (surface && NamesAPicture(m_strPictureName) && m_ptrDirectDrawingSurface) {
        for (const std::shared_ptr<AnimationFrame>& frame : m_cCurrentFrameSet) {
            if (!frame)
                continue;
            const FramePlace place = PlaceOf(*frame, m_nXPos, m_nYPos);
            const ClippedBlit blit = ClipToField(Sum(offsetX, place.x), Sum(offsetY, place.y), *frame);
            // Blt refuses a frame wholly outside the field, which is all it
            // needs, and one whose part of the picture reaches past the
            // picture, which is told; only a lost picture is acted on.
            const platform::DDResult result = surface->Blt(blit.destination, m_ptrDirectDrawingSurface, blit.source,
                                                           platform::DDBLT_KEYSRC | platform::DDBLT_WAIT);
            if (result == platform::DDResult::SurfaceLost)
                CreateSurfaceFromPicture(true);
            else if (result == platform::DDResult::InvalidRect &&
                     ReachesPast(blit.source, m_ptrDirectDrawingSurface->Pixels()))
                ReportFramePastPicture(*frame, m_ptrDirectDrawingSurface->Pixels().Width(),
                                       m_ptrDirectDrawingSurface->Pixels().Height());
        }
    }
    for (const GameObjectPtr& child : m_cChildren->Snapshot())
        if (child->GetVisible())
            child->RefreshDirectX(surface, m_nXPos, m_nYPos);
}

bool BaseGameObject::AreWeOnTheObject(std::int16_t X, std::int16_t Y)
{
    const bool hasPicture = GlobalVariables::g_bUseDirectX ? m_ptrDirectDrawingSurface != nullptr : m_hPictureHandle != 0;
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

std::shared_ptr<BitmapObject> BaseGameObject::GetFrameAsObject(const std::string& framename)
{
    std::shared_ptr<AnimationFrame> found;
    for (const std::shared_ptr<AnimationFrame>& frame : m_cAnimationFrames)
        if (frame && Text::EqualsNoCase(frame->Name, framename))
            found = frame;
    if (!found)
        return nullptr;
    auto bitmap = std::make_shared<BitmapObject>();
    bitmap->GenerateBitmap(m_hPictureHandle, Numbers::SaturateToInt16(found->width),
                           Numbers::SaturateToInt16(found->height), Numbers::SaturateToInt16(found->textureX),
                           Numbers::SaturateToInt16(found->textureY));
    return bitmap;
}

bool BaseGameObject::IsWithinSpan(std::int16_t start, std::int16_t length, std::int16_t value)
{
    return start < value && value < start + length;
}
