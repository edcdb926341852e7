#include "engine/recorder/TesterTimer.h"

#include "engine/globals/GlobalVariables.h"
#include "engine/recorder/IntelliTesterObj.h"

namespace GlobalVariables {

void TesterTimerProc(int /*timerId*/, std::int64_t /*nowMs*/)
{
    if (!g_bAppActive)
        return;
    // A tick can end the tester's run and clear the global; the local
    // reference keeps the tester alive until its tick is over.
    std::shared_ptr<IntelliTesterObj> tester = g_ptrIntelliTester;
    if (tester)
        tester->Update();
}

}  // namespace GlobalVariables
