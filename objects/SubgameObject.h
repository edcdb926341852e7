#pragma once
// The sub-game screens (type word "subgame"): a screen that holds one play
// area and the buttons around it. The play area's end-of-game messages climb
// on to the game logic layer, score messages go down to the menu children,
// and every other message is the inner object's.

#include <string>

#include "engine/model/GameObject.h"
#include "objects/ForwardingObject.h"

class SubgameObject final : public ForwardingObject {
public:
    std::string ProcessState(const std::string& state) override;
    void HandleMessage(const std::string& message, const GameObjectPtr& child, bool verifyMode, bool& isValid) override;
};
