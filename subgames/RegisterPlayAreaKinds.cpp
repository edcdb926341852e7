/*
 * A table pairs each play area kind with a maker of a fresh shared object of that class;
 * registration walks the table and files each maker under its kind's type word.
 */
#include "subgames/RegisterPlayAreaKinds.h"

#include <memory>

#include "engine/model/ObjectFactory.h"
#include "subgames/bricks/PlayAreaObject_Bkr.h"
#include "subgames/clickgame/PlayAreaObject_Bob.h"
#include "subgames/puzzle/PlayAreaObject_Square.h"
#include "subgames/shooter/PlayAreaObject_Shtr.h"

namespace {

// Each instantiation is a plain function, so the table can hold it as a pointer.
template <class Area>
GameObjectPtr Make()
{
    return std::make_shared<Area>();
}

struct AreaOfKind {
    PlayAreaKind kind;
    GameObjectPtr (*create)();
};

constexpr AreaOfKind kAreas[] = {
    {PlayAreaKind::Shooter, Make<PlayAreaObject_Shtr>},
    {PlayAreaKind::Square, Make<PlayAreaObject_Square>},
    {PlayAreaKind::Blinker, Make<PlayAreaObject_Bkr>},
    {PlayAreaKind::Bobbler, Make<PlayAreaObject_Bob>},
};

}  // namespace

void RegisterPlayAreaKinds()
{
    for (const AreaOfKind& area : kAreas)
        GlobalVariables::RegisterObjectKind(KindInfo(area.kind).typeWord, area.create);
}
