// Screens and the tool bar: their message rules, tool admission and layout.
#include "objects/ScreenObject.h"

#include <array>
#include <string_view>
#include <vector>

#include "engine/globals/Numbers.h"
#include "engine/globals/PathUtilities.h"
#include "engine/globals/Text.h"

namespace {

constexpr std::string_view kToolBarName = "tools";

// The tool bar's layout, relative to the bar.
constexpr int kToolRow = 500;
constexpr int kFirstToolX = 60;
constexpr int kToolSpacing = 85;
constexpr int kFirstScrollButtonX = 15;
constexpr int kLaterScrollButtonsX = 570;
constexpr int kScrollButtonSpacing = 50;
// Up to this many children every tool has a place and the bar does not scroll.
constexpr std::size_t kChildrenWithoutScrolling = 8;
// Tool places while the bar scrolls.
constexpr int kScrollingToolSlots = 6;
// The bar takes a tool while it holds fewer children than this, scroll
// buttons and kept tools included.
constexpr std::size_t kChildLimit = 12;

bool Contains(const std::string& message, std::string_view word) { return Text::ContainsNoCase(message, word); }

bool FirstWordIs(const std::string& message, std::string_view word)
{
    const std::vector<std::string> words = GlobalVariables::SplitWords(message, "_");
    return !words.empty() && Text::EqualsNoCase(words.front(), word);
}

bool IsToolChild(const GameObjectPtr& child) { return Text::EqualsNoCase(child->GetObjectType(), "tool"); }

bool IsToolMessageForParent(const std::string& message)
{
    return Contains(message, "tool") && !Contains(message, "removeobj") && !Contains(message, "runscript") &&
           !Contains(message, "toobj");
}

// A "toobj" message stays with the screen even when it names a sub-game:
// passed up, the logic layer would hand it straight back to the current
// screen without end.
bool IsSubgameMessageForParent(const std::string& message)
{
    return Contains(message, "subgame") && !FirstWordIs(message, "toobj");
}

struct RuleRow {
    ScreenObject::MessageRule rule;
    bool (*matches)(const std::string& message, bool isNamedToolBar);
};

constexpr std::array<RuleRow, 7> kMessageRules = {{
    {ScreenObject::MessageRule::AddGlobalObject,
     [](const std::string& m, bool) { return Contains(m, "addglobalobj"); }},
    {ScreenObject::MessageRule::IncreaseScroll,
     [](const std::string& m, bool) { return Text::EqualsNoCase(m, "inctoolcounter"); }},
    {ScreenObject::MessageRule::DecreaseScroll,
     [](const std::string& m, bool) { return Text::EqualsNoCase(m, "dectoolcounter"); }},
    {ScreenObject::MessageRule::PassToParent,
     [](const std::string& m, bool) { return IsToolMessageForParent(m) || IsSubgameMessageForParent(m); }},
    {ScreenObject::MessageRule::RemoveAllTools,
     [](const std::string& m, bool toolBar) { return toolBar && Contains(m, "removeallchildren"); }},
    {ScreenObject::MessageRule::RemoveTools,
     [](const std::string& m, bool toolBar) { return toolBar && Contains(m, "removechildren"); }},
    {ScreenObject::MessageRule::AnswerToolRequest,
     [](const std::string& m, bool toolBar) { return toolBar && Contains(m, "addchild?"); }},
}};

}  // namespace

ScreenObject::MessageRule ScreenObject::ChooseMessageRule(const std::string& message, const std::string& objectName)
{
    const bool isNamedToolBar = Text::EqualsNoCase(objectName, kToolBarName);
    for (const RuleRow& row : kMessageRules)
        if (row.matches(message, isNamedToolBar))
            return row.rule;
    return MessageRule::InnerObject;
}

std::optional<std::string> ScreenObject::AnswerToolRequest(const std::string& message,
                                                           const GameObjectCollection& children)
{
    const std::vector<std::string> words = GlobalVariables::SplitWords(message, "_");
    // The engine always names a tool; a request without one has no answer.
    if (words.size() < 2)
        return std::nullopt;
    const std::string& toolName = words[1];
    for (const GameObjectPtr& child : children)
        if (Text::EqualsNoCase(GlobalVariables::GetBaseItemName(child->GetObjectName()), toolName))
            return "tool_alreadyhavetool";
    if (children.Count() < kChildLimit)
        return "tool_yes_" + toolName;
    return "tool_toomany";
}

// --- Operations that add to the forwarding ---

void ScreenObject::LoadObject(const std::string& objType, const std::string& objName, const std::string& dataFileName,
                              std::int16_t depth, const std::shared_ptr<ParentObject>& Parent, std::int16_t& width,
                              std::int16_t& height, const std::string& Children, const GameObjectPtr& derivedObject,
                              const std::string& preferences, GdiHandle DrawingSurfaceNew)
{
    m_ptrBaseObject->LoadObject(objType, objName, dataFileName, depth, Parent, width, height, Children, derivedObject,
                                preferences, DrawingSurfaceNew);
    m_bIsToolBar = Text::EqualsNoCase(objName, kToolBarName);
}

void ScreenObject::AddChildObject(const GameObjectPtr& newObject)
{
    m_ptrBaseObject->AddChildObject(newObject);
    if (m_bIsToolBar)
        ArrangeTools();
}

void ScreenObject::TurnOn()
{
    m_ptrBaseObject->TurnOn();
    if (m_bIsToolBar)
        ArrangeTools();
}

void ScreenObject::RemoveChild(const std::string& Name)
{
    m_ptrBaseObject->RemoveChild(Name);
    if (m_bIsToolBar)
        ArrangeTools();
}

std::string ScreenObject::ProcessState(const std::string& state)
{
    m_ptrBaseObject->ProcessState(state);
    return "";
}

// The screen's own rules do not look at verifyMode: they act as in play and
// hand verifyMode and isValid on where they pass the message.
void ScreenObject::HandleMessage(const std::string& message, const GameObjectPtr& child, bool verifyMode, bool& isValid)
{
    switch (ChooseMessageRule(message, m_ptrBaseObject->GetObjectName())) {
    case MessageRule::AddGlobalObject:
        m_ptrBaseObject->HandleMessage(message, child, verifyMode, isValid);
        ScrollAfterAddingGlobalObject();
        return;
    case MessageRule::IncreaseScroll:
        IncreaseScroll();
        return;
    case MessageRule::DecreaseScroll:
        DecreaseScroll();
        return;
    case MessageRule::PassToParent:
        m_ptrBaseObject->NotifyParent(message, verifyMode, isValid);
        return;
    case MessageRule::RemoveAllTools:
        RemoveToolsExcept({"handtool"});
        return;
    case MessageRule::RemoveTools:
        RemoveToolsExcept({"handtool", "medicalbooktool"});
        return;
    case MessageRule::AnswerToolRequest:
        if (std::optional<std::string> answer = AnswerToolRequest(message, *m_ptrBaseObject->GetChildren()))
            m_ptrBaseObject->NotifyParent(*answer, verifyMode, isValid);
        return;
    case MessageRule::InnerObject:
        m_ptrBaseObject->HandleMessage(message, child, verifyMode, isValid);
        return;
    }
}

// --- Scrolling and layout ---

std::size_t ScreenObject::ChildCount() { return m_ptrBaseObject->GetChildren()->Count(); }

// A bar left with more than seven children scrolls so that the newest tool
// is in sight.
void ScreenObject::ScrollAfterAddingGlobalObject()
{
    const std::size_t count = ChildCount();
    if (!m_bIsToolBar || count < kChildrenWithoutScrolling)
        return;
    m_nToolScrollOffset = Numbers::SaturateToInt16(static_cast<std::int64_t>(count) -
                                                   static_cast<std::int64_t>(kChildrenWithoutScrolling));
    ArrangeTools();
}

// Scroll buttons count too: the offset stops growing once the children
// would no longer fill the six places.
void ScreenObject::IncreaseScroll()
{
    if (static_cast<std::int64_t>(ChildCount()) >= std::int64_t{m_nToolScrollOffset} + kScrollingToolSlots)
        m_nToolScrollOffset = Numbers::SaturateToInt16(std::int64_t{m_nToolScrollOffset} + 1);
    ArrangeTools();
}

void ScreenObject::DecreaseScroll()
{
    if (m_nToolScrollOffset > 0)
        --m_nToolScrollOffset;
    ArrangeTools();
}

void ScreenObject::RemoveToolsExcept(std::initializer_list<std::string_view> kept)
{
    std::vector<std::string> doomed;
    for (const GameObjectPtr& child : m_ptrBaseObject->GetChildren()->Snapshot()) {
        if (!IsToolChild(child))
            continue;
        const std::string name = child->GetObjectName();
        bool keep = false;
        for (std::string_view keptName : kept)
            keep = keep || Text::EqualsNoCase(name, keptName);
        if (!keep)
            doomed.push_back(name);
    }
    for (const std::string& name : doomed)
        RemoveChild(name);
}

void ScreenObject::ArrangeTools()
{
    const std::vector<GameObjectPtr> children = m_ptrBaseObject->GetChildren()->Snapshot();
    const bool scrolling = children.size() > kChildrenWithoutScrolling;
    const int slotCount = scrolling ? kScrollingToolSlots : static_cast<int>(children.size());
    int hiddenToSkip = scrolling ? m_nToolScrollOffset : 0;
    int slot = 0;
    int scrollButton = 0;
    auto place = [](const GameObjectPtr& child, int x) {
        child->Letxpos(Numbers::SaturateToInt16(x));
        child->Letypos(kToolRow);
        child->LetVisible(true);
    };
    for (const GameObjectPtr& child : children) {
        if (!IsToolChild(child)) {
            if (!scrolling) {
                child->LetVisible(false);
                continue;
            }
            place(child,
                  scrollButton == 0 ? kFirstScrollButtonX : kLaterScrollButtonsX + kScrollButtonSpacing * scrollButton);
            ++scrollButton;
        } else if (hiddenToSkip > 0) {
            child->LetVisible(false);
            --hiddenToSkip;
        } else if (slot < slotCount) {
            place(child, kFirstToolX + kToolSpacing * slot);
            ++slot;
        } else {
            child->LetVisible(false);
        }
    }
}
