#pragma once
// Hands the object factory the four play areas, by type word. Called once at
// start beside RegisterObjectKinds, before any object is made from data.

void RegisterPlayAreaKinds();
