// The engine's timer procedures.
#include "engine/logic/TimerCallbacks.h"

#include <memory>

#include "engine/logic/GameLogicLayer.h"
#include "engine/model/GameObject.h"
#include "engine/globals/GlobalVariables.h"
#include "engine/logic/PlayArea.h"

namespace GlobalVariables {

namespace {

// A tick that arrives after its area is gone, or that belongs to an older
// area of the same kind whose timer was not killed, does nothing. The area
// is held for the tick: its game may end and let go of it.
void RunPlayAreaTick(const std::shared_ptr<PlayArea>& current, int timerId)
{
    const std::shared_ptr<PlayArea> area = current;
    if (area && static_cast<std::int32_t>(area->GameUpdateTimerID()) == timerId)
        area->UpdateGameData();
}

}  // namespace

void DrawTimerProc(int /*timerId*/, std::int64_t /*nowMs*/)
{
    if (!g_bAppActive)
        return;
    // Held for the frame: a script run while drawing may end the game.
    if (const std::shared_ptr<GameLogicLayer> layer = g_ptrGameLogicLayer)
        layer->draw();
}

void ShooterTimerProc(int timerId, std::int64_t /*nowMs*/) { RunPlayAreaTick(g_ptrCurrentShooterPlayArea, timerId); }

void SquareTimerProc(int timerId, std::int64_t /*nowMs*/) { RunPlayAreaTick(g_ptrCurrentSquarePlayArea, timerId); }

void BlinkerTimerProc(int timerId, std::int64_t /*nowMs*/) { RunPlayAreaTick(g_ptrCurrentBlinkerPlayArea, timerId); }

void BobblerTimerProc(int timerId, std::int64_t /*nowMs*/) { RunPlayAreaTick(g_ptrCurrentBobblerPlayArea, timerId); }

}  // namespace GlobalVariables
