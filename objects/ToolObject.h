#pragma once
// The tools the tool bar collects (type word "tool"): forwards every operation to its
// inner object; its ProcessState answers the empty text.

#include <string>

#include "objects/ForwardingObject.h"

class ToolObject final : public ForwardingObject {
public:
    std::string ProcessState(const std::string& state) override;
};
