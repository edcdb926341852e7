// The click game: its cells, the click and the tick.
#include "subgames/clickgame/PlayAreaObject_Bob.h"

#include <vector>

#include "engine/globals/Field.h"
#include "engine/globals/Numbers.h"
#include "engine/model/MessageCalls.h"
#include "platform/time/Random.h"
#include "subgames/clickgame/CellObject_Bobbler.h"

namespace {

constexpr std::int16_t kCellsBuilt = 30;
constexpr std::int16_t kCellsAddedBelow = 40;
constexpr std::int16_t kCellsAddedPerLife = 3;

// round(r * size) in single precision: 0 to size, both ends included.
std::int16_t RandomPlace(float size) { return Numbers::RoundToInt16(platform::GetRandom().Next() * size); }

void PlaySound(CellObject& cell, const std::string& sound)
{
    MessageCalls::Interpret(cell, "runsound " + sound, VerifyMode::Off);
}

}  // namespace

void PlayAreaObject_Bob::LoadCells(const std::string&)
{
    platform::GetRandom().ReseedFromClock();
    for (std::int16_t n = 1; n <= kCellsBuilt; ++n) {
        MakeCell(n, n % 2 == 1 ? CellSide::Good : CellSide::Bad);
        m_nCellsMade = n;
    }
}

void PlayAreaObject_Bob::AddBadCells(std::int16_t count)
{
    const std::int16_t last = static_cast<std::int16_t>(m_nCellsMade + count);
    for (std::int16_t n = static_cast<std::int16_t>(m_nCellsMade + 1); n <= last; ++n)
        MakeCell(n, CellSide::Bad);
    m_nCellsMade = last;
}

void PlayAreaObject_Bob::MakeCell(std::int16_t number, CellSide side)
{
    auto cell = std::make_shared<CellObject_Bobbler>();
    LoadCell(cell, side == CellSide::Good ? "good" : "bad", "cell" + std::to_string(number),
             CellFolder() + CellDataFileName(number, side));
    AddCell(cell);
    cell->Letxpos(RandomPlace(kFieldWidth));
    cell->Letypos(RandomPlace(kFieldHeight));
    cell->LetVisible(true);
    cell->GameObject_TurnOn();
}

std::string PlayAreaObject_Bob::CellFolder()
{
    const auto screen = std::dynamic_pointer_cast<GameObject>(GetParent());
    return "\\info\\" + (screen ? screen->GetObjectName() : std::string());
}

// The walk covers the cells present when the click came, not those it adds,
// and ends with the game: a good cell that takes the last life adds no cells
// to the ended game, and no cell after it costs a life or sends a result.
void PlayAreaObject_Bob::Click(std::int16_t x, std::int16_t y, const std::string&)
{
    const std::vector<std::shared_ptr<CellObject>> cells = m_cCells;
    for (const std::shared_ptr<CellObject>& cell : cells) {
        if (HasEnded())
            return;
        if (cell->GetVisible() && cell->AreWeOnTheObject(x, y))
            HitCell(*cell);
    }
}

void PlayAreaObject_Bob::HitCell(CellObject& cell)
{
    if (cell.GetObjectType() == "bad") {
        cell.LetVisible(false);
        PlaySound(cell, "hit");
        return;
    }
    --m_nLives;
    PlaySound(cell, "owww");
    if (m_nLives == 0) {
        EndGame(false);
        return;
    }
    if (m_nCellsMade < kCellsAddedBelow)
        AddBadCells(kCellsAddedPerLife);
}

// Every cell moves, hidden ones too; the visible ones decide the end.
void PlayAreaObject_Bob::PlayTick()
{
    if (m_nGameState != kRunning)
        return;
    bool badVisible = false;
    bool goodVisible = false;
    for (std::size_t i = 0; i < m_cCells.size(); ++i) {
        CellObject& cell = *m_cCells[i];
        const std::string type = cell.GetObjectType();
        if (type == "bad" && cell.GetVisible())
            badVisible = true;
        else if (type == "good" && cell.GetVisible())
            goodVisible = true;
        cell.Update();
    }
    if (!badVisible)
        EndGame(true);
    else if (!goodVisible)
        EndGame(false);
}

void PlayAreaObject_Bob::ShowReplay()
{
    m_nGameState = kWaitingForReplay;
    MessageCalls::SendUp(*m_ptrBaseObject, "showobj_replay", VerifyMode::Off);
}
