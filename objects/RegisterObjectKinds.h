#pragma once
// Hands the object factory the creator of every screen object kind, by type
// word. The program, the replay harness and the tests call it once at start,
// before any object is made from data.

void RegisterObjectKinds();
