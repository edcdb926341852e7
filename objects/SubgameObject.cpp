// A sub-game screen's own message rules, tried in order before the inner
// object's; each keyword is found anywhere in the message, in any case.
#include "objects/SubgameObject.h"

#include <array>
#include <string_view>

#include "engine/globals/PathUtilities.h"
#include "engine/globals/Text.h"

namespace {

// The words of the play areas' end-of-game messages ("subgamedone",
// "subgame_won", "subgame_lost"), and of any other message that holds them.
constexpr std::array<std::string_view, 3> kEndOfGameWords = {"done", "won", "lost"};

bool IsEndOfGameMessage(std::string_view message)
{
    for (std::string_view word : kEndOfGameWords) {
        if (Text::ContainsNoCase(message, word))
            return true;
    }
    return false;
}

// The game logic layer sends a "toobj" message back down to the current
// screen. Were a sub-game screen to pass such a message up because it holds
// "done", "won" or "lost" (say "toobj_wonbutton_runscript_go"), it would come
// straight back and climb again without end; it is meant for a child, so the
// inner object delivers it.
bool IsAddressedToChild(std::string_view message)
{
    auto words = GlobalVariables::SplitWords(message, "_");
    return !words.empty() && Text::EqualsNoCase(words.front(), "toobj");
}

}  // namespace

// The screen switches state like every object; only its answer differs.
std::string SubgameObject::ProcessState(const std::string& state)
{
    m_ptrBaseObject->ProcessState(state);
    return "";
}

void SubgameObject::HandleMessage(const std::string& message, const GameObjectPtr& child, bool verifyMode,
                                  bool& isValid)
{
    // Handed down as in play whatever the mode: NotifyChild carries no
    // verify flag, and the menus' own children of type "scoring" take it.
    if (Text::ContainsNoCase(message, "scorevalue")) {
        m_ptrBaseObject->NotifyChild(message, "menu");
        return;
    }
    if (IsEndOfGameMessage(message) && !IsAddressedToChild(message)) {
        m_ptrBaseObject->NotifyParent(message, verifyMode, isValid);
        return;
    }
    m_ptrBaseObject->HandleMessage(message, child, verifyMode, isValid);
}
