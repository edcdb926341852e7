// The factory makes each play area from its type word, in any case.
#include "subgames/RegisterPlayAreaKinds.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/model/ObjectFactory.h"
#include "subgames/bricks/PlayAreaObject_Bkr.h"
#include "subgames/clickgame/PlayAreaObject_Bob.h"
#include "subgames/puzzle/PlayAreaObject_Square.h"
#include "subgames/shooter/PlayAreaObject_Shtr.h"
#include "tests/subgames/StandInGame.h"

namespace {

class PlayAreaKinds : public subgametest::SubgameTest {};

template <class Area>
bool Is(const GameObjectPtr& object)
{
    // True only when the factory's object has the class Area, as the cast answers null otherwise.
    return std::dynamic_pointer_cast<Area>(object) != nullptr;
}

TEST_F(PlayAreaKinds, EachTypeWordMakesItsPlayArea)
{
    struct Case {
        const char* typeWord;
        std::function<bool(const GameObjectPtr&)> made;
    };
    // The type words come in lower, mixed and upper case; each must still make its class, and
    // GetObjectType keeps the word as it was written.
    for (const Case& c :
         {Case{"playareashooter", Is<PlayAreaObject_Shtr>}, Case{"PlayAreaSquare", Is<PlayAreaObject_Square>},
          Case{"PLAYAREABLINKER", Is<PlayAreaObject_Bkr>}, Case{"playareabobbler", Is<PlayAreaObject_Bob>}}) {
        SCOPED_TRACE(c.typeWord);
        // The description's first line is the type word, and its seventh points at the area data
        // file that the fixture writes.
        WriteLines("Info/area/desc.txt",
                   {c.typeWord, "playarea", "0", "0", "800", "600", "<CurrentDirectory>\\data.txt", "nothing", ""});
        const GameObjectPtr area =
            GlobalVariables::CreateGameObject(folder.Path() + "\\Info\\area\\desc.txt", 0, screen);
        EXPECT_TRUE(c.made(area));
        EXPECT_EQ(area->GetObjectType(), c.typeWord);
    }
    EXPECT_TRUE(Boxes().empty());
}

}  // namespace
