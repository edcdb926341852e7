#pragma once
// The one call that hands the object factory every kind the game's data can
// name: the screen object kinds and the play areas. The program, the replay
// harness, the tests, the benchmarks and the fuzz targets call it once at
// start, before any object is made from data; calling it again changes
// nothing.

void RegisterAllObjectKinds();
