#pragma once
// The global settings and handles of module GlobalVariables: every global of
// the engine, declared once. Before the launcher (or the replay harness) sets
// them, numbers and truth values are 0 or false, texts empty and references
// none; ResetAllGlobals puts them back there. GlobalVariables.cpp, which
// defines them and holds ResetAllGlobals, is named below for none of them.
//
// Above each global: what it is, the files that write it (the function in
// brackets) and those that read it, by file name without extension or by
// folder. scripts/check-maps.sh holds the lines to the code: every file
// that assigns a global must stand among its writers, every other file that
// names it among its readers, and each file named must name it.
//
// Functions of namespace GlobalVariables, by the file that defines them;
// each is declared in the header of the same name (those of GlobalLookups.cpp
// in GlobalTables.h, ResetAllGlobals here).
//   engine/globals/GlobalVariables.cpp   ResetAllGlobals
//   engine/globals/FileUtilities.cpp     DoesFileExist, DeleteFileIfExists, OpenTextStream, ReadFileStart,
//                                        OpenTextStreamStart, ReportReadNoFurther
//   engine/globals/PathUtilities.cpp     SplitWords, JoinWords, GetRelativeDirectory, ExpandDirectoryMacros,
//                                        GetBaseItemName, UseWmaExtension, SplitAtAppPath
//   engine/model/GlobalTables.cpp        InstallFirstPatientScriptSet, InstallSecondPatientScriptSet,
//                                        LoadGlobalSoundStates, LoadGlobalScriptStates, LoadScriptStatesFile,
//                                        OpenGlobalSubscript, LoadGlobalGameObjects, DoesGlobalObjectExist,
//                                        GetGlobalPicture
//   engine/model/GlobalLookups.cpp       GetGlobalObject, GetGlobalSoundState, GetGlobalScriptState
//   engine/model/ObjectFactory.cpp       RegisterObjectKind, IsObjectKindRegistered, CreateGameObject
//   engine/model/AnimationTimer.cpp      AnimationTimerProc
//   engine/recorder/TesterTimer.cpp      TesterTimerProc
//   engine/logic/TimerCallbacks.cpp      DrawTimerProc, ShooterTimerProc, SquareTimerProc, BlinkerTimerProc,
//                                        BobblerTimerProc
//   engine/startup/GraphicsStartup.cpp   CreateDirectX7, InitializeDirectX, InitializeWindowMode,
//                                        ReadSurfacePixelFormat, GetChannelScale, SplitRgbColor, PackPixelColor,
//                                        ConvertColorToSurfacePixel, ReleaseDirectX, RestoreDisplaySettings
//   engine/startup/StartupShutdown.cpp   InitializeGame, ShutdownGame, GameWindowProc, HookGameWindow,
//                                        UnhookGameWindow, WriteGameRunning, TellFolderNotWritable
//   engine/startup/StartPictures.cpp     StartPictures
//   frontend/WindowLook.cpp              PlaceTitleButtons, OffsetPressedImages, BlitTransparent
// The class MessageNesting (engine/model/MessageNesting.h) is of the namespace too.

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

// The product number, 2; it picks the patient script set. Written by Settings (SetLauncherGlobals); read by
// StartupShutdown, BaseGameObjectStates (a patient's reset).
extern std::int16_t g_nProductNumber;
// The application title: the game window's caption and the title of the boxes. Written by Settings
// (SetLauncherGlobals); read by frontend/, Figmont_Game_Screen, StartupShutdown, GraphicsStartup,
// BaseGameObjectLoading, DShowObj.
extern std::string g_strAppTitle;
// The game window's procedure before GameWindowProc replaced it. Written by StartupShutdown
// (HookGameWindow); read by StartupShutdown (GameWindowProc, UnhookGameWindow).
extern WindowProc g_lpPrevWndProc;
// The game window. Written by Figmont_Game_Screen (Form_Load); read by StartupShutdown, GraphicsStartup,
// GameLogicLayer (the system pointer shown or hidden).
extern platform::GameWindow* g_hGameWindow;

// The channel scales of the back surface's pixel format, a divisor and a multiplier per colour. Written by
// GraphicsStartup (ReadSurfacePixelFormat); read by GraphicsStartup (PackPixelColor).
extern std::int32_t g_nRedDivisor;
extern std::int32_t g_nRedMultiplier;
extern std::int32_t g_nGreenDivisor;
extern std::int32_t g_nGreenMultiplier;
extern std::int32_t g_nBlueDivisor;
extern std::int32_t g_nBlueMultiplier;

// Whether the application is the active one; drawing, animation and the recorder wait while it is not.
// Written by StartupShutdown (InitializeGame, GameWindowProc); read by TimerCallbacks, AnimationTimer,
// TesterTimer.
extern bool g_bAppActive;
// Photo personalization on: the person cursor is shown. Written by Settings (ApplySettings); read by
// GameLogicLayer, GameLogicLayerMessages.
extern bool g_bPersonalize;
// Safe mode chosen in the launcher. Written by Settings (ApplySettings); read by Settings.
extern bool g_bSafeMode;
// The difficulty word, "Easy", "Normal" or "Hard" ("Easy" in safe mode). Written by Settings
// (ApplySettings); read by StartupShutdown, BaseGameObjectStates, PlayAreaKinds.
extern std::string g_strDifficulty;
// Drawing through DirectDraw (true) or GDI window mode (false). Written by Settings (SetGlobalsForPlay),
// StartupShutdown (InitializeGame: true), GraphicsStartup (false on the fall-back); read by
// BaseGameObjectPicture, BaseGameObjectMouse, GameLogicLayer, PointTest.
extern bool g_bUseDirectX;
// DirectDraw in exclusive full screen: true with g_bUseDirectX, false with it after the fall-back. Written
// by Settings (SetGlobalsForPlay), StartupShutdown (InitializeGame), GraphicsStartup (the fall-back); read
// by GraphicsStartup.
extern bool g_bFullScreen;

// The DirectX root object, made in DirectDraw mode. Written by StartupShutdown (InitializeGame),
// GraphicsStartup (CreateDirectX7, ReleaseDirectX); read by GraphicsStartup.
extern std::shared_ptr<platform::DirectX7> g_ptrDirectX;
// The display device. Written by GraphicsStartup (InitializeDirectX); read by BaseGameObjectPicture.
extern std::shared_ptr<platform::DirectDraw7> g_ptrDirectDraw;
// The visible screen. Written by GraphicsStartup; read by GameLogicLayer (each frame's flip).
extern std::shared_ptr<platform::DirectDrawSurface7> g_ptrPrimarySurface;
// The 800 by 600 surface every frame is drawn on. Written by GraphicsStartup; read by GameLogicLayer.
extern std::shared_ptr<platform::DirectDrawSurface7> g_ptrBackSurface;
// The description the two surfaces were made from. Written by GraphicsStartup; read by GraphicsStartup.
extern std::shared_ptr<platform::DDSurfaceDesc2> g_ddsdSurfaceDesc;

// The event log, general.txt. Written by StartupShutdown (made at start, dropped at shutdown); read by
// BaseGameObjectMessages (the verify-mode warnings).
extern std::shared_ptr<TestingObject> g_ptrEventLog;
// The global game objects (cursors, tools, the doctor), keyed by name. Written by StartupShutdown (made,
// dropped); read by GlobalTables (filled), GlobalLookups, BaseGameObject, BaseGameObjectVerify.
extern std::unique_ptr<GameObjectCollection> g_cGlobalGameObjects;
// The global sounds. Written by StartupShutdown (made, dropped); read by GlobalTables (filled),
// GlobalLookups.
extern std::unique_ptr<KeyedCollection<std::shared_ptr<SoundState>>> g_cGlobalSoundStates;
// The global scripts. Written by StartupShutdown (made, dropped); read by GlobalTables (filled),
// GlobalLookups.
extern std::unique_ptr<KeyedCollection<std::shared_ptr<ScriptState>>> g_cGlobalScriptStates;
// The global pictures: made and dropped, never filled. Written by StartupShutdown; read by GlobalTables.
extern std::unique_ptr<KeyedCollection<std::shared_ptr<PictureReference>>> g_cGlobalPictures;
// The colour key of every sprite, as a pixel of the back surface or a GDI colour. Written by
// GraphicsStartup; read by BaseGameObjectPicture, BaseGameObjectDrawing, BaseGameObjectMouse.
extern std::int32_t g_nTransparentColor;
// The one game logic layer. Written by StartupShutdown (InitializeGame, ShutdownGame); read by
// Figmont_Game_Screen, TimerCallbacks, GameStart (the first frame drawn at once).
extern std::shared_ptr<GameLogicLayer> g_ptrGameLogicLayer;
// The running user-action recorder or player, or none. Written by IntelliTesterObj; read by TesterTimer.
extern std::shared_ptr<IntelliTesterObj> g_ptrIntelliTester;
// True while shutdown releases the global objects. Written by StartupShutdown (ShutdownGame); read by
// GlobalTables (DoesGlobalObjectExist).
extern bool g_bReleasingGlobals;
// The objects whose animation timer runs, keyed by the timer id as decimal text. Written by
// StartupShutdown (made, dropped), GameLogicLayer (dropped at release); read by BaseGameObjectStates
// (entered), BaseGameObject (left), AnimationTimer.
extern std::unique_ptr<GameObjectCollection> g_cAnimatedObjects;

// The shooter's and the puzzle's play area whose game timer started last. Written by PlayAreaKinds (its
// TurnOn), StartupShutdown (none at shutdown); read by TimerCallbacks.
extern std::shared_ptr<PlayArea> g_ptrCurrentShooterPlayArea;
extern std::shared_ptr<PlayArea> g_ptrCurrentSquarePlayArea;
// The brick game's and the click game's play area whose game timer started last; shutdown drops only the
// two above. Written by PlayAreaKinds (its TurnOn); read by TimerCallbacks.
extern std::shared_ptr<PlayArea> g_ptrCurrentBlinkerPlayArea;
extern std::shared_ptr<PlayArea> g_ptrCurrentBobblerPlayArea;

// The program folder, without a trailing separator; every game path begins with it. Written by
// StartupShutdown (InitializeGame); read by engine/, subgames/.
extern std::string g_strAppPath;
// The colour depth, 32 or 16. Written by Settings (ApplySettings); read by GraphicsStartup.
extern std::int16_t g_nColorDepth;
// The normal-mode patient scripts are installed (false: the safe-mode ones). Written by StartupShutdown
// (InitializeGame); read by StartupShutdown.
extern bool g_bNormalModeScripts;
// Whether the player was told this run that the program folder cannot be written. Written by
// StartupShutdown (TellFolderNotWritable); read by StartupShutdown.
extern bool g_bToldFolderNotWritable;

// Every global back to its state before the launcher runs.
void ResetAllGlobals();

}  // namespace GlobalVariables
