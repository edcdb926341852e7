#pragma once
// The clicks of a player's first round, which the memory benchmarks play on
// the real program (Clicked_bench.cpp): from the intro through the tool
// room and five of its tools, the patient room and the puppy treated with
// two of them, to its click game started. Points are on the game's 800 by
// 600 picture. The tests play the same clicks through the replay harness
// (tests/bench/PlayerPath_test.cpp), so a change to the demo that sends
// them astray is found when it is made, not at the next benchmark run.

namespace bench {

// A click, then the time the player leaves the game before the next (a
// tool's heal is seven frames of 150 ms, and a click during one is not
// heard).
struct Step {
    int x;
    int y;
    int waitMs;
};

// The intro shown before its click.
inline constexpr int kFirstWaitMs = 500;

// The tools go to the bar in the order they are taken, after the hand and
// the book, and the bar shows them from its start again at every door: the
// flea powder at x 267, then the flea collar at 352.
inline constexpr Step kPlayerPath[] = {
    {400, 300, 500},   // the intro: to the hall
    {280, 300, 500},   // the tool room
    {312, 192, 150},   // flea powder
    {496, 192, 150},   // flea collar
    {220, 192, 150},   // antiseptant
    {496, 342, 150},   // bandage
    {312, 342, 500},   // antibiotic
    {80, 310, 500},    // back to the hall
    {110, 300, 500},   // the patient room
    {267, 540, 150},   // the flea powder from the bar
    {290, 400, 3000},  // on the puppy
    {352, 540, 150},   // the flea collar
    {290, 400, 4000},  // on the puppy, which is then ready to play
    {290, 400, 800},   // the puppy: its click game
    {400, 300, 3000},  // Play1, and the game runs
};

// The puppy's state in the saved game while its game runs.
inline constexpr const char* kInItsGame = "better2-playing";

}  // namespace bench
