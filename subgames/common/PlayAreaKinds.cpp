/*
 * Holds one fixed row per play-area kind in a static table and looks rows up by kind. The game
 * timer interval is picked from a row by the difficulty in force at the moment of the call.
 */
#include "subgames/common/PlayAreaKinds.h"

#include <array>

#include "engine/globals/GlobalVariables.h"
#include "engine/globals/Text.h"
#include "engine/logic/TimerCallbacks.h"

namespace {

using namespace GlobalVariables;

// KindInfo searches by the kind field, so row order does not matter. For example, Bobbler ticks
// every 75 ms on Hard and every 100 ms otherwise.
const std::array<PlayAreaKindInfo, 4> kKinds = {{
    {PlayAreaKind::Shooter, "playareashooter", 50, 60, &g_ptrCurrentShooterPlayArea, ShooterTimerProc, 0, 2,
     AcceptedCells::Kept, EndGameOrder::MarkStoppedFirst},
    {PlayAreaKind::Square, "playareasquare", 1, 1, &g_ptrCurrentSquarePlayArea, SquareTimerProc, 0, std::nullopt,
     AcceptedCells::Released, EndGameOrder::MarkStoppedFirst},
    {PlayAreaKind::Blinker, "playareablinker", 50, 75, &g_ptrCurrentBlinkerPlayArea, BlinkerTimerProc, 0, 3,
     AcceptedCells::Released, EndGameOrder::MarkStoppedFirst},
    {PlayAreaKind::Bobbler, "playareabobbler", 75, 100, &g_ptrCurrentBobblerPlayArea, BobblerTimerProc, 5, std::nullopt,
     AcceptedCells::Released, EndGameOrder::StopInFull},
}};

}  // namespace

const PlayAreaKindInfo& KindInfo(PlayAreaKind kind)
{
    for (const PlayAreaKindInfo& info : kKinds)
        if (info.kind == kind)
            return info;
    // A kind with no row falls back to the first row, Shooter, so a reference is always returned.
    return kKinds.front();
}

int GameTimerIntervalMs(const PlayAreaKindInfo& info)
{
    // The difficulty is read on each call, so each StartGameTimer uses the difficulty of that
    // moment.
    return Text::EqualsNoCase(GlobalVariables::g_strDifficulty, "Hard") ? info.hardIntervalMs : info.otherIntervalMs;
}
