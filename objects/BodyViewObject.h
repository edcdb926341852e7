#pragma once
// Body views (type word "bodyview"): every operation is the inner object's.

#include "objects/ForwardingObject.h"

class BodyViewObject final : public ForwardingObject {};
