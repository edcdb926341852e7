#include "engine/startup/StartupShutdown.h"

#include "engine/globals/FileUtilities.h"
#include "engine/logic/GameLogicLayer.h"
#include "engine/model/GlobalTables.h"
#include "engine/globals/GlobalVariables.h"
#include "engine/startup/GraphicsStartup.h"
#include "engine/diagnostics/TestingObject.h"
#include "engine/globals/Text.h"
#include "platform/forms/Dialogs.h"
#include "platform/files/Files.h"
#include "platform/ProgramExit.h"
#include "platform/Trace.h"
#include "platform/forms/Window.h"

namespace GlobalVariables {

namespace {

std::string GameRunningPath(std::string_view applicationFolder)
{
    return std::string(applicationFolder) + "\\" + kGameRunningFile;
}

// A folder the game cannot write to must not stop the child from playing.
void MarkGameStarted(std::string_view applicationFolder)
{
    if (!WriteGameRunning(applicationFolder, "On"))
        TellFolderNotWritable(GameRunningPath(applicationFolder));
}

bool UsesSafeModeScripts()
{
    return Text::EqualsNoCase(g_strDifficulty, "Easy") && (g_nProductNumber == 1 || g_nProductNumber == 2);
}

void InstallPatientScripts()
{
    if (g_nProductNumber == 1)
        InstallFirstPatientScriptSet(g_bNormalModeScripts);
    else
        InstallSecondPatientScriptSet(g_bNormalModeScripts);
}

void MakeGlobalCollections()
{
    g_cGlobalGameObjects = std::make_unique<GameObjectCollection>();
    g_cGlobalSoundStates = std::make_unique<KeyedCollection<std::shared_ptr<SoundState>>>();
    g_cGlobalScriptStates = std::make_unique<KeyedCollection<std::shared_ptr<ScriptState>>>();
    g_cGlobalPictures = std::make_unique<KeyedCollection<std::shared_ptr<PictureReference>>>();
    g_cAnimatedObjects = std::make_unique<GameObjectCollection>();
}

void TurnOffLogicLayer()
{
    if (!g_ptrGameLogicLayer)
        return;
    g_ptrGameLogicLayer->TurnOff();
    g_ptrGameLogicLayer->Release();
    g_ptrGameLogicLayer.reset();
}

void ReleaseGlobalObjects()
{
    if (!g_cGlobalGameObjects)
        return;
    g_bReleasingGlobals = true;
    for (const GameObjectPtr& object : g_cGlobalGameObjects->Snapshot())
        if (object)
            object->Release(true);
    g_bReleasingGlobals = false;
}

void DropGlobalReferences()
{
    g_cGlobalGameObjects.reset();
    g_cGlobalSoundStates.reset();
    g_cGlobalScriptStates.reset();
    g_cGlobalPictures.reset();
    g_ptrGameLogicLayer.reset();
    g_cAnimatedObjects.reset();
    g_ptrCurrentShooterPlayArea.reset();
    g_ptrCurrentSquarePlayArea.reset();
    g_ptrEventLog.reset();  // closes general.txt
}

}  // namespace

bool WriteGameRunning(std::string_view applicationFolder, std::string_view word)
{
    const std::string path = GameRunningPath(applicationFolder);
    auto stream = OpenTextStream(path, OpenMode::ForWriting, Create::Yes);
    stream->WriteLine(word);
    const bool written = stream->IsOpen() && stream->Close();
    if (!written)
        platform::Report(path, "could not be written");
    return written;
}

void TellFolderNotWritable(std::string_view path)
{
    // The front end's settings files and the running marker fail alike in
    // such a folder; one box says it all.
    if (g_bToldFolderNotWritable)
        return;
    g_bToldFolderNotWritable = true;
    platform::GetDialogs().MessageBox("The file " + platform::ShownPath(path) +
                                          " could not be written. The game goes on, but it cannot keep "
                                          "anything in its folder.",
                                      g_strAppTitle, platform::MessageBoxButtons::Ok);
}

void InitializeGame(platform::GameWindow* window, GdiHandle surface, std::string_view applicationFolder)
{
    // Every file the game uses lies in its folder; data naming any other
    // place is refused before the first file is read.
    platform::ConfineFilesTo(applicationFolder);
    // A run killed while it saved leaves its temporary files; the files
    // they were to replace are whole, so they go before anything is written.
    platform::RemoveStaleTemporaryFiles(applicationFolder);
    MarkGameStarted(applicationFolder);
    g_strAppPath = std::string(applicationFolder);
    g_bUseDirectX = true;
    g_bFullScreen = true;
    g_bReleasingGlobals = false;
    g_bAppActive = true;

    g_bNormalModeScripts = !UsesSafeModeScripts();
    InstallPatientScripts();

    g_ptrEventLog = std::make_shared<TestingObject>();
    g_ptrEventLog->Initialize("general", kEventLogFile, nullptr, 10);

    MakeGlobalCollections();

    g_ptrDirectX = CreateDirectX7();
    InitializeDirectX(window);

    LoadGlobalSoundStates();
    g_ptrGameLogicLayer = std::make_shared<GameLogicLayer>(&ShutdownGame);
    LoadGlobalScriptStates();
    LoadGlobalGameObjects(surface, g_ptrGameLogicLayer);

    g_ptrGameLogicLayer->Initialize(surface);
    g_ptrGameLogicLayer->TurnOn();
}

void ShutdownGame()
{
    // "Off" means the game ended in order, so it is written only once the
    // logic layer has saved the game and the help flags and let go of its
    // screens; a crash in between leaves "On" and the launcher offers safe
    // mode at the next start.
    TurnOffLogicLayer();
    WriteGameRunning(g_strAppPath, "Off");

    ReleaseGlobalObjects();
    DropGlobalReferences();

    if (g_bUseDirectX)
        ReleaseDirectX();
    else
        RestoreDisplaySettings();

    platform::TraceEnd();
    platform::EndProgramNow(kOrderlyExit);
}

std::int32_t GameWindowProc(platform::GameWindow* window, const platform::WindowMessage& message)
{
    if (message.kind == platform::WindowMessage::Kind::ActivateApp) {
        const bool becomesActive = message.wParam != 0;
        g_bAppActive = becomesActive;
        if (g_ptrGameLogicLayer) {
            if (becomesActive)
                g_ptrGameLogicLayer->PlaySound();
            else
                g_ptrGameLogicLayer->PauseSound();
        }
    }
    platform::GameWindow* target = window ? window : g_hGameWindow;
    if (!target || !g_lpPrevWndProc)
        return 0;
    return target->CallWindowProcedure(g_lpPrevWndProc, message);
}

void HookGameWindow()
{
    try {
        g_lpPrevWndProc = g_hGameWindow->SetWindowProcedure(&GameWindowProc);
    } catch (...) {
        platform::GetDialogs().MessageBox("Could not handle Redrawing Error Recovery", g_strAppTitle,
                                          platform::MessageBoxButtons::Ok);
    }
}

void UnhookGameWindow()
{
    if (g_hGameWindow && g_lpPrevWndProc)
        g_hGameWindow->SetWindowProcedure(g_lpPrevWndProc);
}

}  // namespace GlobalVariables
