#pragma once
// Menus (type word "menu"): every operation is the inner
// object's for now.
// FIXME: the kind's own handling of its few operations is still to come.

#include "objects/ForwardingObject.h"

class MenuObject final : public ForwardingObject {};
