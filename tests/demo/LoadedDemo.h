#pragma once
// The shipped demo game loaded as the engine starts it, in a copy: its global
// objects, then every screen of its screen list, under a logic layer that
// writes down what reaches it (and may act on it, RecordingLayer::onMessage).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/diagnostics/TestingObject.h"
#include "engine/globals/FileUtilities.h"
#include "engine/globals/GlobalVariables.h"
#include "engine/globals/KeyedCollection.h"
#include "engine/model/GlobalTables.h"
#include "engine/model/ObjectFactory.h"
#include "engine/scripts/ScriptState.h"
#include "engine/sound/SoundState.h"
#include "tests/engine/EngineTestSupport.h"

namespace demotest {

class LoadedDemo : public enginetest::EngineTest {
protected:
    void SetUp() override
    {
        using namespace GlobalVariables;
        EngineTest::SetUp();
        // The engine writes into the game folder (patient scripts, the log),
        // so it plays a copy.
        std::filesystem::copy(std::filesystem::path(TW_DEMO_GAME_DIR), std::filesystem::path(folder.Path()),
                              std::filesystem::copy_options::recursive);
        g_strAppPath = folder.Path();
        g_strAppTitle = "Tumblewick";
        g_nProductNumber = 2;
        g_strDifficulty = "normal";
        g_bUseDirectX = false;
        g_bNormalModeScripts = true;
        StartEngine();
        LoadScreens();
    }

    void TearDown() override
    {
        using namespace GlobalVariables;
        for (const GameObjectPtr& screen : screens)
            screen->Release(false);
        screens.clear();
        g_bReleasingGlobals = true;
        for (const GameObjectPtr& object : g_cGlobalGameObjects->Snapshot())
            if (object)
                object->Release(true);
        g_bReleasingGlobals = false;
        EngineTest::TearDown();
    }

    // The start-up steps of the engine that the data needs, in their order,
    // with a recording logic layer as the parent of the global objects.
    void StartEngine()
    {
        using namespace GlobalVariables;
        InstallSecondPatientScriptSet(g_bNormalModeScripts);
        g_ptrEventLog = std::make_shared<TestingObject>();
        g_ptrEventLog->Initialize("general", "general.txt", nullptr, 10);
        g_cGlobalGameObjects = std::make_unique<GameObjectCollection>();
        g_cGlobalSoundStates = std::make_unique<KeyedCollection<std::shared_ptr<SoundState>>>();
        g_cGlobalScriptStates = std::make_unique<KeyedCollection<std::shared_ptr<ScriptState>>>();
        g_cGlobalPictures = std::make_unique<KeyedCollection<std::shared_ptr<PictureReference>>>();
        g_cAnimatedObjects = std::make_unique<GameObjectCollection>();
        LoadGlobalSoundStates();
        g_ptrGameLogicLayer = layer;
        LoadGlobalScriptStates();
        LoadGlobalGameObjects(0, layer);
    }

    void LoadScreens()
    {
        using namespace GlobalVariables;
        auto list = OpenTextStream(g_strAppPath + "\\Info\\screens.txt", OpenMode::ForReading, Create::No);
        while (!list->AtEndOfStream()) {
            const std::string line = list->ReadLine();
            screenFiles.push_back(line);
            if (GameObjectPtr screen = CreateGameObject(g_strAppPath + line, 0, layer))
                screens.push_back(screen);
        }
        list->Close();
    }

    std::vector<std::string> Reports() const
    {
        std::vector<std::string> found;
        for (const std::string& line : trace.lines)
            if (line.rfind("warn ", 0) == 0)
                found.push_back(line);
        return found;
    }

    std::vector<std::string> BoxTexts()
    {
        std::vector<std::string> texts;
        for (const platform::RecordedBox& box : Boxes())
            texts.push_back(box.title + "|" + box.text);
        return texts;
    }

    // What the event log holds once it is closed.
    std::string EventLog()
    {
        using namespace GlobalVariables;
        g_ptrEventLog.reset();
        return folder.Get("general.txt");
    }

    // The loaded screen of the name, or none.
    GameObjectPtr Screen(const std::string& name) const
    {
        for (const GameObjectPtr& screen : screens)
            if (screen->GetObjectName() == name)
                return screen;
        return nullptr;
    }

    std::shared_ptr<enginetest::RecordingLayer> layer = std::make_shared<enginetest::RecordingLayer>();
    std::vector<std::string> screenFiles;
    std::vector<GameObjectPtr> screens;
};

}  // namespace demotest
