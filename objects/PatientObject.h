#pragma once
// The doctor and the animal patients (type words "doctor", "patient"): every operation is the inner object's.

#include "objects/ForwardingObject.h"

class PatientObject final : public ForwardingObject {};
