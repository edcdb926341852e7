// The game logic layer's message handler: the last station of every message
// that climbs the object tree. The rules are tried in their order; the first
// that matches decides.
#include <memory>

#include "engine/globals/FileUtilities.h"
#include "engine/logic/GameLogicLayer.h"
#include "engine/model/GlobalTables.h"
#include "engine/globals/GlobalVariables.h"
#include "engine/model/MessageCalls.h"
#include "engine/model/MessageNesting.h"
#include "engine/globals/Numbers.h"
#include "engine/globals/PathUtilities.h"
#include "engine/sound/SoundState.h"
#include "engine/globals/Text.h"
#include "platform/Trace.h"

using namespace GlobalVariables;

namespace {

const std::string& WordAt(const std::vector<std::string>& words, std::size_t index)
{
    static const std::string none;
    return index < words.size() ? words[index] : none;
}

}  // namespace

// How a rule recognises its message: by the first word, or anywhere in the
// whole message (so "toobj_x_resettools" is a tool reset, not a toobj).
enum class MatchOn { FirstWord, WholeMessage };

struct GameLogicLayer::MessageRule {
    MatchOn match;
    const char* keyword;
    void (GameLogicLayer::*act)(const Words&, const std::string&, const GameObjectPtr&);
    // The answer in verify mode, where the rule is not carried out; none for
    // the rules that verify mode carries out as play does, leaving the
    // answer as it was (the return from a sub-game, the mouse messages).
    bool (GameLogicLayer::*answer)(const Words&);
};

const std::vector<GameLogicLayer::MessageRule>& GameLogicLayer::MessageRules()
{
    using L = GameLogicLayer;
    static const std::vector<MessageRule> rules = {
        {MatchOn::FirstWord, "cursor", &L::ChangeCursor, &L::CursorExists},
        {MatchOn::FirstWord, "tool", &L::HandleToolMessage, &L::AlwaysValid},
        {MatchOn::FirstWord, "toscreen", &L::SendToScreen, &L::ScreenExists},
        {MatchOn::WholeMessage, "subgamedone", &L::ReturnFromSubgame, nullptr},
        {MatchOn::FirstWord, "subgame", &L::HandleSubgame, &L::ScreenExists},
        {MatchOn::WholeMessage, "resetalltools", &L::ResetAllTools, &L::AlwaysValid},
        {MatchOn::WholeMessage, "resettools", &L::ResetTools, &L::AlwaysValid},
        {MatchOn::WholeMessage, "screenprevious", &L::GoToPreviousScreen, &L::AlwaysValid},
        {MatchOn::FirstWord, "cs", &L::ChangeScreenTo, &L::ScreenExists},
        {MatchOn::FirstWord, "removeobj", &L::RemoveCurrentTool, &L::AlwaysValid},
        {MatchOn::FirstWord, "toobj", &L::PassToCurrentScreen, &L::AlwaysValid},
        {MatchOn::FirstWord, "mouseclick", &L::MouseClickMessage, nullptr},
        {MatchOn::FirstWord, "mousemove", &L::MouseMoveMessage, nullptr},
        {MatchOn::FirstWord, "hideobj", &L::HideObjectMessage, &L::AlwaysValid},
        {MatchOn::FirstWord, "playmusic", &L::PlayMusicMessage, &L::AlwaysValid},
        {MatchOn::FirstWord, "stopmusic", &L::StopMusicMessage, &L::AlwaysValid},
        {MatchOn::FirstWord, "resetgame", &L::ResetGame, &L::AlwaysValid},
        {MatchOn::FirstWord, "exitondemand", &L::ShowExitDialog, &L::AlwaysValid},
        {MatchOn::FirstWord, "endexitondemand", &L::HideExitDialog, &L::AlwaysValid},
        {MatchOn::FirstWord, "exitgame", &L::ExitGame, &L::AlwaysValid},
    };
    return rules;
}

void GameLogicLayer::HandleMessage(const std::string& message, const GameObjectPtr& child, bool verifyMode,
                                   bool& isValid)
{
    const MessageNesting nesting("the game logic layer", message);
    if (!nesting.Allowed()) {
        if (verifyMode)
            isValid = false;
        return;
    }
    platform::TraceMessage(message);
    const Words words = SplitWords(message, "_");
    const std::string& firstWord = WordAt(words, 0);
    for (const MessageRule& rule : MessageRules()) {
        const bool matches = rule.match == MatchOn::FirstWord ? Text::EqualsNoCase(firstWord, rule.keyword)
                                                              : Text::ContainsNoCase(message, rule.keyword);
        if (!matches)
            continue;
        if (verifyMode && rule.answer)
            isValid = (this->*rule.answer)(words);
        else
            (this->*rule.act)(words, message, child);
        return;
    }
    if (verifyMode)
        isValid = false;  // no rule knows the message: it is dropped
}

void GameLogicLayer::Handle(const std::string& message)
{
    MessageCalls::Send(*this, message, nullptr, VerifyMode::Off);
}

void GameLogicLayer::Send(const GameObjectPtr& target, const std::string& message)
{
    // Held for the call: the message may change the layer's screens.
    if (const GameObjectPtr screen = target)
        MessageCalls::Send(*screen, message, nullptr, VerifyMode::Off);
}

// A message the data sends where it cannot be carried out is an authoring
// mistake like a misspelt name: told once per message, as the reports of the
// objects are, and the event log keeps only the self-check's warnings.
void GameLogicLayer::ReportDropped(const std::string& message, const std::string& file, const std::string& problem)
{
    if (m_cReportedMessages.insert(Text::Fold(message)).second)
        platform::Report(file, problem + "; the message \"" + message + "\" is dropped");
}

void GameLogicLayer::ReportNoSuchScreen(const std::string& message, const std::string& name)
{
    ReportDropped(message, g_strAppPath + kScreenListFile, "lists no screen \"" + name + "\"");
}

void GameLogicLayer::ReportNoPreviousScreen(const std::string& message, const GameObjectPtr& child)
{
    const std::string sender = child ? "\"" + child->GetObjectName() + "\"" : std::string("the game");
    ReportDropped(message, "the game logic layer", sender + " asks to go back with no screen to go back to");
}

bool GameLogicLayer::CursorExists(const Words& words) { return DoesGlobalObjectExist(WordAt(words, 1) + "cursor"); }

bool GameLogicLayer::ScreenExists(const Words& words)
{
    return m_ptrScreenKeeper && m_ptrScreenKeeper->DoesScreenExist(WordAt(words, 1));
}

bool GameLogicLayer::AlwaysValid(const Words&) { return true; }

void GameLogicLayer::ChangeCursor(const Words& words, const std::string&, const GameObjectPtr&)
{
    const std::string& cursorWord = WordAt(words, 1);
    m_strPreviousCursor = m_strCurrentCursor;
    m_strCurrentCursor = cursorWord;
    if (const GameObjectPtr old = std::exchange(m_ptrCursorObject, nullptr)) {
        old->TurnOff();
        if (m_ptrCursorsScreen)
            m_ptrCursorsScreen->RemoveChild(old->GetObjectName());
    }
    // A cursor word without an object of its name leaves no cursor to draw,
    // and the change still counts. The new cursor is drawn where the pointer
    // is: left where it was last drawn, a tool taken from the bar by a child
    // who holds the mouse still would show in a corner, away from the hand.
    m_ptrCursorObject = GetGlobalObject(cursorWord + "cursor");
    if (m_ptrCursorObject) {
        if (m_ptrCursorsScreen)
            m_ptrCursorsScreen->AddChildObject(m_ptrCursorObject);
        m_ptrCursorObject->TurnOn();
        PlaceCursorAtPointer();
    }
    ShowSystemPointerUnlessCursorDrawn();
    m_bCursorChanged = true;
}

void GameLogicLayer::HandleToolMessage(const Words& words, const std::string&, const GameObjectPtr&)
{
    if (words.size() > 3)
        return;
    const std::string& answer = WordAt(words, 1);
    if (Text::EqualsNoCase(answer, "yes")) {
        const std::string& tool = WordAt(words, 2);
        Send(m_ptrCurrentScreen, "toobj_" + tool + "_runscript_toolwon");
        if (!m_HelpFlags.m_bHelpToolItemShown && !Text::EqualsNoCase(tool, "medicalbook")) {
            Send(m_ptrCurrentScreen, "toobj_doctor_runstate_helptoolitem");
            m_HelpFlags.m_bHelpToolItemShown = true;
        }
    } else if (Text::EqualsNoCase(answer, "alreadyhavetool")) {
        Send(m_ptrCurrentScreen, "toobj_doctor_runstate_alreadyhaveone");
    } else if (Text::EqualsNoCase(answer, "toomany")) {
        Send(m_ptrCurrentScreen, "toobj_doctor_runstate_toomany");
    } else {
        // A script asks for the tool; the tool bar answers with one of the
        // three messages above.
        Send(m_ptrToolsScreen, "Addchild?_" + answer);
    }
}

void GameLogicLayer::SendToScreen(const Words& words, const std::string& message, const GameObjectPtr&)
{
    const std::string& name = WordAt(words, 1);
    const std::string rest = JoinWords(words, 2, "_");
    if (Text::EqualsNoCase(name, "tools"))
        return Send(m_ptrToolsScreen, rest);
    if (Text::EqualsNoCase(name, "cursors"))
        return Send(m_ptrCursorsScreen, rest);
    if (Text::EqualsNoCase(name, "currentscreen"))
        return Send(m_ptrCurrentScreen, rest);
    const GameObjectPtr screen = m_ptrScreenKeeper ? m_ptrScreenKeeper->GetScreen(name) : nullptr;
    if (!screen) {
        ReportNoSuchScreen(message, name);
        return;
    }
    Send(screen, rest);
    // The change lives on in the screen's memento.
    m_ptrScreenKeeper->SaveScreen(screen);
}

void GameLogicLayer::ReturnFromSubgame(const Words&, const std::string& message, const GameObjectPtr& child)
{
    if (!m_ptrPreviousScreen) {
        ReportNoPreviousScreen(message, child);
        return;
    }
    Handle("cs_" + m_ptrPreviousScreen->GetObjectName());
    // The cursor word from before the last change (entering the sub-game
    // set "hand") comes back.
    Handle("cursor_" + m_strPreviousCursor);
}

void GameLogicLayer::HandleSubgame(const Words& words, const std::string&, const GameObjectPtr&)
{
    const std::string& second = WordAt(words, 1);
    const bool lost = Text::EqualsNoCase(second, "lost");
    if (lost || Text::EqualsNoCase(second, "won")) {
        if (g_bPersonalize)
            Handle("toscreen_cursors_showobj_personcursor");
        Handle("subgamedone");
        // The current screen is now the one the sub-game was started from.
        Send(m_ptrCurrentScreen, lost ? "totype_patient_useraction_gamelost" : "totype_patient_useraction_gamewon");
        m_bCursorChanged = false;
        return;
    }
    if (g_bPersonalize)
        Handle("toscreen_cursors_hideobj_personcursor");
    Handle("cs_" + second);
}

void GameLogicLayer::ResetAllTools(const Words&, const std::string&, const GameObjectPtr&)
{
    Send(m_ptrToolsScreen, "removeallchildren");
    Handle("cursor_hand");
}

void GameLogicLayer::ResetTools(const Words&, const std::string&, const GameObjectPtr&)
{
    Send(m_ptrToolsScreen, "removechildren");
    Handle("cursor_hand");
}

void GameLogicLayer::GoToPreviousScreen(const Words&, const std::string& message, const GameObjectPtr& child)
{
    // With no screen to go back to (right after the start, or twice in a
    // row), the current screen stays on.
    if (!m_ptrPreviousScreen) {
        ReportNoPreviousScreen(message, child);
        return;
    }
    if (const GameObjectPtr leaving = m_ptrCurrentScreen) {
        leaving->TurnOff();
        if (m_ptrScreenKeeper) {
            m_ptrScreenKeeper->SaveScreen(leaving);
            m_ptrScreenKeeper->FreeToReleaseScreen(leaving);
        }
    }
    if (m_ptrScreenKeeper)
        m_ptrScreenKeeper->LoadScreen(m_ptrPreviousScreen);
    m_ptrCurrentScreen = std::exchange(m_ptrPreviousScreen, nullptr);
    m_ptrCurrentScreen->TurnOn();
    ScreenBecameCurrent();
}

void GameLogicLayer::ChangeScreenTo(const Words& words, const std::string& message, const GameObjectPtr&)
{
    const std::string& name = WordAt(words, 1);
    // Checked before the current screen is turned off, so that a name the
    // screen list does not hold leaves the game where it is.
    if (!m_ptrScreenKeeper || !m_ptrScreenKeeper->DoesScreenExist(name)) {
        ReportNoSuchScreen(message, name);
        return;
    }
    ChangeScreen(name);
}

void GameLogicLayer::ChangeScreen(const std::string& screenName)
{
    if (const GameObjectPtr leaving = m_ptrCurrentScreen) {
        leaving->TurnOff();
        m_ptrScreenKeeper->SaveScreen(leaving);
    }
    // The screen left before the current one may now leave the cache.
    m_ptrScreenKeeper->FreeToReleaseScreen(m_ptrPreviousScreen);
    m_ptrPreviousScreen = m_ptrCurrentScreen;
    m_ptrCurrentScreen = m_ptrScreenKeeper->GetScreen(screenName);
    if (const GameObjectPtr entered = m_ptrCurrentScreen) {
        entered->TurnOn();
        ScreenBecameCurrent();
    }

    if (Text::ContainsNoCase(screenName, "room") || Text::ContainsNoCase(screenName, "hall")) {
        m_strToolsState = "on";
        if (m_ptrToolsScreen)
            m_ptrToolsScreen->TurnOn();
    } else {
        m_strToolsState = "off";
        Handle("cursor_hand");
    }
    GiveFirstVisitHints(screenName);
}

void GameLogicLayer::GiveFirstVisitHints(const std::string& name)
{
    auto contains = [&name](const char* word) { return Text::ContainsNoCase(name, word); };
    HelpFlags& flags = m_HelpFlags;
    if (!flags.m_bHelpMedicalBookShown && Text::EqualsNoCase(name, "floor1hall1")) {
        Send(m_ptrCurrentScreen, "toobj_doctor_runstate_helpmedicalbook");
        flags.m_bHelpMedicalBookShown = true;
    }
    if (!flags.m_bHelpPatientRoomShown && !contains("empty") && !contains("hall") && !contains("elevator") &&
        !contains("screen")) {
        Send(m_ptrCurrentScreen, "toobj_doctor_runstate_helppatientroom");
        flags.m_bHelpPatientRoomShown = true;
    }
    if (!flags.m_bHelpToolRoomShown && contains("empty") && !contains("general")) {
        Send(m_ptrCurrentScreen, "toobj_doctor_runstate_helptoolroom");
        flags.m_bHelpToolRoomShown = true;
    }
    if (!flags.m_bHelpElevatorShown && Text::EqualsNoCase(name, "elevator")) {
        Send(m_ptrCurrentScreen, "toobj_doctor_runstate_helpelevator");
        flags.m_bHelpElevatorShown = true;
    }
}

void GameLogicLayer::RemoveCurrentTool(const Words& words, const std::string&, const GameObjectPtr&)
{
    if (!Text::ContainsNoCase(WordAt(words, 1), "currenttool"))
        return;
    if (m_ptrToolsScreen)
        m_ptrToolsScreen->RemoveChild(m_strCurrentCursor + "tool");
    m_strPreviousCursor.clear();
    m_strCurrentCursor = "hand";
    Handle("cursor_hand");
}

void GameLogicLayer::PassToCurrentScreen(const Words&, const std::string& message, const GameObjectPtr&)
{
    Send(m_ptrCurrentScreen, message);
}

void GameLogicLayer::MouseClickMessage(const Words& words, const std::string&, const GameObjectPtr&)
{
    MapMouseClick(Numbers::ParseInt16(WordAt(words, 1)), Numbers::ParseInt16(WordAt(words, 2)), 0);
}

void GameLogicLayer::MouseMoveMessage(const Words& words, const std::string&, const GameObjectPtr&)
{
    MapMouseCoords(Numbers::ParseInt16(WordAt(words, 1)), Numbers::ParseInt16(WordAt(words, 2)), 0);
}

void GameLogicLayer::HideObjectMessage(const Words&, const std::string& message, const GameObjectPtr& child)
{
    // The current screen's own hideobj is not sent back to it.
    if (child && m_ptrCurrentScreen && !Text::EqualsNoCase(child->GetObjectName(), m_ptrCurrentScreen->GetObjectName()))
        Send(m_ptrCurrentScreen, message);
}

void GameLogicLayer::PlayMusicMessage(const Words&, const std::string&, const GameObjectPtr&) { PlaySound(); }

void GameLogicLayer::StopMusicMessage(const Words&, const std::string&, const GameObjectPtr&)
{
    if (m_ptrMusic)
        m_ptrMusic->StopSound();
}

void GameLogicLayer::ResetGame(const Words&, const std::string&, const GameObjectPtr&)
{
    DeleteFileIfExists(g_strAppPath + "\\" + kSavedGameFile);
    m_bGameReset = true;
}

void GameLogicLayer::ShowExitDialog(const Words&, const std::string&, const GameObjectPtr&)
{
    m_bExitDialogShown = true;
    Send(m_ptrCursorsScreen, std::string("showtype_") + kExitDialogType);
}

void GameLogicLayer::HideExitDialog(const Words&, const std::string&, const GameObjectPtr&)
{
    m_bExitDialogShown = false;
}

void GameLogicLayer::ExitGame(const Words&, const std::string&, const GameObjectPtr&)
{
    if (m_ptrMusic)
        m_ptrMusic->StopSound();
    // Shutdown drops the layer while this call still runs in it.
    const std::shared_ptr<GameLogicLayer> keepAlive = weak_from_this().lock();
    m_endGame();
}
