#pragma once
// The game's screens (type words "hall" and "overlay"), the tool bar among
// them: the screen named "tools". A screen forwards to its inner object and
// adds message rules of its own: the scroll words, a rule that sends tool
// and sub-game messages straight to the parent, and a re-scroll after a
// global object is added. The tool bar lays its children out along the
// bottom of the game window, scrolls while it holds more than eight
// children, empties itself on request and answers whether a tool may join.

#include <cstdint>
#include <optional>
#include <string>

#include "objects/ForwardingObject.h"

class ScreenObject final : public ForwardingObject {
public:
    // The rules of HandleMessage, in the order they are tried.
    enum class MessageRule {
        AddGlobalObject,    // contains "addglobalobj"
        IncreaseScroll,     // is "inctoolcounter"
        DecreaseScroll,     // is "dectoolcounter"
        PassToParent,       // a tool or sub-game message
        RemoveAllTools,     // the tool bar, "removeallchildren"
        RemoveTools,        // the tool bar, "removechildren"
        AnswerToolRequest,  // the tool bar, "addchild?"
        InnerObject,        // everything else
    };
    // The first rule that matches a message sent to the screen named objectName.
    static MessageRule ChooseMessageRule(const std::string& message, const std::string& objectName);
    // The tool bar's answer to an "addchild?" message given its children;
    // none for a message without a tool name.
    static std::optional<std::string> AnswerToolRequest(const std::string& message,
                                                        const GameObjectCollection& children);

    void LoadObject(const std::string& objType, const std::string& objName, const std::string& dataFileName,
                    std::int16_t depth, const std::shared_ptr<ParentObject>& Parent, std::int16_t& width,
                    std::int16_t& height, const std::string& Children, const GameObjectPtr& derivedObject,
                    const std::string& preferences, GdiHandle DrawingSurfaceNew) override;
    void AddChildObject(const GameObjectPtr& newObject) override;
    void TurnOn() override;
    void RemoveChild(const std::string& Name) override;
    std::string ProcessState(const std::string& state) override;
    void HandleMessage(const std::string& message, const GameObjectPtr& child, bool verifyMode, bool& isValid) override;

    bool IsToolBar() const { return m_bIsToolBar; }
    // Tool children hidden at the left end while the bar scrolls.
    std::int16_t ToolScrollOffset() const { return m_nToolScrollOffset; }

private:
    // Places, shows and hides the children as the tool bar shows them.
    void ArrangeTools();
    void ScrollAfterAddingGlobalObject();
    void IncreaseScroll();
    void DecreaseScroll();
    // Removes every tool child but those named in kept, one by one.
    void RemoveToolsExcept(std::initializer_list<std::string_view> kept);
    std::size_t ChildCount();

    bool m_bIsToolBar = false;
    std::int16_t m_nToolScrollOffset = 0;
};
