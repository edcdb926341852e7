#pragma once
// The timer procedure of the user-action recorder and player. It waits, like
// drawing, while the application is inactive.

#include <cstdint>

namespace GlobalVariables {

// One tick of g_ptrIntelliTester, when it exists and the application is
// active. The tick's id is not looked at: one tester runs at a time.
void TesterTimerProc(int timerId, std::int64_t nowMs);

}  // namespace GlobalVariables
