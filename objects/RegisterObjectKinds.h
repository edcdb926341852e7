#pragma once
// Hands the object factory the creator of every screen object kind, by type
// word. Called through RegisterAllObjectKinds (subgames/), which registers
// the play areas too.

void RegisterObjectKinds();
