/*
 * Defines the globals declared in GlobalVariables.h, each starting at 0, false, empty or none.
 * ResetAllGlobals returns every one of them to that value. It also clears two pieces of platform
 * state that go with them: the folder that file access is confined to, and the record of mistakes
 * already reported.
 */
#include "engine/globals/GlobalVariables.h"

#include "platform/files/Files.h"
#include "platform/Trace.h"

namespace GlobalVariables {

std::int16_t g_nProductNumber = 0;
std::string g_strAppTitle;
WindowProc g_lpPrevWndProc = nullptr;
platform::GameWindow* g_hGameWindow = nullptr;

std::int32_t g_nRedDivisor = 0;
std::int32_t g_nRedMultiplier = 0;
std::int32_t g_nGreenDivisor = 0;
std::int32_t g_nGreenMultiplier = 0;
std::int32_t g_nBlueDivisor = 0;
std::int32_t g_nBlueMultiplier = 0;

bool g_bAppActive = false;
bool g_bPersonalize = false;
bool g_bSafeMode = false;
std::string g_strDifficulty;
bool g_bUseDirectX = false;
bool g_bFullScreen = false;

// These handles are shared, so a reset drops only this reference; an object that some other holder
// keeps alive outlives it.
std::shared_ptr<platform::DirectX7> g_ptrDirectX;
std::shared_ptr<platform::DirectDraw7> g_ptrDirectDraw;
std::shared_ptr<platform::DirectDrawSurface7> g_ptrPrimarySurface;
std::shared_ptr<platform::DirectDrawSurface7> g_ptrBackSurface;
std::shared_ptr<platform::DDSurfaceDesc2> g_ddsdSurfaceDesc;

std::shared_ptr<TestingObject> g_ptrEventLog;
// The tables are owned here. Resetting one destroys the collection together with its references to
// the items, and the pointer stays null until StartupShutdown makes the table again.
std::unique_ptr<GameObjectCollection> g_cGlobalGameObjects;
std::unique_ptr<KeyedCollection<std::shared_ptr<SoundState>>> g_cGlobalSoundStates;
std::unique_ptr<KeyedCollection<std::shared_ptr<ScriptState>>> g_cGlobalScriptStates;
std::unique_ptr<KeyedCollection<std::shared_ptr<PictureReference>>> g_cGlobalPictures;
std::int32_t g_nTransparentColor = 0;
std::shared_ptr<GameLogicLayer> g_ptrGameLogicLayer;
std::shared_ptr<IntelliTesterObj> g_ptrIntelliTester;
bool g_bReleasingGlobals = false;
std::unique_ptr<GameObjectCollection> g_cAnimatedObjects;

// The four play areas whose game timer started last; TimerCallbacks reads them.
std::shared_ptr<PlayArea> g_ptrCurrentShooterPlayArea;
std::shared_ptr<PlayArea> g_ptrCurrentSquarePlayArea;
std::shared_ptr<PlayArea> g_ptrCurrentBlinkerPlayArea;
std::shared_ptr<PlayArea> g_ptrCurrentBobblerPlayArea;

std::string g_strAppPath;
std::int16_t g_nColorDepth = 0;
bool g_bNormalModeScripts = false;
bool g_bToldFolderNotWritable = false;

}  // namespace GlobalVariables

namespace GlobalVariables {

// Each global is reset on its own, so the order below carries no dependency. Destroying a
// collection through reset does not go through Clear, so no Changes::Changed call is made for it.
void ResetAllGlobals()
{
    g_nProductNumber = 0;
    g_strAppTitle.clear();
    g_lpPrevWndProc = nullptr;
    g_hGameWindow = nullptr;
    g_nRedDivisor = g_nRedMultiplier = 0;
    g_nGreenDivisor = g_nGreenMultiplier = 0;
    g_nBlueDivisor = g_nBlueMultiplier = 0;
    g_bAppActive = g_bPersonalize = g_bSafeMode = false;
    g_strDifficulty.clear();
    g_bUseDirectX = g_bFullScreen = false;
    g_ptrDirectX.reset();
    g_ptrDirectDraw.reset();
    g_ptrPrimarySurface.reset();
    g_ptrBackSurface.reset();
    g_ddsdSurfaceDesc.reset();
    g_ptrEventLog.reset();
    g_cGlobalGameObjects.reset();
    g_cGlobalSoundStates.reset();
    g_cGlobalScriptStates.reset();
    g_cGlobalPictures.reset();
    g_nTransparentColor = 0;
    g_ptrGameLogicLayer.reset();
    g_ptrIntelliTester.reset();
    // Cleared as well, so a reset made partway through shutdown does not leave later lookups
    // seeing a release in progress.
    g_bReleasingGlobals = false;
    g_cAnimatedObjects.reset();
    g_ptrCurrentShooterPlayArea.reset();
    g_ptrCurrentSquarePlayArea.reset();
    g_ptrCurrentBlinkerPlayArea.reset();
    g_ptrCurrentBobblerPlayArea.reset();
    g_strAppPath.clear();
    platform::ConfineFilesTo("");  // InitializeGame's, which follows the program folder
    platform::ForgetReportedMistakes();
    g_nColorDepth = 0;
    g_bNormalModeScripts = false;
    // Cleared so that a later run can tell the player again that the folder cannot be written.
    g_bToldFolderNotWritable = false;
}

}  // namespace GlobalVariables
