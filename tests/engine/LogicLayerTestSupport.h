/*
 * SetUp writes a screens list with a two-line description file per screen, adds three cursor spies
 * to the global object table, and installs a scripted decoder and headless media with one music
 * file on disk. Start builds the layer with a builder that makes one SpyScreen per description
 * file, publishes it as the global layer and runs Initialize then TurnOn. Every spy writes into
 * one shared log, which Take drains.
 */
#pragma once
// A logic layer over screens that write down what reaches them: the screen
// list is a real file, the screens are spies built by name, the cursor
// objects are spies in the global object table, the music a scripted sound.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "engine/logic/GameLogicLayer.h"
#include "engine/globals/GlobalVariables.h"
#include "engine/startup/StartupShutdown.h"
#include "platform/graphics/DirectDraw.h"
#include "platform/graphics/Gdi.h"
#include "platform/sound/Media.h"
#include "platform/sound/SoundDecoder.h"
#include "platform/headless/HeadlessMedia.h"
#include "support/FakeGameObject.h"
#include "support/SoundFixtures.h"
#include "tests/engine/EngineTestSupport.h"

namespace logictest {

using Log = std::vector<std::string>;

// A screen or a cursor object that logs its calls as "NAME what".
class SpyScreen final : public FakeGameObject {
public:
    // All spies share one log, so the order of lines across screens shows the order of calls.
    SpyScreen(std::string name, std::shared_ptr<Log> log) : m_log(std::move(log)) { LetObjectName(std::move(name)); }

    void TurnOn() override { Write("on"); }
    void TurnOff() override { Write("off"); }
    // Logs the position and action, then runs onUpdate if one is set, so a test can react to a
    // mouse action from inside the screen.
    void UpdateGameObject(std::int16_t x, std::int16_t y, const std::string& action) override
    {
        Write("update " + std::to_string(x) + " " + std::to_string(y) + " " + action);
        if (onUpdate)
            onUpdate(action);
    }
    void HandleMessage(const std::string& message, const GameObjectPtr&, bool, bool&) override
    {
        Write("gets " + message);
    }
    // GDI drawing paints fill only at the two listed points, enough for a test that reads those
    // pixels back.
    void Refresh(GdiHandle dc, std::int16_t, std::int16_t) override
    {
        Write("draw");
        if (fill)
            for (const auto& [x, y] : kPaintedPoints)
                platform::SetPixel(dc, x, y, platform::ColorRefFromXrgb(*fill));
    }
    // DirectX drawing fills the whole surface instead, and only when a surface was given.
    void RefreshDirectX(const std::shared_ptr<platform::DirectDrawSurface7>& surface, std::int16_t,
                        std::int16_t) override
    {
        Write("drawdx");
        if (fill && surface)
            surface->Pixels().Fill(*fill);
    }
    // Logs only the child's name; child must not be null.
    void AddChildObject(const GameObjectPtr& child) override { Write("add " + child->GetObjectName()); }
    void RemoveChild(const std::string& name) override { Write("remove " + name); }
    void Release(bool) override { Write("release"); }

    std::function<void(const std::string& action)> onUpdate;
    // The colour the screen draws in, at least at the painted points.
    std::optional<std::uint32_t> fill;
    static constexpr std::pair<int, int> kPaintedPoints[] = {{10, 10}, {400, 300}};

private:
    // Lines read "NAME what", such as "tools on".
    void Write(const std::string& what) { m_log->push_back(GetObjectName() + " " + what); }
    std::shared_ptr<Log> m_log;
};

class LogicLayerTest : public enginetest::EngineTest {
protected:
    // The music file exists on disk and the decoder is given its length, so the layer's music can
    // be opened; eight screens are listed, one of them a sub-game.
    void SetUp() override
    {
        EngineTest::SetUp();
        GlobalVariables::g_strAppPath = folder.Path();
        GlobalVariables::g_strAppTitle = "Tumblewick";
        GlobalVariables::g_bAppActive = true;
        GlobalVariables::g_hGameWindow = &headless.Window();
        GlobalVariables::g_cGlobalGameObjects = std::make_unique<GameObjectCollection>();
        GlobalVariables::g_cAnimatedObjects = std::make_unique<GameObjectCollection>();
        platform::SetSoundDecoder(&decoder);
        media = platform::MakeHeadlessMedia();
        platform::SetMedia(media.get());
        folder.Put("info/doodle.wma", "x");
        decoder.Lasts("doodle.wma", 600.0);
        ListScreens({"introscreen", "tools", "cursors", "floor1hall1", "floor1room1", "floor1emptyroom", "elevator",
                     "gameshooter"});
        for (const char* cursor : {"handcursor", "tweezerscursor", "personcursor"})
            AddGlobal(cursor);
    }
    void TearDown() override
    {
        GlobalVariables::ResetAllGlobals();
        layer.reset();  // before the media its music plays on
        built.clear();
        platform::SetMedia(nullptr);
        platform::SetSoundDecoder(nullptr);
        EngineTest::TearDown();
    }

    // Each name becomes a line "\Info\s\NAME.txt" in screens.txt and a description whose first
    // line is "subgame" for names starting with "game" and "hall" otherwise, followed by the name:
    // "gameshooter" gets "subgame\ngameshooter\n".
    void ListScreens(const std::vector<std::string>& names)
    {
        std::string list;
        for (const std::string& name : names) {
            list += "\\Info\\s\\" + name + ".txt\r\n";
            folder.Put("Info/s/" + name + ".txt", (name.starts_with("game") ? "subgame\n" : "hall\n") + name + "\n");
        }
        folder.Put("Info/screens.txt", list);
    }

    // Adds a spy to the global object table under its own name, where the cursor objects are
    // looked up.
    std::shared_ptr<SpyScreen> AddGlobal(const std::string& name)
    {
        auto object = std::make_shared<SpyScreen>(name, log);
        GlobalVariables::g_cGlobalGameObjects->Add(object, name);
        return object;
    }

    // Builds the spy named after the description file; a sub-game screen is
    // a new object every time, like the real ones.
    ScreenKeeper::ScreenBuilder Builder()
    {
        return [this](const std::string& fileName, GdiHandle, const std::shared_ptr<ParentObject>& parent) {
            // The name is the file name after the last slash or backslash, cut at the first dot:
            // "\Info\s\floor1room1.txt" gives "floor1room1".
            const std::string file = fileName.substr(fileName.find_last_of("\\/") + 1);
            const std::string name = file.substr(0, file.find('.'));
            auto screen = std::make_shared<SpyScreen>(name, log);
            screen->LetObjectType(name.starts_with("game") ? "subgame" : "hall");
            screen->SetParent(parent);
            // A later build of the same name replaces the entry, so built holds the newest object,
            // which matters for sub-game screens built anew each time.
            built[name] = screen;
            log->push_back(name + " built");
            return screen;
        };
    }

    // Start-up's two calls, on the layer as the global.
    GameLogicLayer& Start()
    {
        layer = std::make_shared<GameLogicLayer>(&GlobalVariables::ShutdownGame, Builder());
        GlobalVariables::g_ptrGameLogicLayer = layer;
        layer->Initialize(0);
        layer->TurnOn();
        // The log and trace are cleared after start-up so tests see only what follows.
        log->clear();
        trace.lines.clear();
        return *layer;
    }

    void Say(const std::string& message)
    {
        bool isValid = false;
        layer->HandleMessage(message, nullptr, false, isValid);
    }
    // Runs in verify mode and returns whether the layer judged the message valid.
    bool Verify(const std::string& message)
    {
        bool isValid = false;
        layer->HandleMessage(message, nullptr, true, isValid);
        return isValid;
    }

    // The log lines since the last call.
    Log Take() { return std::exchange(*log, {}); }
    // Gives "none" when the layer has no current screen.
    std::string Current() const
    {
        return layer->CurrentScreen() ? layer->CurrentScreen()->GetObjectName() : std::string("none");
    }

    std::shared_ptr<Log> log = std::make_shared<Log>();
    std::map<std::string, std::shared_ptr<SpyScreen>> built;
    std::shared_ptr<GameLogicLayer> layer;
    soundtest::ScriptedDecoder decoder;
    std::unique_ptr<platform::Media> media;
};

}  // namespace logictest
