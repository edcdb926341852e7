// The shooter's part of the cell-game frame: its files and cells, the
// placing, the firing and the tick.
#include "subgames/shooter/PlayAreaObject_Shtr.h"

#include <algorithm>
#include <optional>

#include "engine/globals/Field.h"
#include "engine/globals/FileUtilities.h"
#include "engine/globals/GlobalVariables.h"
#include "engine/model/MessageCalls.h"
#include "engine/globals/Numbers.h"
#include "engine/globals/PathUtilities.h"
#include "platform/time/Random.h"
#include "platform/Trace.h"
#include "subgames/common/PointTest.h"

namespace {

constexpr const char* kFormationFile = "\\info\\shooterdata.txt";
constexpr int kShots = 10;
constexpr std::int16_t kPlayerX = 400;
constexpr std::int16_t kPlayerY = 535;
constexpr std::int16_t kFireCooldown = 5;

// round(r * span + first), in single precision, kept within first and last
// however the rounding falls.
std::int32_t DrawBetween(std::int32_t first, std::int32_t last)
{
    const float r = platform::GetRandom().Next();
    const std::int32_t drawn = Numbers::RoundToInt32(r * static_cast<float>(last - first) + static_cast<float>(first));
    return std::clamp(drawn, first, last);
}

void PlaySound(CellObject& cell, const std::string& sound)
{
    MessageCalls::Interpret(cell, "runsound " + sound, VerifyMode::Off);
}

std::int16_t Plus(std::int16_t a, std::int16_t b) { return Numbers::SaturateToInt16(std::int32_t{a} + b); }

}  // namespace

void PlayAreaObject_Shtr::LoadCells(const std::string& path)
{
    const std::vector<std::string> cellList = ReadCellListFile(path);
    ReadFormationFile();
    m_nFormation = 0;
    if (cellList.empty())
        return;
    platform::GetRandom().ReseedFromClock();
    ChooseFormation();
    MakeCells(cellList);
}

// The lines expanded with the area's own folder; none when the list cannot
// serve.
std::vector<std::string> PlayAreaObject_Shtr::ReadCellListFile(const std::string& path)
{
    if (path.empty()) {
        ReportNoCellList();
        return {};
    }
    const GlobalVariables::TextFileStart start =
        GlobalVariables::OpenTextStreamStart(path, shooter::kLongestCellListRead);
    if (!start.stream->IsOpen())
        return {};  // the box has told
    bool cut = false;
    std::vector<std::string> lines = shooter::ReadCellList(*start.stream, &cut);
    start.stream->Close();
    if (cut)
        platform::ReportMistake(path, "holds more than " + std::to_string(shooter::kMostCellListLines) +
                                          " cell data files, more than a formation can use; the rest are ignored");
    else if (start.cut)
        GlobalVariables::ReportReadNoFurther(path, shooter::kLongestCellListRead);
    if (lines.size() < shooter::kLeastCellListLines) {
        platform::ReportMistake(path, "holds " + std::to_string(lines.size()) +
                                          " cell data files, fewer than the player's, an enemy's and the shots'; "
                                          "the shooter has no cells");
        return {};
    }
    const std::string ownFolder = GlobalVariables::GetRelativeDirectory(DataFileName());
    for (std::string& line : lines)
        line = GlobalVariables::ExpandDirectoryMacros(ownFolder, line);
    return lines;
}

// Told where the cell list should have been named; a game-settings file
// that is missing has shown its box, and nothing more is said.
void PlayAreaObject_Shtr::ReportNoCellList() const
{
    if (GameSettingsPath().empty())
        platform::ReportMistake(DataFileName(),
                                "names no game-settings file on line 6, so no cell list for the "
                                "shooter; it has no cells");
    else if (GameSettingsRead())
        platform::ReportMistake(GameSettingsPath(), "names no cell list for the shooter on line 4; it has no cells");
}

// Read no further than the bound: the file is read at every turning on.
void PlayAreaObject_Shtr::ReadFormationFile()
{
    const std::string path = GlobalVariables::g_strAppPath + kFormationFile;
    m_cFormations.clear();
    std::optional<std::string> text = GlobalVariables::ReadFileStart(path, shooter::kLongestFormationFile + 1);
    if (!text)
        return;  // the box has told
    if (shooter::CutFormationFile(*text))
        GlobalVariables::ReportReadNoFurther(path, shooter::kLongestFormationFile);
    shooter::FormationsRead read = shooter::ReadFormations(*text);
    for (const std::string& problem : read.leftOut)
        platform::ReportMistake(path, problem);
    m_cFormations = std::move(read.formations);
    if (m_cFormations.empty())
        platform::ReportMistake(path, "holds no formation (none is ended by \"*\"); the shooter has no enemies");
}

// The first and the last formation come up half as often as the others.
void PlayAreaObject_Shtr::ChooseFormation()
{
    if (m_cFormations.empty())
        return;
    const auto count = static_cast<std::int32_t>(std::min<std::size_t>(m_cFormations.size(), INT16_MAX));
    m_nFormation = static_cast<std::int16_t>(DrawBetween(1, count));
}

void PlayAreaObject_Shtr::MakeCells(const std::vector<std::string>& cellList)
{
    const std::size_t enemies = m_nFormation > 0 ? m_cFormations[m_nFormation - 1].size() : 0;
    const auto lastEnemyLine = static_cast<std::int32_t>(std::min<std::size_t>(cellList.size() - 1, INT32_MAX));
    for (std::size_t i = 1; i <= enemies; ++i) {
        auto enemy = std::make_shared<CellObject_Shooter>();
        const std::int32_t k = DrawBetween(2, lastEnemyLine);
        LoadCell(enemy, "cell" + std::to_string(k), "cell" + std::to_string(k) + std::to_string(i),
                 cellList[static_cast<std::size_t>(k - 1)]);
        AddCell(enemy);
    }
    for (int b = 1; b <= kShots; ++b) {
        auto shot = std::make_shared<CellObject_Shot>();
        LoadCell(shot, "shot", "shot" + std::to_string(b), cellList.back());
        AddCell(shot);
    }
    auto player = std::make_shared<CellObject_Shooter>();
    LoadCell(player, "cell1", "cell111", cellList.front());
    AddCell(player);
}

// Every cell stays hidden until "startgame" shows the whole list.
void PlayAreaObject_Shtr::PlaceCells()
{
    std::size_t enemy = 0;
    for (std::size_t p = 0; p < m_cCells.size(); ++p) {
        const std::shared_ptr<CellObject> cell = m_cCells[p];
        cell->GameObject_TurnOn();
        cell->LetVisible(false);
        if (const auto shot = std::dynamic_pointer_cast<CellObject_Shot>(cell)) {
            shot->TurnOn(kFieldWidth, kFieldHeight);
            shot->SetGoal(0, 0);
            shot->SetGoodCell(true);
            continue;
        }
        const auto ship = std::dynamic_pointer_cast<CellObject_Shooter>(cell);
        if (!ship)
            continue;
        ship->TurnOn(kFieldWidth, kFieldHeight);
        if (p + 1 == m_cCells.size()) {
            m_nPlayerY = kPlayerY;
            ship->SetGoal(kPlayerX, kPlayerY);
            ship->SetGoodCell(true);
        } else {
            const CoordObject& anchor = m_cFormations[m_nFormation - 1][enemy++];
            ship->SetGoal(Numbers::RoundToInt16(anchor.X), Numbers::RoundToInt16(anchor.Y));
            ship->SetGoodCell(false);
        }
    }
}

std::shared_ptr<CellObject_Shooter> PlayAreaObject_Shtr::Player() const
{
    for (const std::shared_ptr<CellObject>& cell : m_cCells)
        if (const auto ship = std::dynamic_pointer_cast<CellObject_Shooter>(cell); ship && ship->IsGoodCell())
            return ship;
    return nullptr;
}

std::vector<std::shared_ptr<CellObject_Shooter>> PlayAreaObject_Shtr::Enemies() const
{
    std::vector<std::shared_ptr<CellObject_Shooter>> enemies;
    for (const std::shared_ptr<CellObject>& cell : m_cCells)
        if (const auto ship = std::dynamic_pointer_cast<CellObject_Shooter>(cell); ship && !ship->IsGoodCell())
            enemies.push_back(ship);
    return enemies;
}

std::shared_ptr<CellObject_Shot> PlayAreaObject_Shtr::FreeShot() const
{
    for (const std::shared_ptr<CellObject>& cell : m_cCells)
        if (const auto shot = std::dynamic_pointer_cast<CellObject_Shot>(cell); shot && !shot->GetVisible())
            return shot;
    return nullptr;
}

// Shots start at the pointer's x as the area received it.
void PlayAreaObject_Shtr::Click(std::int16_t x, std::int16_t, const std::string&)
{
    if (m_nFireCooldown != 0)
        return;
    const std::shared_ptr<CellObject_Shooter> player = Player();
    const std::shared_ptr<CellObject_Shot> shot = player ? FreeShot() : nullptr;
    if (!shot)
        return;
    m_nFireCooldown = kFireCooldown;
    PlaySound(*player, "fire");
    shot->LetVisible(true);
    shot->SetGoal(x, m_nPlayerY);
    shot->Reset();
    shot->SetGoodCell(true);
}

void PlayAreaObject_Shtr::Move(std::int16_t x, std::int16_t, const std::string&)
{
    if (const std::shared_ptr<CellObject_Shooter> player = Player())
        player->SetGoal(x, m_nPlayerY);
}

void PlayAreaObject_Shtr::EnemyFire(std::int16_t xpos, std::int16_t ypos)
{
    const std::shared_ptr<CellObject_Shot> shot = FreeShot();
    if (!shot)
        return;
    shot->LetVisible(true);
    shot->SetGoal(xpos, ypos);
    shot->Reset();
    shot->SetGoodCell(false);
}

// The enemies move before the shots are tested, while the shots and the
// ship are tested where the previous tick left them; a shot an enemy fires
// is tested and moved later in the same walk.
void PlayAreaObject_Shtr::PlayTick()
{
    if (m_nFireCooldown > 0)
        --m_nFireCooldown;
    const std::vector<std::shared_ptr<CellObject_Shooter>> enemies = Enemies();
    bool anyEnemyVisible = false;
    for (std::size_t p = 0; p < m_cCells.size(); ++p) {
        const std::shared_ptr<CellObject> cell = m_cCells[p];
        if (const auto shot = std::dynamic_pointer_cast<CellObject_Shot>(cell)) {
            if (!PlayShot(*shot, enemies))
                return;  // lost: no "subgame_won" may follow
            continue;
        }
        const auto ship = std::dynamic_pointer_cast<CellObject_Shooter>(cell);
        if (!ship)
            continue;
        if (ship->IsGoodCell()) {
            ship->Update();
        } else if (ship->GetVisible()) {
            anyEnemyVisible = true;
            ship->Update();  // a hidden enemy neither moves nor fires
        }
    }
    if (!anyEnemyVisible)
        EndGame(true);
}

// The shot is marked and moved before the game ends, so that nothing
// touches it once the end has dropped it.
bool PlayAreaObject_Shtr::PlayShot(CellObject_Shot& shot,
                                   const std::vector<std::shared_ptr<CellObject_Shooter>>& enemies)
{
    bool lost = false;
    if (shot.GetVisible()) {
        if (shot.IsGoodCell())
            HitEnemies(shot, enemies);
        else
            lost = HitPlayer(shot);
    }
    shot.Update();
    if (lost)
        EndGame(false);
    return !lost;
}

// A player's shot goes on hitting until it has vanished, and one shot can
// hit several enemies in a tick.
void PlayAreaObject_Shtr::HitEnemies(CellObject_Shot& shot,
                                     const std::vector<std::shared_ptr<CellObject_Shooter>>& enemies)
{
    const std::int16_t x = shot.Getxpos();
    const std::int16_t y = shot.Getypos();
    const std::int16_t right = Plus(x, shot.Getwidth());
    for (const std::shared_ptr<CellObject_Shooter>& enemy : enemies) {
        if (!enemy->GetVisible() || !(IsPointOnObject(*enemy, x, y) || IsPointOnObject(*enemy, right, y)))
            continue;
        PlaySound(*enemy, "hit");
        enemy->LetVisible(false);
        shot.LetGettingDestroyed(true);
    }
}

// An enemy's shot that has hit costs no further life while it vanishes.
bool PlayAreaObject_Shtr::HitPlayer(CellObject_Shot& shot)
{
    const std::shared_ptr<CellObject_Shooter> player = Player();
    if (!player || shot.GettingDestroyed())
        return false;
    const std::int16_t x = shot.Getxpos();
    const std::int16_t bottom = Plus(shot.Getypos(), shot.Getheight());
    if (!IsPointOnObject(*player, x, bottom) && !IsPointOnObject(*player, Plus(x, shot.Getwidth()), bottom))
        return false;
    PlaySound(*player, "hit");
    DecrementLife(1);
    shot.LetGettingDestroyed(true);
    return m_nLives <= 0;
}
