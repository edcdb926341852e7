#pragma once
// The game logic layer: the single top of the object tree and the final
// handler of messages. It holds the three screens drawn one over the other
// (the current screen, the tool bar "tools" and the cursor screen "cursors")
// and the previous screen for going back; it owns the screen keeper, the
// background music, the GDI back buffer and the first-visit help flags.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/model/GameObject.h"
#include "engine/logic/HelpFlags.h"
#include "engine/logic/ScreenKeeper.h"

class SoundState;

class GameLogicLayer : public ParentObject,
                       public ScreenKeeper::ShownScreens,
                       public std::enable_shared_from_this<GameLogicLayer> {
public:
    // What "exitgame" runs: the game's shutdown, which turns this layer off
    // and ends the program. It lies above the layer, so the layer's maker
    // (start-up) hands it in.
    using GameEnd = void (*)();
    // Screens are built with the object factory.
    explicit GameLogicLayer(GameEnd endGame);
    // Screens are built with builder (tests).
    GameLogicLayer(GameEnd endGame, ScreenKeeper::ScreenBuilder builder);
    ~GameLogicLayer() override;
    GameLogicLayer(const GameLogicLayer&) = delete;
    GameLogicLayer& operator=(const GameLogicLayer&) = delete;

    // Meant for timed messages; made by Initialize, never filled.
    std::shared_ptr<GameObjectCollection> m_cMessageQueue;
    std::int32_t m_nNextMessageTimerID = 0;

    void KillAllMessageTimers();
    // surface: the game window's device context. Reads the screen list, makes
    // the back buffer, reads the help flags and the saved game.
    virtual void Initialize(GdiHandle surface);
    // x, y in whole picture pixels; gscreen is not used.
    virtual void MapMouseClick(std::int16_t x, std::int16_t y, GdiHandle gscreen);
    virtual void MapMouseCoords(std::int16_t x, std::int16_t y, GdiHandle gscreen);
    // One frame: the current screen, the tool bar when shown, the cursor
    // screen, then the back surface onto the window.
    void draw();
    // The frame draw would draw, at once and outside the count of frames
    // drawn (the music's restarts), so that the window shows the game as it
    // is shown rather than at the draw timer's first tick.
    void DrawFrameNow();
    // Drops the screens, the keeper, the timer and the back buffer; a second
    // call does nothing.
    virtual void Release();
    // Stops drawing, shows the system pointer, saves the game (unless it was
    // reset) and the help flags.
    virtual void TurnOff();
    void HandleMessage(const std::string& message, const GameObjectPtr& child, bool verifyMode, bool& isValid) override;
    void LetObjectType(const std::string& value) { m_strObjectType = value; }
    const std::string& GetObjectType() const { return m_strObjectType; }
    // The intro screen, the music, the tool bar, the cursors and the draw timer.
    virtual void TurnOn();
    // The music on activation of the application: PlaySound starts it again
    // from its beginning.
    virtual void PauseSound();
    virtual void PlaySound();

    // ScreenKeeper::ShownScreens: the keeper never drops these from its cache.
    GameObjectPtr CurrentScreen() override { return m_ptrCurrentScreen; }
    GameObjectPtr PreviousScreen() override { return m_ptrPreviousScreen; }

    // What the layer holds, for the recorder, the tools and the tests.
    const GameObjectPtr& ToolsScreen() const { return m_ptrToolsScreen; }
    const GameObjectPtr& CursorObject() const { return m_ptrCursorObject; }
    const GameObjectPtr& PersonCursor() const { return m_ptrPersonCursor; }
    const std::string& CurrentCursor() const { return m_strCurrentCursor; }
    const std::string& PreviousCursor() const { return m_strPreviousCursor; }
    const std::string& ToolsState() const { return m_strToolsState; }
    std::int16_t FrameCount() const { return m_nFrameCount; }
    bool IsGameReset() const { return m_bGameReset; }
    bool IsExitDialogShown() const { return m_bExitDialogShown; }
    bool IsCursorChanged() const { return m_bCursorChanged; }
    const HelpFlags& GetHelpFlags() const { return m_HelpFlags; }
    ScreenKeeper* GetScreenKeeper() const { return m_ptrScreenKeeper.get(); }
    int DrawTimerID() const { return m_nDrawTimerID; }

    // Draws every 3500th frame from the music's start again.
    static constexpr std::int16_t kFramesPerMusicStart = 3500;
    static constexpr int kDrawIntervalMs = 50;
    // The screen list, after the program folder.
    static constexpr const char* kScreenListFile = "\\Info\\screens.txt";
    // The screens TurnOn shows: the first one, the tool bar, the cursor screen.
    static constexpr const char* kIntroScreen = "introscreen";
    static constexpr const char* kToolsScreen = "tools";
    static constexpr const char* kCursorsScreen = "cursors";
    // The type of the cursor screen's children that "exitondemand" shows.
    static constexpr const char* kExitDialogType = "dialog";

private:
    using Words = std::vector<std::string>;
    struct MessageRule;
    static const std::vector<MessageRule>& MessageRules();

    void KillDrawTimer();
    void LoadHelpFlags();
    void SaveHelpFlags();
    void ReleaseEverything();
    void ShowSystemPointer(bool show);
    // The system pointer shows exactly while the game draws no cursor object
    // of its own, so that the player never plays without a pointer.
    void ShowSystemPointerUnlessCursorDrawn();
    void StartMusic();
    // What a DirectDraw frame is drawn from: the count of changes to what is
    // drawn (DrawnRevision.h), the screens drawn and the surfaces. A frame
    // drawn from the same as the last one would draw the same pixels, so a
    // tick on a screen where nothing moves is only this check.
    struct DrawnFrom {
        std::uint64_t revision = 0;
        std::weak_ptr<GameObject> current;
        std::weak_ptr<GameObject> tools;  // none while the tool bar is not drawn
        std::weak_ptr<GameObject> cursors;
        std::weak_ptr<platform::DirectDrawSurface7> back;
        std::weak_ptr<platform::DirectDrawSurface7> primary;

        bool Same(const DrawnFrom& other) const;
    };
    DrawnFrom WhatIsDrawn() const;
    void DrawDirectX();
    void DrawWindowMode();
    // Tells the trace which screen now shows.
    void ScreenBecameCurrent();
    // The same action for one screen of the three, built from the cursor
    // word of this moment.
    void GiveAction(const GameObjectPtr& screen, std::int16_t x, std::int16_t y, const char* action);
    // The cursor object and the person cursor where a move to the pointer's
    // last known position puts them; nothing before any mouse event.
    void PlaceCursorAtPointer();
    void PlacePersonCursorAtPointer();
    // Whether the point lies on a shown child of type "dialog" of the cursor
    // screen, or on one of its shown children, while the exit dialog is shown.
    bool IsOnShownExitDialog(std::int16_t x, std::int16_t y) const;

    // Nested messages: to this handler, or to a screen, no sender, no verify.
    void Handle(const std::string& message);
    static void Send(const GameObjectPtr& target, const std::string& message);
    // Tells once per message that it is dropped, and why.
    void ReportDropped(const std::string& message, const std::string& file, const std::string& problem);
    void ReportNoSuchScreen(const std::string& message, const std::string& name);
    void ReportNoPreviousScreen(const std::string& message, const GameObjectPtr& child);

    // The rules of HandleMessage, in their order (GameLogicLayerMessages.cpp).
    void ChangeCursor(const Words& words, const std::string& message, const GameObjectPtr& child);
    void HandleToolMessage(const Words& words, const std::string& message, const GameObjectPtr& child);
    void SendToScreen(const Words& words, const std::string& message, const GameObjectPtr& child);
    void ReturnFromSubgame(const Words& words, const std::string& message, const GameObjectPtr& child);
    void HandleSubgame(const Words& words, const std::string& message, const GameObjectPtr& child);
    void ResetAllTools(const Words& words, const std::string& message, const GameObjectPtr& child);
    void ResetTools(const Words& words, const std::string& message, const GameObjectPtr& child);
    void GoToPreviousScreen(const Words& words, const std::string& message, const GameObjectPtr& child);
    void ChangeScreenTo(const Words& words, const std::string& message, const GameObjectPtr& child);
    void RemoveCurrentTool(const Words& words, const std::string& message, const GameObjectPtr& child);
    void PassToCurrentScreen(const Words& words, const std::string& message, const GameObjectPtr& child);
    void MouseClickMessage(const Words& words, const std::string& message, const GameObjectPtr& child);
    void MouseMoveMessage(const Words& words, const std::string& message, const GameObjectPtr& child);
    void HideObjectMessage(const Words& words, const std::string& message, const GameObjectPtr& child);
    void PlayMusicMessage(const Words& words, const std::string& message, const GameObjectPtr& child);
    void StopMusicMessage(const Words& words, const std::string& message, const GameObjectPtr& child);
    void ResetGame(const Words& words, const std::string& message, const GameObjectPtr& child);
    void ShowExitDialog(const Words& words, const std::string& message, const GameObjectPtr& child);
    void HideExitDialog(const Words& words, const std::string& message, const GameObjectPtr& child);
    void ExitGame(const Words& words, const std::string& message, const GameObjectPtr& child);
    void ChangeScreen(const std::string& screenName);
    void GiveFirstVisitHints(const std::string& screenName);

    // Verify-mode answers.
    bool CursorExists(const Words& words);
    bool ScreenExists(const Words& words);
    bool AlwaysValid(const Words& words);

    GameEnd m_endGame;
    ScreenKeeper::ScreenBuilder m_buildScreen;
    std::string m_strObjectType = "GameLogic";
    GameObjectPtr m_ptrCurrentScreen;
    GameObjectPtr m_ptrPreviousScreen;
    GameObjectPtr m_ptrToolsScreen;
    GameObjectPtr m_ptrCursorsScreen;
    GameObjectPtr m_ptrCursorObject;
    GameObjectPtr m_ptrPersonCursor;
    std::string m_strCurrentCursor;
    std::string m_strPreviousCursor;
    std::string m_strToolsState = "off";
    int m_nDrawTimerID = 0;
    GdiHandle m_hScreenDC = 0;
    GdiHandle m_hBackDC = 0;
    GdiHandle m_hBackBitmap = 0;
    std::unique_ptr<ScreenKeeper> m_ptrScreenKeeper;
    std::shared_ptr<SoundState> m_ptrMusic;
    std::int16_t m_nFrameCount = 0;
    bool m_bGameReset = false;
    bool m_bExitDialogShown = false;
    bool m_bCursorChanged = false;
    struct PointerPosition {
        std::int16_t x = 0;
        std::int16_t y = 0;
    };
    // Where the last mouse event put the pointer: a cursor turned on later
    // is drawn there, not where it was last drawn.
    std::optional<PointerPosition> m_LastPointer;
    HelpFlags m_HelpFlags;
    std::optional<DrawnFrom> m_lastDrawnFrom;
    // Set by Initialize and TurnOn, cleared by the release.
    bool m_bHoldsAnything = false;
    // The dropped messages told so far, folded.
    std::set<std::string> m_cReportedMessages;
};
