#pragma once
// The four play-area kinds and what the frame does differently for each:
// the type word, the game timer's speed, the global that serves its timer
// callback and the few rules in which the cell games differ. One row a kind.

#include <cstdint>
#include <memory>
#include <optional>

class PlayArea;

enum class PlayAreaKind { Shooter, Square, Blinker, Bobbler };

// What becomes of a cell taken out of play by "acceptedcell".
enum class AcceptedCells { Kept, Released };

// How EndGame stops the game: marked stopped first, so that StopGame does
// nothing, or emptied first and then stopped in full (state "default" and
// "Play1" shown before the result).
enum class EndGameOrder { MarkStoppedFirst, StopInFull };

struct PlayAreaKindInfo {
    PlayAreaKind kind;
    const char* typeWord;
    // Game timer intervals with the difficulty "Hard" (any case) and else.
    int hardIntervalMs;
    int otherIntervalMs;
    // The global that keeps the area turned on last and feeds its ticks.
    std::shared_ptr<PlayArea>* current;
    void (*timerProc)(int timerId, std::int64_t nowMs);
    // The cell games only (the puzzle has no lives and no cell list):
    std::int16_t livesAtCreation;
    std::optional<std::int16_t> livesAtTurnOn;
    AcceptedCells acceptedCells;
    EndGameOrder endGameOrder;
};

const PlayAreaKindInfo& KindInfo(PlayAreaKind kind);
// The interval of the kind's game timer for the present g_strDifficulty.
int GameTimerIntervalMs(const PlayAreaKindInfo& info);
