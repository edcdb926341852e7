// Drawing a base object: its current frames, then its visible children.
//
// Drawing and hit tests add positions up differently, and both on purpose
// (engine/model/FramePlace.h says how).
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/model/AnimationFrame.h"
#include "engine/model/BaseGameObject.h"
#include "engine/model/BitmapObject.h"
#include "engine/model/FramePlace.h"
#include "engine/globals/Field.h"
#include "engine/globals/GlobalVariables.h"
#include "engine/globals/Numbers.h"
#include "engine/model/Region.h"
#include "engine/globals/Text.h"
#include "platform/graphics/DirectDraw.h"
#include "platform/graphics/Gdi.h"

namespace {

using frameplace::FramePlace;
using frameplace::PlaceOf;
using frameplace::Sum;

bool NamesAPicture(const std::string& pictureName) { return !pictureName.empty() && !Text::IsNothing(pictureName); }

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
    ClippedBlit blit{
        {left, top, Sum(left, frame.width), Sum(top, frame.height)},
        {frame.textureX, frame.textureY, Sum(frame.textureX, frame.width), Sum(frame.textureY, frame.height)}};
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

void BaseGameObject::RefreshDirectX(const std::shared_ptr<platform::DirectDrawSurface7>& surface, std::int16_t offsetX,
                                    std::int16_t offsetY)
{
    if (!m_bVisible)
        return;
    // Drawing runs no script and opens no box, so nothing drops an object or
    // changes a list of children while a frame is drawn: the walk holds no
    // reference of its own and copies no list (a crowded screen is drawn
    // every frame that anything moves).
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
            if (result == platform::DDResult::SurfaceLost) {
                CreateSurfaceFromPicture(true);
                continue;
            }
            if (result != platform::DDResult::InvalidRect || !m_ptrDirectDrawingSurface)
                continue;
            // The picture is only looked at: its writable pixels would count
            // as a change, and the next frame would be drawn again.
            const platform::Surface& picture = std::as_const(*m_ptrDirectDrawingSurface).Pixels();
            if (ReachesPast(blit.source, picture))
                ReportFramePastPicture(*frame, picture.Width(), picture.Height());
        }
    }
    for (const GameObjectPtr& child : std::as_const(*m_cChildren))
        if (child->GetVisible())
            child->RefreshDirectX(surface, m_nXPos, m_nYPos);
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
