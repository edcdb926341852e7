#include "engine/logic/GameLogicLayer.h"

#include <utility>

#include "engine/globals/Field.h"
#include "engine/model/GlobalTables.h"
#include "engine/globals/GlobalVariables.h"
#include "engine/globals/Numbers.h"
#include "engine/sound/SoundState.h"
#include "engine/globals/Text.h"
#include "engine/logic/TimerCallbacks.h"
#include "platform/graphics/DirectDraw.h"
#include "platform/graphics/DrawnRevision.h"
#include "platform/graphics/Gdi.h"
#include "platform/time/Timers.h"
#include "platform/Trace.h"
#include "platform/forms/Window.h"

using namespace GlobalVariables;

namespace {

// Hundredths of a decibel under full volume.
constexpr std::int32_t kMusicVolume = -400;
constexpr const char* kMusicFile = "\\info\\doodle.wma";

// Where the cursor sprites sit against the pointer.
constexpr int kCursorOffsetX = 16;
constexpr int kCursorOffsetY = 8;
constexpr int kPersonCursorOffsetX = 82;
constexpr int kPersonCursorOffsetY = 50;

std::int16_t Offset(std::int16_t value, int by) { return static_cast<std::int16_t>(value - by); }

// Whether the point, in the coordinates of the object's parent, lies on the
// shown object or on one of its shown children, as a click's hit test sees
// them.
bool IsOnShownObject(const GameObjectPtr& object, std::int16_t x, std::int16_t y)
{
    if (!object || !object->GetVisible())
        return false;
    if (object->AreWeOnTheObject(x, y))
        return true;
    const std::int16_t childX = Numbers::SaturateToInt16(std::int64_t{x} - object->Getxpos());
    const std::int16_t childY = Numbers::SaturateToInt16(std::int64_t{y} - object->Getypos());
    const std::shared_ptr<GameObjectCollection> children = object->GetChildren();
    if (!children)
        return false;
    for (const GameObjectPtr& child : children->Snapshot())
        if (IsOnShownObject(child, childX, childY))
            return true;
    return false;
}

}  // namespace

GameLogicLayer::GameLogicLayer(GameEnd endGame) : m_endGame(endGame) {}

GameLogicLayer::GameLogicLayer(GameEnd endGame, ScreenKeeper::ScreenBuilder builder)
    : m_endGame(endGame), m_buildScreen(std::move(builder))
{
}

GameLogicLayer::~GameLogicLayer() { ReleaseEverything(); }

void GameLogicLayer::KillAllMessageTimers()
{
    if (!m_cMessageQueue)
        return;
    for (const GameObjectPtr& entry : m_cMessageQueue->Snapshot())
        if (entry)
            platform::GetTimers().KillTimer(entry->GetTimerID());
}

void GameLogicLayer::Initialize(GdiHandle surface)
{
    m_bHoldsAnything = true;
    m_cMessageQueue = std::make_shared<GameObjectCollection>();
    ShowSystemPointer(false);  // the game draws its own cursor objects
    m_hScreenDC = surface;

    m_ptrScreenKeeper =
        m_buildScreen ? std::make_unique<ScreenKeeper>(m_buildScreen) : std::make_unique<ScreenKeeper>();
    const std::shared_ptr<GameLogicLayer> self = weak_from_this().lock();
    m_ptrScreenKeeper->InitializeScreenKeeper(kScreenListFile, self, m_hScreenDC,
                                              std::weak_ptr<ScreenKeeper::ShownScreens>(self));

    // The back buffer is made in both drawing modes.
    m_hBackDC = platform::CreateCompatibleDC(m_hScreenDC);
    m_hBackBitmap = platform::CreateCompatibleBitmap(m_hScreenDC, kFieldWidth, kFieldHeight);
    platform::SelectObject(m_hBackDC, m_hBackBitmap);

    LoadHelpFlags();
    m_ptrScreenKeeper->LoadGame(kSavedGameFile);
}

void GameLogicLayer::TurnOn()
{
    m_bHoldsAnything = true;
    m_ptrCurrentScreen = m_ptrScreenKeeper ? m_ptrScreenKeeper->GetScreen(kIntroScreen) : nullptr;
    // A listed screen that could not be made has been reported by the factory.
    if (m_ptrScreenKeeper && !m_ptrScreenKeeper->DoesScreenExist(kIntroScreen))
        platform::Report(g_strAppPath + kScreenListFile,
                         "lists no screen \"" + std::string(kIntroScreen) + "\"; the game shows nothing");
    StartMusic();
    if (const GameObjectPtr screen = m_ptrCurrentScreen) {
        screen->TurnOn();
        ScreenBecameCurrent();
    }

    // The tool bar is on but neither drawn nor clicked until a room or a
    // hall is entered.
    m_ptrToolsScreen = m_ptrScreenKeeper ? m_ptrScreenKeeper->GetScreen(kToolsScreen) : nullptr;
    if (m_ptrToolsScreen)
        m_ptrToolsScreen->TurnOn();
    m_strToolsState = "off";

    m_strCurrentCursor = "hand";
    m_ptrCursorsScreen = m_ptrScreenKeeper ? m_ptrScreenKeeper->GetScreen(kCursorsScreen) : nullptr;
    if (m_ptrCursorsScreen)
        m_ptrCursorsScreen->TurnOn();

    // The person cursor is added first, so that the hand is drawn over it.
    m_ptrPersonCursor = g_bPersonalize ? GetGlobalObject("personcursor") : nullptr;
    if (m_ptrPersonCursor && m_ptrCursorsScreen)
        m_ptrCursorsScreen->AddChildObject(m_ptrPersonCursor);
    m_ptrCursorObject = GetGlobalObject("handcursor");
    if (m_ptrCursorObject && m_ptrCursorsScreen)
        m_ptrCursorsScreen->AddChildObject(m_ptrCursorObject);
    ShowSystemPointerUnlessCursorDrawn();

    m_nDrawTimerID = platform::GetTimers().SetTimer(kDrawIntervalMs, &DrawTimerProc);
}

void GameLogicLayer::StartMusic()
{
    m_ptrMusic = std::make_shared<SoundState>();
    std::string musicFile = g_strAppPath + kMusicFile;
    m_ptrMusic->Initialize(musicFile, SoundScope::Local);
    m_ptrMusic->SetLoopState("loop");
    m_ptrMusic->PlaySound();
    m_ptrMusic->SetVolume(kMusicVolume);
}

void GameLogicLayer::ScreenBecameCurrent()
{
    if (m_ptrCurrentScreen)
        platform::TraceScreen(m_ptrCurrentScreen->GetObjectName());
}

void GameLogicLayer::draw()
{
    // Only frames drawn while the game is active count, so the music comes
    // back after 175 seconds of play, not of wall time.
    if (++m_nFrameCount >= kFramesPerMusicStart) {
        if (m_ptrMusic)
            m_ptrMusic->PlaySound();
        m_nFrameCount = 0;
    }
    DrawFrameNow();
}

void GameLogicLayer::DrawFrameNow()
{
    if (!m_ptrCurrentScreen)
        return;
    if (g_bUseDirectX)
        DrawDirectX();
    else
        DrawWindowMode();
}

bool GameLogicLayer::DrawnFrom::Same(const DrawnFrom& other) const
{
    const auto same = [](const auto& a, const auto& b) { return !a.owner_before(b) && !b.owner_before(a); };
    return revision == other.revision && same(current, other.current) && same(tools, other.tools) &&
           same(cursors, other.cursors) && same(back, other.back) && same(primary, other.primary);
}

GameLogicLayer::DrawnFrom GameLogicLayer::WhatIsDrawn() const
{
    DrawnFrom from;
    from.revision = platform::DrawnRevision();
    from.current = m_ptrCurrentScreen;
    if (Text::EqualsNoCase(m_strToolsState, "on"))
        from.tools = m_ptrToolsScreen;
    from.cursors = m_ptrCursorsScreen;
    from.back = g_ptrBackSurface;
    from.primary = g_ptrPrimarySurface;
    return from;
}

void GameLogicLayer::DrawDirectX()
{
    if (m_lastDrawnFrom && m_lastDrawnFrom->Same(WhatIsDrawn()))
        return;
    m_lastDrawnFrom.reset();
    const std::shared_ptr<platform::DirectDrawSurface7> back = g_ptrBackSurface;
    if (!back)
        return;
    // The back surface is not cleared: every screen covers the whole field.
    // The frame's blits are collected and drawn only where they differ from
    // the last frame's; the back surface keeps the rest.
    back->CollectBlits();
    m_ptrCurrentScreen->RefreshDirectX(back, 0, 0);
    if (Text::EqualsNoCase(m_strToolsState, "on") && m_ptrToolsScreen)
        m_ptrToolsScreen->RefreshDirectX(back, 0, 0);
    if (m_ptrCursorsScreen)
        m_ptrCursorsScreen->RefreshDirectX(back, 0, 0);
    back->DrawCollectedBlits();

    const std::shared_ptr<platform::DirectDrawSurface7> primary = g_ptrPrimarySurface;
    if (!primary)
        return;
    const platform::DDRect field{0, 0, kFieldWidth, kFieldHeight};
    if (primary->Blt(field, back, field, platform::DDBLT_WAIT) == platform::DDResult::SurfaceLost) {
        // The frame is lost; the next tick draws on the restored surfaces.
        back->Restore();
        primary->Restore();
        return;
    }
    m_lastDrawnFrom = WhatIsDrawn();
}

void GameLogicLayer::DrawWindowMode()
{
    m_ptrCurrentScreen->Refresh(m_hBackDC, 0, 0);
    if (Text::EqualsNoCase(m_strToolsState, "on") && m_ptrToolsScreen)
        m_ptrToolsScreen->Refresh(m_hBackDC, 0, 0);
    if (m_ptrCursorsScreen)
        m_ptrCursorsScreen->Refresh(m_hBackDC, 0, 0);
    platform::BitBlt(m_hScreenDC, 0, 0, kFieldWidth, kFieldHeight, m_hBackDC, 0, 0, platform::SRCCOPY);
}

void GameLogicLayer::PlaceCursorAtPointer()
{
    // Before the first mouse event nothing tells where the pointer is. A
    // tool without a cursor object of its own leaves no cursor to move.
    const GameObjectPtr cursor = m_ptrCursorObject;
    if (!m_LastPointer || !cursor)
        return;
    cursor->Letxpos(Offset(m_LastPointer->x, kCursorOffsetX));
    cursor->Letypos(Offset(m_LastPointer->y, kCursorOffsetY));
}

void GameLogicLayer::PlacePersonCursorAtPointer()
{
    const GameObjectPtr person = m_ptrPersonCursor;
    if (!m_LastPointer || !person || !g_bPersonalize)
        return;
    person->Letxpos(Offset(m_LastPointer->x, kPersonCursorOffsetX));
    person->Letypos(Offset(m_LastPointer->y, kPersonCursorOffsetY));
}

bool GameLogicLayer::IsOnShownExitDialog(std::int16_t x, std::int16_t y) const
{
    const GameObjectPtr cursors = m_ptrCursorsScreen;
    if (!m_bExitDialogShown || !cursors || !cursors->GetChildren())
        return false;
    const std::int16_t onScreenX = Numbers::SaturateToInt16(std::int64_t{x} - cursors->Getxpos());
    const std::int16_t onScreenY = Numbers::SaturateToInt16(std::int64_t{y} - cursors->Getypos());
    for (const GameObjectPtr& child : cursors->GetChildren()->Snapshot())
        if (child && Text::EqualsNoCase(child->GetObjectType(), kExitDialogType) &&
            IsOnShownObject(child, onScreenX, onScreenY))
            return true;
    return false;
}

void GameLogicLayer::GiveAction(const GameObjectPtr& screen, std::int16_t x, std::int16_t y, const char* action)
{
    // The screen is held for the call: its scripts may change the screens.
    if (const GameObjectPtr target = screen)
        target->UpdateGameObject(x, y, m_strCurrentCursor + action);
}

void GameLogicLayer::MapMouseClick(std::int16_t x, std::int16_t y, GdiHandle /*gscreen*/)
{
    m_LastPointer = PointerPosition{x, y};
    PlaceCursorAtPointer();
    // A click on the exit dialog is the dialog's alone: the room behind it
    // would otherwise take it too, a tool in hand given to the patient under
    // "don't quit". Looked at before the dialog hears the click, which may
    // hide it.
    const bool onDialog = IsOnShownExitDialog(x, y);
    if (m_bExitDialogShown)
        GiveAction(m_ptrCursorsScreen, x, y, "mouseclick");
    if (onDialog) {
        m_bCursorChanged = false;
        return;
    }
    if (Text::EqualsNoCase(m_strToolsState, "on"))
        GiveAction(m_ptrToolsScreen, x, y, "mouseclick");
    // A cursor change since the last click (as when the tool bar has just
    // handed out a tool) keeps this click from the current screen.
    if (!m_bCursorChanged)
        GiveAction(m_ptrCurrentScreen, x, y, "mouseclick");
    m_bCursorChanged = false;
}

void GameLogicLayer::MapMouseCoords(std::int16_t x, std::int16_t y, GdiHandle /*gscreen*/)
{
    m_LastPointer = PointerPosition{x, y};
    PlacePersonCursorAtPointer();
    PlaceCursorAtPointer();
    if (m_bExitDialogShown)
        GiveAction(m_ptrCursorsScreen, x, y, "mouseover");
    if (Text::EqualsNoCase(m_strToolsState, "on"))
        GiveAction(m_ptrToolsScreen, x, y, "mouseover");
    GiveAction(m_ptrCurrentScreen, x, y, "mouseover");
}

void GameLogicLayer::TurnOff()
{
    KillDrawTimer();
    ShowSystemPointer(true);
    if (!m_bGameReset && m_ptrScreenKeeper)
        m_ptrScreenKeeper->SaveGame(kSavedGameFile);
    SaveHelpFlags();
}

void GameLogicLayer::Release() { ReleaseEverything(); }

void GameLogicLayer::ReleaseEverything()
{
    // A layer that was never started, or is already released, holds nothing
    // and must not touch the globals (the animated objects belong to the
    // game that runs).
    if (!std::exchange(m_bHoldsAnything, false))
        return;
    if (const GameObjectPtr screen = std::exchange(m_ptrCurrentScreen, nullptr)) {
        screen->TurnOff();
        if (m_ptrScreenKeeper)
            m_ptrScreenKeeper->SaveScreen(screen);
    }
    if (const GameObjectPtr screen = std::exchange(m_ptrPreviousScreen, nullptr))
        screen->TurnOff();
    if (const GameObjectPtr screen = std::exchange(m_ptrToolsScreen, nullptr))
        screen->TurnOff();
    if (const GameObjectPtr screen = std::exchange(m_ptrCursorsScreen, nullptr))
        screen->TurnOff();
    if (const GameObjectPtr cursor = std::exchange(m_ptrCursorObject, nullptr))
        cursor->Release(false);
    m_ptrPersonCursor.reset();
    g_cAnimatedObjects.reset();
    if (const std::unique_ptr<ScreenKeeper> keeper = std::move(m_ptrScreenKeeper))
        keeper->Release();
    KillDrawTimer();
    m_cMessageQueue.reset();
    if (m_hBackDC != 0)
        platform::DeleteDC(std::exchange(m_hBackDC, 0));
    if (m_hBackBitmap != 0)
        platform::DeleteObject(std::exchange(m_hBackBitmap, 0));
}

void GameLogicLayer::KillDrawTimer()
{
    if (m_nDrawTimerID != 0)
        platform::GetTimers().KillTimer(m_nDrawTimerID);
    m_nDrawTimerID = 0;
}

void GameLogicLayer::ShowSystemPointer(bool show)
{
    if (g_hGameWindow)
        g_hGameWindow->ShowSystemCursor(show);
}

void GameLogicLayer::ShowSystemPointerUnlessCursorDrawn()
{
    ShowSystemPointer(!m_ptrCursorObject || !m_ptrCursorsScreen);
}

void GameLogicLayer::PauseSound()
{
    if (m_ptrMusic)
        m_ptrMusic->Pause();
}

void GameLogicLayer::PlaySound()
{
    if (m_ptrMusic)
        m_ptrMusic->PlaySound();
}

void GameLogicLayer::LoadHelpFlags() { m_HelpFlags = HelpFlagsFile::Load(); }

void GameLogicLayer::SaveHelpFlags() { HelpFlagsFile::Save(m_HelpFlags); }
