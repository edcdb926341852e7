#pragma once
// The menus (type word "menu"): drawn, animated and scripted like any object,
// but a menu keeps no children, and it hands score messages to its children
// of type "scoring".

#include <string>

#include "engine/model/GameObject.h"
#include "objects/ForwardingObject.h"

class MenuObject final : public ForwardingObject {
public:
    std::string ProcessState(const std::string& state) override;
    // Drops every object offered: a menu's children file, its "GlobalObject"
    // lines and "addglobalobj" messages add nothing to it.
    void AddChildObject(const GameObjectPtr& newObject) override;
    void HandleMessage(const std::string& message, const GameObjectPtr& child, bool verifyMode, bool& isValid) override;
};
