#pragma once
// Buttons, dialogs and keys (type words "dialog", "button", "key"): every operation is the inner object's.

#include "objects/ForwardingObject.h"

class ButtonObject final : public ForwardingObject {};
