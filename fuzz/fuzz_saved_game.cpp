// The saved game: the input is laid down as userdata.txt and read by a
// screen keeper; what it keeps is saved and read by a second keeper, which
// must hold the same records, every one but those of the screens the saved
// game never holds.

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/model/GameObjectMemento.h"
#include "engine/logic/ScreenKeeper.h"
#include "engine/globals/Text.h"
#include "fuzz/FuzzSupport.h"

namespace {

// The screens whose records SaveGame leaves out.
bool IsNeverSaved(const GameObjectMemento& memento)
{
    constexpr std::array<std::string_view, 4> words = {"tutorial", "cursors", "square", "shooter"};
    for (std::string_view word : words)
        if (Text::ContainsNoCase(memento.m_strObjectName, word))
            return true;
    return false;
}

bool SameRecord(const GameObjectMemento& a, const GameObjectMemento& b)
{
    if (a.m_strObjectName != b.m_strObjectName || a.m_strCurrentState != b.m_strCurrentState ||
        a.m_nCurrentX != b.m_nCurrentX || a.m_nCurrentY != b.m_nCurrentY || a.m_bIsVisible != b.m_bIsVisible ||
        a.m_ptrMementoChildren.Count() != b.m_ptrMementoChildren.Count())
        return false;
    for (std::size_t i = 0; i < a.m_ptrMementoChildren.Count(); ++i)
        if (!SameRecord(*a.m_ptrMementoChildren.At(i), *b.m_ptrMementoChildren.At(i)))
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::QuietEngine engine;
    static const fuzz::ScratchFolder folder("saved-game");
    engine.Reset();
    engine.ForgetDialogs();
    GlobalVariables::g_strAppPath = folder.Path();
    folder.Write(kSavedGameFile, fuzz::AsText(data, size));

    // No builder: the keeper holds records only, as at the start of a game.
    ScreenKeeper first{ScreenKeeper::ScreenBuilder{}};
    first.LoadGame(kSavedGameFile);
    fuzz::Check(first.SaveGame(kSavedGameFile), "the saved game could not be written");
    ScreenKeeper second{ScreenKeeper::ScreenBuilder{}};
    second.LoadGame(kSavedGameFile);

    const auto& kept = second.Mementos();
    std::size_t at = 0;
    for (const std::shared_ptr<GameObjectMemento>& memento : first.Mementos()) {
        if (IsNeverSaved(*memento))
            continue;
        fuzz::Check(at < kept.Count(), "a record is lost when the saved game is written and read again");
        fuzz::Check(SameRecord(*memento, *kept.At(at)), "a record reads back different from the saved game");
        ++at;
    }
    fuzz::Check(at == kept.Count(), "the saved game read again holds a record that was not saved");
    return 0;
}
