// FIXME: stand-in until the object factory lands; it makes no object, so a
// screen keeper without a builder of its own builds no screen.
#include "engine/ObjectFactory.h"

namespace GlobalVariables {

GameObjectPtr CreateGameObject(const std::string&, GdiHandle, const std::shared_ptr<ParentObject>&)
{
    return nullptr;
}

}  // namespace GlobalVariables
