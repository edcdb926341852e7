#pragma once
// Screens and overlays (type words "hall", "overlay"): every operation is the inner
// object's for now.
// FIXME: the kind's own handling of its few operations is still to come.

#include "objects/ForwardingObject.h"

class ScreenObject final : public ForwardingObject {};
