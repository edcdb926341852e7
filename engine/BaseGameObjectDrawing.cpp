// Drawing a base object and hit-testing it.
#include <string>

#include "engine/BaseGameObject.h"

// FIXME: copy the current frames with the colour key, then draw the visible children.
void BaseGameObject::Refresh(GdiHandle, std::int16_t, std::int16_t) {}

// FIXME: blit the current frames, clipped to the field, then draw the visible children.
void BaseGameObject::RefreshDirectX(const std::shared_ptr<platform::DirectDrawSurface7>&, std::int16_t,
                                    std::int16_t)
{
}

// FIXME: box, frame and pixel tests.
bool BaseGameObject::AreWeOnTheObject(std::int16_t, std::int16_t) { return false; }

// FIXME: run the state script with the action word, then pass the point to the visible children.
void BaseGameObject::UpdateGameObject(std::int16_t, std::int16_t, const std::string&) {}

// FIXME: the region and action under the point, or "nothing".
std::string BaseGameObject::PeekCurrentState(std::int16_t, std::int16_t, const std::string&) { return "nothing"; }

// FIXME: the named frame as a bitmap object.
std::shared_ptr<BitmapObject> BaseGameObject::GetFrameAsObject(const std::string&) { return nullptr; }

// FIXME: the region under the point, remembered in m_strCurrentRegion.
std::string BaseGameObject::FindCurrentRegion(std::int16_t, std::int16_t) { return ""; }

// FIXME: start < value < start + length.
bool BaseGameObject::IsWithinSpan(std::int16_t, std::int16_t, std::int16_t) { return false; }
