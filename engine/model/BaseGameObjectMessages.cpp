// Messages, script statements and the starting of scripts of a base object.
//
// A message is words joined by "_"; its first word picks one row of the
// message table, its second names the target and the rest is handed on. A
// script statement is words joined by " "; its first word is the verb and its
// second the argument, after the macros are put in. Every base object that
// sends or hands a message on names itself (not its kind) as the sender.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/model/BaseGameObject.h"
#include "engine/model/GlobalTables.h"
#include "engine/globals/GlobalVariables.h"
#include "engine/model/MessageCalls.h"
#include "engine/model/MessageNesting.h"
#include "engine/globals/Module1.h"
#include "engine/globals/Numbers.h"
#include "engine/model/ObjState.h"
#include "engine/globals/PathUtilities.h"
#include "engine/scripts/ScriptState.h"
#include "engine/scripts/ScriptVariable.h"
#include "engine/diagnostics/TestingObject.h"
#include "engine/globals/Text.h"

namespace {

using Words = std::vector<std::string>;

// Null-safe; names are compared without case.
bool IsNamed(const GameObjectPtr& object, std::string_view name)
{
    return object && Text::EqualsNoCase(object->GetObjectName(), name);
}

bool IsOfType(const GameObjectPtr& object, std::string_view type)
{
    return object && Text::EqualsNoCase(object->GetObjectType(), type);
}

// Each warning starts with a space because Warn puts the object name in front of it and the
// message text after it.
constexpr const char* kTypeNotFound = " Warning: Did not Find the type requested by the message ";
constexpr const char* kObjectNotFound = " Warning: Did not Find the object requested by the message ";

}  // namespace

// Gathers the message table, its handlers and the script verbs as static members of a nested type,
// so they can use the base object's private members.
struct BaseGameObject::MessageHandling {
    // How a row's keyword is matched against the first word.
    enum class Match { Contains, Is };
    // What a row needs beyond the first word; a message that lacks it is
    // dropped (in verify mode it answers False).
    enum class Needs { Nothing, Target, TargetAndRest };

    // Holds references to the caller's text and words, valid only while HandleMessage runs.
    // Target() reads words[1]; each caller has already checked that it exists, through Needs or
    // its own size check.
    struct Message {
        const std::string& text;
        const Words& words;
        const std::string& Target() const { return words[1]; }
    };
    using RowHandler = void (*)(BaseGameObject& self, const Message& message, bool verifyMode, bool& isValid);

    struct Row {
        std::string_view keyword;
        Match match;
        Needs needs;
        RowHandler handle;
    };

    // The base object's message table, tried in order; the first match decides.
    static const Row kRows[];

    static const Row* FindRow(std::string_view firstWord);

    // Target needs at least two words and TargetAndRest three: "toobj_door" has two, so a toobj
    // row drops it.
    static bool HasWhatItNeeds(const Row& row, const Words& words)
    {
        switch (row.needs) {
        case Needs::Nothing:
            return true;
        case Needs::Target:
            return words.size() >= 2;
        case Needs::TargetAndRest:
            return words.size() >= 3;
        }
        // Reached only for a value outside the enum.
        return false;
    }

    // Nothing is logged without an event log; with one, the entry goes to "General" with the value
    // 10.
    static void Warn(BaseGameObject& self, const char* warning, const Message& message)
    {
        if (GlobalVariables::g_ptrEventLog)
            GlobalVariables::g_ptrEventLog->LogEvent(self.m_strObjectName + warning + message.text, 10, "General");
    }

    static GameObjectPtr Sender(BaseGameObject& self) { return self.KeepAlive(); }

    // Sets Visible of every child the test picks; answers whether any was picked.
    template <class Picks>
    static bool SetChildrenVisible(BaseGameObject& self, Picks picks, bool visible, bool verifyMode)
    {
        bool found = false;
        // The walk covers a vector taken from the children before any change, so LetVisible cannot
        // disturb it.
        for (const GameObjectPtr& child : self.m_cChildren->Snapshot()) {
            if (!picks(child))
                continue;
            found = true;
            if (!verifyMode)
                child->LetVisible(visible);
        }
        return found;
    }

    // Hands the rest to every child the test picks; answers whether any was picked.
    template <class Picks>
    static bool HandRestToChildren(BaseGameObject& self, Picks picks, const Message& message, bool verifyMode,
                                   bool& isValid)
    {
        // The rest is every word from the third on, joined by "_": "totype_door_hideobj_knob"
        // hands "hideobj_knob" to each child of type "door".
        const std::string rest = GlobalVariables::JoinWords(message.words, 2, "_");
        const GameObjectPtr sender = Sender(self);
        bool found = false;
        for (const GameObjectPtr& child : self.m_cChildren->Snapshot()) {
            if (!picks(child))
                continue;
            found = true;
            // Every picked child writes to the same isValid.
            child->HandleMessage(rest, sender, verifyMode, isValid);
        }
        return found;
    }

    // The lambda keeps a reference to the message, so it must not outlive the handler call.
    static auto Named(const Message& message)
    {
        return [&message](const GameObjectPtr& child) { return IsNamed(child, message.Target()); };
    }
    static auto OfType(const Message& message)
    {
        return [&message](const GameObjectPtr& child) { return IsOfType(child, message.Target()); };
    }

    // --- The rows ---

    static void ShowObj(BaseGameObject& self, const Message& message, bool verifyMode, bool& isValid)
    {
        // Outside verify mode a missing child is ignored.
        if (!SetChildrenVisible(self, Named(message), true, verifyMode) && verifyMode)
            isValid = false;
    }

    static void RunScript(BaseGameObject& self, const Message& message, bool verifyMode, bool& isValid)
    {
        if (verifyMode)
            isValid = self.VerifyScriptState(message.Target());
        else
            self.RunScript(message.Target());
    }

    static void UserAction(BaseGameObject& self, const Message& message, bool verifyMode, bool& isValid)
    {
        // The row needs nothing, so the target's presence is checked here; UpdateGameObject gets
        // -1 for both of its first two arguments.
        if (verifyMode)
            isValid = message.words.size() >= 2;
        else if (message.words.size() >= 2)
            self.UpdateGameObject(-1, -1, message.Target());
    }

    static void HideType(BaseGameObject& self, const Message& message, bool verifyMode, bool& isValid)
    {
        // The message always goes on to the parent as well; a warning is logged only when no child
        // matched and the parent's answer left isValid False.
        const bool found = SetChildrenVisible(self, OfType(message), false, verifyMode);
        self.NotifyParent(message.text, verifyMode, isValid);
        if (verifyMode && !found && !isValid)
            Warn(self, kTypeNotFound, message);
    }

    static void HideObj(BaseGameObject& self, const Message& message, bool verifyMode, bool& isValid)
    {
        // isValid is set to False before the parent is asked, so the parent can still answer True.
        const bool found = SetChildrenVisible(self, Named(message), false, verifyMode);
        if (verifyMode && !found) {
            isValid = false;
            Warn(self, kObjectNotFound, message);
        }
        self.NotifyParent(message.text, verifyMode, isValid);
    }

    static void AddGlobalObj(BaseGameObject& self, const Message& message, bool verifyMode, bool& isValid)
    {
        // A global object is added to the outer object only when both the global and the outer
        // exist.
        if (verifyMode) {
            isValid = GlobalVariables::DoesGlobalObjectExist(message.Target());
            return;
        }
        if (!GlobalVariables::DoesGlobalObjectExist(message.Target()))
            return;
        const GameObjectPtr global = GlobalVariables::GetGlobalObject(message.Target());
        if (const GameObjectPtr outer = self.Outer(); global && outer)
            outer->AddChildObject(global);
    }

    static void ShowType(BaseGameObject& self, const Message& message, bool verifyMode, bool& isValid)
    {
        if (!SetChildrenVisible(self, OfType(message), true, verifyMode) && verifyMode) {
            isValid = false;
            Warn(self, kObjectNotFound, message);
        }
    }

    static void ToType(BaseGameObject& self, const Message& message, bool verifyMode, bool& isValid)
    {
        // Nothing climbs to the parent; the warning is logged only in verify mode.
        if (!HandRestToChildren(self, OfType(message), message, verifyMode, isValid) && verifyMode)
            Warn(self, kTypeNotFound, message);
    }

    // "toobj" never climbs: a rest for a name no child bears goes to the
    // global doctor when that is the name, and is lost otherwise.
    static void ToObj(BaseGameObject& self, const Message& message, bool verifyMode, bool& isValid)
    {
        if (HandRestToChildren(self, Named(message), message, verifyMode, isValid))
            return;
        if (!Text::EqualsNoCase(message.Target(), "doctor"))
            return;
        if (GameObjectPtr doctor = GlobalVariables::GetGlobalObject("doctor"))
            doctor->HandleMessage(GlobalVariables::JoinWords(message.words, 2, "_"), Sender(self), verifyMode, isValid);
    }

    // The whole text goes to the parent unchanged.
    static void PassUp(BaseGameObject& self, const Message& message, bool verifyMode, bool& isValid)
    {
        self.NotifyParent(message.text, verifyMode, isValid);
    }

    static void RunState(BaseGameObject& self, const Message& message, bool verifyMode, bool& isValid)
    {
        if (verifyMode)
            isValid = self.VerifyObjectState(message.Target());
        else
            self.RunState(message.Target());
    }

    // The state is verified against this base's states, but outside verify mode ProcessState runs
    // on the outer object.
    static void ChangeState(BaseGameObject& self, const Message& message, bool verifyMode, bool& isValid)
    {
        if (verifyMode)
            isValid = self.VerifyObjectState(message.Target());
        else if (const GameObjectPtr outer = self.Outer())
            outer->ProcessState(message.Target());
    }

    // A name no child bears is handed up whole to the parent; in verify mode a name that is
    // present answers True.
    static void RemoveObj(BaseGameObject& self, const Message& message, bool verifyMode, bool& isValid)
    {
        const Words& words = message.words;
        auto named = [&words](const GameObjectPtr& child) { return IsNamed(child, words[1]); };
        const std::vector<GameObjectPtr> children = self.m_cChildren->Snapshot();
        if (std::none_of(children.begin(), children.end(), named)) {
            self.NotifyParent(message.text, verifyMode, isValid);
            return;
        }
        if (verifyMode) {
            isValid = true;
            return;
        }
        // One child at a time: turning a child off may change the collection.
        for (std::size_t left = self.m_cChildren->Count(); left > 0; --left) {
            const std::vector<GameObjectPtr> now = self.m_cChildren->Snapshot();
            if (std::none_of(now.begin(), now.end(), named))
                break;
            self.RemoveChild(words[1]);
        }
    }

    // --- Scripts ---

    // Runs every script of that name, with the kind as the script's object.
    static void RunScripts(BaseGameObject& self, const std::string& scriptName, std::string_view actionValue)
    {
        if (Text::IsNothing(scriptName))
            return;
        auto keepAlive = self.KeepAlive();
        // Scripts run with the outer object as their object.
        const GameObjectPtr scriptObject = self.Outer();
        const ScriptVariables variables = MakeActionVariables(actionValue);
        // A script may release this object, which empties the table: the
        // scripts of that name are taken before the first runs. There is
        // mostly one.
        std::shared_ptr<ScriptState> first;
        std::vector<std::shared_ptr<ScriptState>> more;
        for (const std::shared_ptr<ScriptState>& script : std::as_const(self.m_cScriptStates)) {
            if (!script || !Text::EqualsNoCase(script->GetName(), scriptName))
                continue;
            if (first)
                more.push_back(script);
            else
                first = script;
        }
        // No script of that name is reported once through ReportMissingName.
        if (!first) {
            self.ReportMissingName(NameKind::Script, scriptName);
            return;
        }
        // The scripts run in table order, the first before the rest.
        first->Execute(variables, scriptObject);
        for (const std::shared_ptr<ScriptState>& script : more)
            script->Execute(variables, scriptObject);
    }

    // --- Script statements ---

    using VerbHandler = void (*)(BaseGameObject& self, const std::string& argument, bool verifyMode, bool& isValid);
    struct Verb {
        std::string_view word;
        VerbHandler handle;
    };
    static const Verb kVerbs[];

    // Goes through the outer object's NotifyParent, with the argument as the whole message.
    static void Mtp(BaseGameObject& self, const std::string& argument, bool verifyMode, bool& isValid)
    {
        if (const GameObjectPtr outer = self.Outer())
            outer->NotifyParent(argument, verifyMode, isValid);
    }

    static void Change(BaseGameObject& self, const std::string& argument, bool verifyMode, bool& isValid)
    {
        if (verifyMode)
            isValid = self.VerifyObjectState(argument);
        else if (const GameObjectPtr outer = self.Outer())
            outer->ProcessState(argument);
    }

    // In verify mode the sound state is checked, not played.
    static void RunSound(BaseGameObject& self, const std::string& argument, bool verifyMode, bool& isValid)
    {
        if (verifyMode)
            isValid = self.VerifySoundState(argument);
        else
            self.PlaySoundState(argument);
    }

    static void RunStateVerb(BaseGameObject& self, const std::string& argument, bool verifyMode, bool& isValid)
    {
        if (verifyMode)
            isValid = self.VerifyObjectState(argument);
        else
            self.RunState(argument);
    }

    static const Verb* FindVerb(std::string_view word);

    // The argument with each macro's first occurrence put in, in this order.
    static std::string ExpandMacros(BaseGameObject& self, std::string argument)
    {
        // Every macro starts so; most arguments (a state, a message) hold none.
        if (argument.find('<') == std::string::npos)
            return argument;
        if (Text::ContainsNoCase(argument, "<rootobjectname>"))
            argument = Module1::ReplaceFirst(argument, "<rootobjectname>", self.GetRootObjectName());
        else
            argument = Module1::ReplaceFirst(argument, "<objectname>", self.m_strObjectName);
        argument = Module1::ReplaceFirst(argument, "<objecttype>", self.m_strObjectType);
        argument = Module1::ReplaceFirst(argument, "<currentregion>", self.m_strCurrentRegion);
        if (Text::ContainsNoCase(argument, "<currentstate>"))
            argument = Module1::ReplaceFirst(argument, "<currentstate>", self.GetCurrentState());
        else if (Text::ContainsNoCase(argument, "<currentrootstate>"))
            argument = Module1::ReplaceFirst(argument, "<currentrootstate>", self.GetCurrentRootState());
        if (Text::ContainsNoCase(argument, "<incrementstate>"))
            argument =
                Module1::ReplaceFirst(argument, "<incrementstate>", self.IncrementStateName(self.GetCurrentState()));
        return argument;
    }
};

// Contains rows match anywhere in the first word, so "hideobjs" takes the hideobj row. Exact rows
// need the whole word, so "runstates" matches no row and is handed up whole. Processstate shares
// the ChangeState handler.
const BaseGameObject::MessageHandling::Row BaseGameObject::MessageHandling::kRows[] = {
    {"showobj", Match::Contains, Needs::Target, &ShowObj},
    {"runscript", Match::Contains, Needs::Target, &RunScript},
    {"useraction", Match::Is, Needs::Nothing, &UserAction},
    {"hidetype", Match::Contains, Needs::Target, &HideType},
    {"hideobj", Match::Contains, Needs::Target, &HideObj},
    {"addglobalobj", Match::Is, Needs::Target, &AddGlobalObj},
    {"showtype", Match::Contains, Needs::Target, &ShowType},
    {"totype", Match::Contains, Needs::TargetAndRest, &ToType},
    {"toobj", Match::Contains, Needs::TargetAndRest, &ToObj},
    {"toscreen", Match::Is, Needs::Nothing, &PassUp},
    {"runstate", Match::Is, Needs::Target, &RunState},
    {"changestate", Match::Is, Needs::Target, &ChangeState},
    {"processstate", Match::Is, Needs::Target, &ChangeState},
    {"cs", Match::Contains, Needs::Nothing, &PassUp},
    {"removeobj", Match::Contains, Needs::Target, &RemoveObj},
};

// Verbs are matched whole, case ignored.
const BaseGameObject::MessageHandling::Verb BaseGameObject::MessageHandling::kVerbs[] = {
    {"mtp", &Mtp},
    {"change", &Change},
    {"runsound", &RunSound},
    {"runstate", &RunStateVerb},
};

// Returns the first matching row in table order, or null.
const BaseGameObject::MessageHandling::Row* BaseGameObject::MessageHandling::FindRow(std::string_view firstWord)
{
    for (const Row& row : kRows) {
        const bool matches = row.match == Match::Is ? Text::EqualsNoCase(firstWord, row.keyword)
                                                    : Text::ContainsNoCase(firstWord, row.keyword);
        if (matches)
            return &row;
    }
    return nullptr;
}

const BaseGameObject::MessageHandling::Verb* BaseGameObject::MessageHandling::FindVerb(std::string_view word)
{
    for (const Verb& verb : kVerbs)
        if (Text::EqualsNoCase(word, verb.word))
            return &verb;
    return nullptr;
}

bool BaseGameObject::KnowsVerb(std::string_view word) { return MessageHandling::FindVerb(word) != nullptr; }

// Sends without verify mode, naming this base as the sender, to each child whose type matches
// without case.
void BaseGameObject::NotifyChild(const std::string& message, const std::string& className)
{
    const GameObjectPtr sender = KeepAlive();
    for (const GameObjectPtr& child : m_cChildren->Snapshot())
        if (IsOfType(child, className))
            MessageCalls::Send(*child, message, sender, VerifyMode::Off);
}

// The parent is held only weakly; once it is gone the message is dropped and isValid is left as it
// was.
void BaseGameObject::NotifyParent(const std::string& message, bool verifyMode, bool& isValid)
{
    const std::shared_ptr<ParentObject> parent = m_ptrParent.lock();
    if (!parent)
        return;
    const GameObjectPtr sender = KeepAlive();
    parent->HandleMessage(message, sender, verifyMode, isValid);
}

// The sender parameter is not used. A message that MessageNesting refuses is dropped, and in
// verify mode it answers False.
void BaseGameObject::HandleMessage(const std::string& message, const GameObjectPtr&, bool verifyMode, bool& isValid)
{
    const GlobalVariables::MessageNesting nesting(m_strObjectName, message);
    if (!nesting.Allowed()) {
        if (verifyMode)
            isValid = false;
        return;
    }
    // Held because a handler may run scripts or remove objects that release this object.
    auto keepAlive = KeepAlive();
    const Words words = GlobalVariables::SplitWords(message, "_");
    // An empty message has an empty first word, which matches no row, so it is handed up.
    const std::string firstWord = words.empty() ? std::string() : words.front();
    const MessageHandling::Row* row = MessageHandling::FindRow(firstWord);
    const MessageHandling::Message parts{message, words};
    if (!row) {
        MessageHandling::PassUp(*this, parts, verifyMode, isValid);
        return;
    }
    // A message without the words its row acts on cannot be carried out.
    if (!MessageHandling::HasWhatItNeeds(*row, words)) {
        if (verifyMode)
            isValid = false;
        return;
    }
    row->handle(*this, parts, verifyMode, isValid);
}

void BaseGameObject::Interpret(const std::string& statement, bool verifyMode, bool& isValid)
{
    auto keepAlive = KeepAlive();
    // "change open_door" has the verb "change" and the argument "open_door"; words after the
    // second are ignored.
    const Words words = GlobalVariables::SplitWords(statement, " ");
    const MessageHandling::Verb* verb = words.empty() ? nullptr : MessageHandling::FindVerb(words.front());
    // Every verb acts on its argument; a statement without one is dropped.
    if (!verb || words.size() < 2) {
        if (verifyMode)
            isValid = false;
        return;
    }
    // Macros are expanded only in the argument, and only after a verb is found.
    verb->handle(*this, MessageHandling::ExpandMacros(*this, words[1]), verifyMode, isValid);
}

void BaseGameObject::RunScript(const std::string& scriptName)
{
    // Scripts run by name get "nothing" as their action value.
    MessageHandling::RunScripts(*this, scriptName, "nothing");
}

void BaseGameObject::RunCurrentStateScript(const std::string& action)
{
    // Runs the scripts named by the current state's script state, given the action; without a
    // current state nothing runs.
    if (m_ptrCurrObjState)
        MessageHandling::RunScripts(*this, m_ptrCurrObjState->GetScriptState(), action);
}

// A name whose number after "better" is not a number, or has no next
// 16-bit number, is left as it is, so the object is asked for the state it is in.
std::string BaseGameObject::IncrementStateName(const std::string& stateName)
{
    // "default" gives "better1", "better4" gives "better5", and a name without "better" is
    // returned unchanged.
    if (Text::EqualsNoCase(stateName, "default"))
        return "better1";
    if (!Text::ContainsNoCase(stateName, "better"))
        return stateName;
    const std::optional<double> number = Numbers::Parse(Module1::RemoveFirst(stateName, "better"));
    // Numbers at or past these bounds would round outside int16, so those names are returned
    // unchanged.
    if (!number || *number >= 32767.5 || *number < -32768.5)
        return stateName;
    const std::int16_t current = Numbers::RoundToInt16(*number);
    // 32767 has no next int16, so "better32767" stays as it is.
    if (current == INT16_MAX)
        return stateName;
    return "better" + std::to_string(current + 1);
}

std::string BaseGameObject::GetCurrentRootState()
{
    // "-highlight" must go first: "open-highlight" gives "open", while removing "highlight" first
    // would leave "open-". "openhighlight" also gives "open".
    return Module1::RemoveFirst(Module1::RemoveFirst(GetCurrentState(), "-highlight"), "highlight");
}
