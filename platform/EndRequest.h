#pragma once
// A request from outside that the program end: a termination signal (a
// logout, a shutdown, Ctrl-C, a closed terminal) or the desktop's session
// ending. It answers no question a window asks: the backend hears it and
// hands it, from its event loop with no box open, to the one handler the
// program set, which ends the program its own way. The replay harness's
// "signal" step takes the same road.

#include <functional>

namespace platform {

// Ends the program and does not return; or answers false to leave the end
// to the backend (the game window's own close, which runs the shutdown).
using EndRequestHandler = std::function<bool()>;

// Sets the handler (none: every end is left to the backend).
void SetEndRequestHandler(EndRequestHandler handler);
// Runs the handler; false when there is none or it left the end to the
// backend.
bool HandleEndRequest();

}  // namespace platform
