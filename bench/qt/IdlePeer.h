#pragma once
// The peer of a still game: a minimal full-screen Qt window with the game's
// 50 ms timer, which does nothing when it fires. What the process spends
// over a while is what any Qt program spends to wake up twenty times a
// second on this machine; the still game is measured against it.

namespace bench {

struct IdleSpent {
    double wallSeconds = 0;
    double cpuSeconds = 0;  // the whole process's
    int ticks = 0;          // timer shots
};

// Shows the window full screen, lets it settle for settleMs, then runs the
// event loop for ms and answers what that took.
IdleSpent RunIdlePeer(int settleMs, int ms);

}  // namespace bench
