/*
 * Passes ordinary points to the engine's AreWeOnTheObject and handles y = -1 with its own box
 * test, widened to 32 bits.
 */
#include "subgames/common/PointTest.h"

#include "engine/globals/GlobalVariables.h"

namespace {

bool HasPicture(GameObject& object)
{
    return GlobalVariables::g_bUseDirectX ? object.GetDirectDrawingSurface() != nullptr
                                          : object.GetPictureHandle() != 0;
}

bool IsWithin(std::int32_t value, std::int32_t start, std::int32_t length)
{
    // Both ends are included: with xpos 100 and width 50, x from 100 to 150 passes, which is 51
    // values.
    return start <= value && value <= start + length;
}

}  // namespace

bool IsPointOnObject(GameObject& object, std::int16_t x, std::int16_t y)
{
    if (y != -1)
        return object.AreWeOnTheObject(x, y);
    return HasPicture(object) && IsWithin(x, object.Getxpos(), object.Getwidth()) &&
           IsWithin(y, object.Getypos(), object.Getheight());
}
