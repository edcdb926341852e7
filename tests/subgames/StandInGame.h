#pragma once
// A stand-in cell game on the play-area frame, whose hooks write down what
// reaches them, and the fixture the frame's tests share: a program folder
// with the area's and the cells' data files, timers that fire only when told
// and a parent that writes down every message and its sender.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/globals/GlobalVariables.h"
#include "engine/model/ObjectFactory.h"
#include "subgames/common/CellListPlayArea.h"
#include "subgames/common/StateCell.h"
#include "support/FakeTimers.h"
#include "tests/engine/AnimatedObjectTest.h"

namespace subgametest {

using Lines = std::vector<std::string>;

// A cell that writes down its updates and the mouse actions reaching it.
class StandInCell final : public StateCell {
public:
    void Update() override { calls->push_back(GetObjectName() + " update"); }
    void UpdateGameObject(std::int16_t X, std::int16_t Y, const std::string& action) override
    {
        calls->push_back(GetObjectName() + " " + action + " " + std::to_string(X) + " " + std::to_string(Y));
        if (onMouse)
            onMouse();
        StateCell::UpdateGameObject(X, Y, action);
    }
    std::int16_t MaxX() const { return m_nMaxX; }
    std::int16_t MaxY() const { return m_nMaxY; }
    bool IsGood() const { return m_bGoodCell; }
    template <class Area>
    std::shared_ptr<Area> AreaAs()
    {
        return ParentArea<Area>();
    }

    std::shared_ptr<Lines> calls = std::make_shared<Lines>();
    std::function<void()> onMouse;
};

// A cell game whose hooks write down their calls in one log with the cells'.
class StandInArea final : public CellListPlayArea {
public:
    explicit StandInArea(PlayAreaKind kind) : CellListPlayArea(kind) {}

    // The cells LoadCells makes, by name, from the cell data file.
    Lines cellNames = {"cell1", "cell2"};
    std::string cellDataFile = "\\Info\\cell\\data.txt";
    std::shared_ptr<Lines> calls = std::make_shared<Lines>();
    std::vector<std::shared_ptr<StandInCell>> made;
    std::function<void()> duringTick;
    std::function<void()> duringClick;

    std::size_t AcceptedCount() const { return m_cAcceptedCells.size(); }
    using CellListPlayArea::AddCell;

protected:
    void LoadCells(const std::string& path) override
    {
        calls->push_back("LoadCells " + path);
        for (const std::string& name : cellNames) {
            auto cell = std::make_shared<StandInCell>();
            cell->calls = calls;
            LoadCell(cell, "cell", name, cellDataFile);
            AddCell(cell);
            made.push_back(cell);
        }
    }
    void PlaceCells() override { calls->push_back("PlaceCells"); }
    void OnTurnedOn() override { calls->push_back("OnTurnedOn"); }
    void OnGameStarting() override { calls->push_back("OnGameStarting"); }
    void Click(std::int16_t x, std::int16_t y, const std::string& action) override
    {
        calls->push_back("Click " + action + " " + std::to_string(x) + " " + std::to_string(y));
        if (duringClick)
            duringClick();
    }
    void Move(std::int16_t x, std::int16_t y, const std::string& action) override
    {
        calls->push_back("Move " + action + " " + std::to_string(x) + " " + std::to_string(y));
    }
    bool HandleGameWord(const std::string& message) override
    {
        if (message != "gameword")
            return false;
        calls->push_back("gameword");
        return true;
    }
    void PlayTick() override
    {
        calls->push_back("PlayTick");
        if (duringTick)
            duringTick();
    }
};

// A parent that writes down each message with the name of its sender.
class SpyScreen final : public ParentObject {
public:
    void HandleMessage(const std::string& message, const GameObjectPtr& child, bool, bool&) override
    {
        messages.push_back(message);
        senders.push_back(child ? child->GetObjectName() : "");
    }
    Lines messages;
    Lines senders;
};

class SubgameTest : public enginetest::AnimatedObjectTest {
protected:
    void SetUp() override
    {
        AnimatedObjectTest::SetUp();
        GlobalVariables::g_cGlobalGameObjects = std::make_unique<GameObjectCollection>();
        GlobalVariables::g_strDifficulty = "Normal";
        // The area: states "default" and "busy"; line 6 names its settings,
        // whose line 4 names the cell list.
        WriteLines("Info/area/states.txt", {"default", "nothing", "nothing", "nothing", "-", "-", "busy", "nothing",
                                            "nothing", "nothing", "-", "-"});
        WriteAreaData("<CurrentDirectory>\\settings.txt");
        WriteLines("Info/area/settings.txt", {"a game", "3", "1", "<CurrentDirectory>\\cells.txt", "-", "-"});
        WriteLines("Info/cell/states.txt", {"default", "nothing", "nothing", "nothing", "-", "-", "bad", "nothing",
                                            "nothing", "nothing", "-", "-"});
        WriteLines("Info/cell/data.txt", {"\\Info\\cell\\states.txt", "nothing", "nothing", "nothing", "-"});
    }

    void WriteLines(const std::string& relative, const Lines& lines) const
    {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\r\n";
        folder.Put(relative, text);
    }
    // The area's data file with the given lines after its first five.
    void WriteAreaData(const std::string& line6) const { WriteAreaDataLines({line6}); }
    void WriteAreaDataLines(const Lines& after) const
    {
        Lines lines = {"\\Info\\area\\states.txt", "nothing", "nothing", "nothing", "-"};
        lines.insert(lines.end(), after.begin(), after.end());
        WriteLines("Info/area/data.txt", lines);
    }

    // An area of the kind, loaded as the factory loads it, under the spy.
    template <class Area>
    std::shared_ptr<Area> Load(std::shared_ptr<Area> area, const std::string& name = "playarea")
    {
        std::int16_t width = 0;
        std::int16_t height = 0;
        area->LoadObject("playarea", name, folder.Path() + "\\Info\\area\\data.txt", 0, screen, width, height,
                         "nothing", area, "visible_off state_busy", 0);
        return area;
    }
    std::shared_ptr<StandInArea> LoadStandIn(PlayAreaKind kind = PlayAreaKind::Shooter)
    {
        return Load(std::make_shared<StandInArea>(kind));
    }

    // Fires the live timer of that id, as the event loop would.
    void Tick(int timerId)
    {
        const auto live = timers.m_live.find(timerId);
        if (live != timers.m_live.end())
            live->second.callback(timerId, 0);
    }

    FakeTimers timers;
    std::shared_ptr<SpyScreen> screen = std::make_shared<SpyScreen>();
};

}  // namespace subgametest
