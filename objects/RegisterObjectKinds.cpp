#include "objects/RegisterObjectKinds.h"

#include <memory>

#include "engine/model/ObjectFactory.h"
#include "objects/BodyViewObject.h"
#include "objects/ButtonObject.h"
#include "objects/MenuObject.h"
#include "objects/PatientObject.h"
#include "objects/PointSystemObject.h"
#include "objects/ScreenObject.h"
#include "objects/SubgameObject.h"
#include "objects/ToolObject.h"

namespace {

template <class Kind>
GameObjectPtr Make()
{
    return std::make_shared<Kind>();
}

struct KindOfTypeWord {
    const char* typeWord;
    GameObjectPtr (*create)();
};

// The type words of the description files and the kind each makes; the play
// areas' are registered from subgames/ (RegisterPlayAreaKinds).
constexpr KindOfTypeWord kKinds[] = {
    // clang-format off
    {"hall", Make<ScreenObject>},
    {"overlay", Make<ScreenObject>},
    {"dialog", Make<ButtonObject>},
    {"button", Make<ButtonObject>},
    {"key", Make<ButtonObject>},
    {"subgame", Make<SubgameObject>},
    {"doctor", Make<PatientObject>},
    {"patient", Make<PatientObject>},
    {"menu", Make<MenuObject>},
    {"tool", Make<ToolObject>},
    {"bodyview", Make<BodyViewObject>},
    {"pointsystem", Make<PointSystemObject>},
    // clang-format on
};

}  // namespace

void RegisterObjectKinds()
{
    for (const KindOfTypeWord& kind : kKinds)
        GlobalVariables::RegisterObjectKind(kind.typeWord, kind.create);
}
