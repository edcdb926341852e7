#pragma once
// Hands the object factory the four play areas, by type word. Called through
// RegisterAllObjectKinds.

void RegisterPlayAreaKinds();
