#pragma once
// PlayAreaFrame: what the four play areas share. A play area is an object
// kind (an inner base object, everything forwarded) that the factory makes as
// a child of a sub-game screen. It reads its own settings file (line 6 of its
// data file), keeps the objects of its children file out of sight, runs a
// game timer of its own, registers itself in its kind's global when it turns
// on, and ends by sending "subgame_won" or "subgame_lost" up.
//
// Two families build on it: CellListPlayArea (shooter, brick game, click
// game) and PlayAreaObject_Square (the puzzle). A game fills hooks only:
//   LoadGameSettings(path)  reads the settings file line 6 names
//   NoGameSettings(data)    line 6 names none (most games need nothing then)
//   PlayTick()              one tick of the game, while running and not ended
//
// Rules every game keeps:
// - One result: after EndGame nothing more plays (ticks, the mouse,
//   "startgame", a second EndGame all do nothing). EndGame sends the result
//   up, and before it returns the screen has been left, the area turned off
//   and its cells dropped. Code that called it returns at once: check
//   HasEnded() after anything that may end the game.
// - Cells are made with LoadCell and live among the inner object's children;
//   cells the area drops are released, which stops their animation timers,
//   but a sound a dropped cell has started plays to its end: the area keeps
//   the cell's player until then (ReleaseDropped).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/GameObject.h"
#include "engine/logic/PlayArea.h"
#include "objects/ForwardingObject.h"
#include "subgames/common/PlayAreaKinds.h"

class PlayAreaFrame : public ForwardingObject, public PlayArea, public std::enable_shared_from_this<PlayAreaFrame> {
public:
    explicit PlayAreaFrame(PlayAreaKind kind);
    // Kills a game timer that still runs.
    ~PlayAreaFrame() override;

    // --- GameObject operations with behaviour of their own ---
    // The inner load with the preferences "unused" (the screen applies the
    // area's own line of its children file afterwards), then the settings
    // file that line 6 of the data file names: "nothing", an empty line or no
    // line 6 at all mean none.
    void LoadObject(const std::string& objType, const std::string& objName, const std::string& dataFileName,
                    std::int16_t depth, const std::shared_ptr<ParentObject>& Parent, std::int16_t& width,
                    std::int16_t& height, const std::string& Children, const GameObjectPtr& derivedObject,
                    const std::string& preferences, GdiHandle DrawingSurfaceNew) final;
    // Kept out of sight: neither drawn, nor turned on, nor given messages.
    void AddChildObject(const GameObjectPtr& newObject) final;
    std::string ProcessState(const std::string& state) final;
    // Releases the inner object with its cells and the kept children.
    void Release(bool finalRelease) override;

    // --- The game timer, as the timer callback of the kind reads it ---
    // The id of the running game timer, 0 when none runs.
    std::int16_t GameUpdateTimerID() final;
    void LetGameUpdateTimerID(std::int16_t id);
    // One tick: nothing while stopped or after the end; else PlayTick.
    void UpdateGameData() final;

    // Ends the game and sends the result up; a second call does nothing.
    virtual void EndGame(bool Won) = 0;

    bool HasEnded() const { return m_bEnded; }
    bool IsStopped() const { return m_bStopped; }
    const PlayAreaKindInfo& Kind() const { return m_kind; }

protected:
    // --- Hooks ---
    // Reads the settings file line 6 of the data file names (a full path).
    virtual void LoadGameSettings(const std::string& path) = 0;
    // Line 6 of the data file (dataFileName, a full path) names no settings
    // file; a game that cannot play without one says so here.
    virtual void NoGameSettings(const std::string& dataFileName) { (void)dataFileName; }
    // "startgame" and "stopgame", as each family starts and stops its game.
    virtual void StartGame() = 0;
    virtual void StopGame() = 0;
    // One tick of the game timer while running; a game with a game state of
    // its own (brick, click) also waits for state 1 here.
    virtual void PlayTick() = 0;

    // --- Helpers for the families and the games ---
    // This area as an object (sender of its messages, Parent of its cells).
    GameObjectPtr Self();
    // To the parent's HandleMessage, with the area as sender, verify mode off.
    void SendToParent(const std::string& message);
    // To the inner object's HandleMessage, with the area as sender.
    void SendToInner(const std::string& message);
    // The mouse to the inner object, the point made relative to the area. The
    // inner object subtracts the area's position once more for the cells.
    void ForwardMouse(std::int16_t X, std::int16_t Y, const std::string& action);
    // The first two message words of every play area: the whole message
    // "startgame" starts the game, "stopgame" anywhere in it stops it.
    // Answers whether the message was one of them.
    bool HandleStartOrStop(const std::string& message);
    // "subgame_won" or "subgame_lost" through the inner object's NotifyParent.
    void SendResult(bool won);
    // Marks the end; answers false when the game had ended already.
    bool MarkEnded();
    // The data file the area was loaded from, as given (for its reports).
    const std::string& DataFileName() const { return m_strDataFileName; }

    // Kills a running game timer first, so no timer runs on unanswered.
    void StartGameTimer();
    void KillGameTimer();
    // Puts this area in its kind's global, replacing the earlier one.
    void RegisterAsCurrent();

    // Loads a cell as the play areas load theirs: depth 1, size 300 by 300,
    // no children, the area as Parent, the inner object's drawing surface.
    // dataFileName is relative to the program folder.
    void LoadCell(const GameObjectPtr& cell, const std::string& objType, const std::string& objName,
                  const std::string& dataFileName);
    // Removes every child of the inner object, the first one each time.
    std::vector<GameObjectPtr> TakeInnerChildren();
    // Releases cells the area no longer holds; what their players sound
    // plays on to its end.
    void ReleaseDropped(const std::vector<GameObjectPtr>& cells);

    // Id of the running game timer as decimal digits; "0" when none runs.
    std::string m_strGameUpdateTimerID = "0";
    // True while the game is not running; false at creation, set by TurnOn.
    bool m_bStopped = false;
    // Put in front of forwarded mouse actions; only "select" changes it.
    std::string m_strSelectionPrefix;
    // The objects of the area's children file; nothing reads them.
    std::vector<GameObjectPtr> m_cAddedObjects;

private:
    // Line 6 of the data file, or empty when there is none.
    static std::string SettingsLine(const std::string& dataFileName);

    // Keeps a dropped cell's player while it sounds, and lets go of the
    // players kept before that have come to their end.
    void LetSoundPlayOut(const std::shared_ptr<DShowObj>& player);

    const PlayAreaKindInfo& m_kind;
    bool m_bEnded = false;
    std::string m_strDataFileName;
    // The players of dropped cells that were sounding when they were dropped.
    std::vector<std::shared_ptr<DShowObj>> m_cSoundsPlayingOut;
};
