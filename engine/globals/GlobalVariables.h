#pragma once
// The global settings and handles of module GlobalVariables: every global of
// the engine, declared once. Before the launcher (or the replay harness) sets
// them, numbers and truth values are 0 or false, texts empty and references
// none; ResetAllGlobals puts them back there.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/globals/GameObjectCollection.h"
#include "engine/globals/KeyedCollection.h"

class GameObject;
class GameLogicLayer;
class TestingObject;
class SoundState;
class ScriptState;
class IntelliTesterObj;
class PlayArea;

namespace platform {
class GameWindow;
class DirectX7;
class DirectDraw7;
class DirectDrawSurface7;
struct DDSurfaceDesc2;
struct WindowMessage;
}  // namespace platform

// A picture shared by name; the game makes and drops the table, never fills it.
struct PictureReference {
    std::string m_strName;
    std::shared_ptr<platform::DirectDrawSurface7> m_ptrPicture;
};

namespace GlobalVariables {

// The replaced window procedure's shape: the previous procedure is kept and
// called for every message.
using WindowProc = std::int32_t (*)(platform::GameWindow* window, const platform::WindowMessage& message);

extern std::int16_t g_nProductNumber;
extern std::string g_strAppTitle;
extern WindowProc g_lpPrevWndProc;
extern platform::GameWindow* g_hGameWindow;

extern std::int32_t g_nRedDivisor;
extern std::int32_t g_nRedMultiplier;
extern std::int32_t g_nGreenDivisor;
extern std::int32_t g_nGreenMultiplier;
extern std::int32_t g_nBlueDivisor;
extern std::int32_t g_nBlueMultiplier;

extern bool g_bAppActive;
extern bool g_bPersonalize;
extern bool g_bSafeMode;
extern std::string g_strDifficulty;
extern bool g_bUseDirectX;
extern bool g_bFullScreen;

extern std::shared_ptr<platform::DirectX7> g_ptrDirectX;
extern std::shared_ptr<platform::DirectDraw7> g_ptrDirectDraw;
extern std::shared_ptr<platform::DirectDrawSurface7> g_ptrPrimarySurface;
extern std::shared_ptr<platform::DirectDrawSurface7> g_ptrBackSurface;
extern std::shared_ptr<platform::DDSurfaceDesc2> g_ddsdSurfaceDesc;

extern std::shared_ptr<TestingObject> g_ptrEventLog;
extern std::unique_ptr<GameObjectCollection> g_cGlobalGameObjects;
extern std::unique_ptr<KeyedCollection<std::shared_ptr<SoundState>>> g_cGlobalSoundStates;
extern std::unique_ptr<KeyedCollection<std::shared_ptr<ScriptState>>> g_cGlobalScriptStates;
extern std::unique_ptr<KeyedCollection<std::shared_ptr<PictureReference>>> g_cGlobalPictures;
extern std::int32_t g_nTransparentColor;
extern std::shared_ptr<GameLogicLayer> g_ptrGameLogicLayer;
extern std::shared_ptr<IntelliTesterObj> g_ptrIntelliTester;
extern bool g_bReleasingGlobals;
// Objects whose animation timer runs, keyed by the timer id as decimal text.
extern std::unique_ptr<GameObjectCollection> g_cAnimatedObjects;

extern std::shared_ptr<PlayArea> g_ptrCurrentShooterPlayArea;
extern std::shared_ptr<PlayArea> g_ptrCurrentSquarePlayArea;
extern std::shared_ptr<PlayArea> g_ptrCurrentBlinkerPlayArea;
extern std::shared_ptr<PlayArea> g_ptrCurrentBobblerPlayArea;

extern std::string g_strAppPath;
extern std::int16_t g_nColorDepth;
extern bool g_bNormalModeScripts;
// Whether the player was told this run that the program folder cannot be
// written (TellFolderNotWritable).
extern bool g_bToldFolderNotWritable;

// Every global back to its state before the launcher runs.
void ResetAllGlobals();

}  // namespace GlobalVariables
