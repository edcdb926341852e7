// The brick game: its field, its tick, its pause for a replay.
#include "subgames/bricks/PlayAreaObject_Bkr.h"

#include <array>

#include "engine/model/MessageCalls.h"
#include "engine/globals/Numbers.h"
#include "engine/globals/Text.h"

namespace {

constexpr int kBricks = 32;
constexpr std::int16_t kPlaying = 1;
constexpr std::int16_t kPausedForReplay = 2;
constexpr std::int16_t kPaddleX = 350;
constexpr std::int16_t kPaddleRow = 550;
constexpr std::int16_t kVelocityX = 1;

// A brick's data file: the first divisor of its number that holds.
struct BrickFile {
    int divisor;
    const char* fileName;
};
constexpr std::array<BrickFile, 4> kBrickFiles = {{
    {6, "\\cell1data.txt"},
    {5, "\\cell2data.txt"},
    {4, "\\cell3data.txt"},
    {3, "\\cell4data.txt"},
}};
constexpr const char* kOtherBrickFile = "\\cell5data.txt";

const char* BrickFileName(int brick)
{
    for (const BrickFile& file : kBrickFiles)
        if (brick % file.divisor == 0)
            return file.fileName;
    return kOtherBrickFile;
}

// Three columns and seven rows; twelve places hold two bricks.
std::int16_t BrickX(int brick) { return static_cast<std::int16_t>(brick % 3 * 50 + 100); }

std::int16_t BrickY(int brick) { return static_cast<std::int16_t>(50 * Numbers::RoundToInt16(brick / 5.0)); }

void PlaySound(GameObject& cell, const std::string& name)
{
    MessageCalls::Interpret(cell, "runsound " + name, VerifyMode::Off);
}

}  // namespace

std::string PlayAreaObject_Bkr::CellFolder()
{
    const auto screen = std::dynamic_pointer_cast<GameObject>(m_ptrBaseObject->GetParent());
    return "\\info\\" + (screen ? screen->GetObjectName() : std::string());
}

void PlayAreaObject_Bkr::LoadCells(const std::string&)
{
    const std::string folder = CellFolder();
    LoadBricks(folder);
    m_ptrBall = std::make_shared<CellObject_BBall>();
    LoadLoneCell(m_ptrBall, "shot", "shot1", folder + "\\balldata.txt", CellObject_BBall::kStartX,
                 CellObject_BBall::kStartY);
    m_ptrPaddle = std::make_shared<CellObject_Blinker>();
    m_ptrPaddle->SetGoodCell(true);
    LoadLoneCell(m_ptrPaddle, "paddle", "paddle1", folder + "\\paddledata.txt", kPaddleX, kPaddleRow);
    // The paddle waits where it stands until the first pointer move: with no
    // goal it would leap to the top-left corner on the first tick.
    m_ptrPaddle->SetGoal(kPaddleX, kPaddleRow);
}

void PlayAreaObject_Bkr::LoadBricks(const std::string& folder)
{
    for (int i = 1; i <= kBricks; ++i) {
        auto brick = std::make_shared<CellObject_Blinker>();
        LoadCell(brick, "cell1", "cell" + std::to_string(i), folder + BrickFileName(i));
        AddCell(brick);
        brick->Letxpos(BrickX(i));
        brick->Letypos(BrickY(i));
        brick->LetVisible(true);
        brick->GameObject_TurnOn();
    }
}

void PlayAreaObject_Bkr::LoadLoneCell(const std::shared_ptr<CellObject>& cell, const std::string& objType,
                                      const std::string& objName, const std::string& dataFileName, std::int16_t x,
                                      std::int16_t y)
{
    LoadCell(cell, objType, objName, dataFileName);
    AddCellOutsideList(cell);
    cell->Letxpos(x);
    cell->Letypos(y);
    cell->GameObject_TurnOn();
}

void PlayAreaObject_Bkr::EnemyFire(std::int16_t, std::int16_t) {}

void PlayAreaObject_Bkr::OnTurnedOn() { m_nGameState = kPlaying; }

void PlayAreaObject_Bkr::OnGameStarting() { m_nGameState = kPlaying; }

// x as the area received it, not made relative.
void PlayAreaObject_Bkr::Move(std::int16_t x, std::int16_t, const std::string&)
{
    if (m_ptrPaddle)
        m_ptrPaddle->SetGoal(x, kPaddleRow);
}

// The whole message "startgame" was tried first, so "restartgame" gets here.
bool PlayAreaObject_Bkr::HandleGameWord(const std::string& message)
{
    if (Text::ContainsNoCase(message, "replaygame"))
        ShowReplay();
    else if (Text::ContainsNoCase(message, "restartgame"))
        m_nGameState = kPlaying;
    else
        return false;
    return true;
}

void PlayAreaObject_Bkr::ShowReplay()
{
    m_nGameState = kPausedForReplay;
    MessageCalls::SendUp(*m_ptrBaseObject, "showobj_replay", VerifyMode::Off);
}

// Every hit test uses the positions before this tick's moves, so the win is
// found one tick after the last brick vanished.
void PlayAreaObject_Bkr::PlayTick()
{
    if (m_nGameState != kPlaying || !m_ptrBall)
        return;
    // One result: after the win the tick stops, so a ball in the gutter in
    // the same tick neither costs a life nor sends a second result.
    if (!MeetBricks()) {
        EndGame(true);
        return;
    }
    if (m_ptrBall->DidWeHitCell(*m_ptrPaddle))
        m_ptrBall->ChangeDirection(*m_ptrPaddle, kVelocityX);
    m_ptrBall->Update();
    m_ptrPaddle->Update();
    if (m_ptrBall->DidWeHitTheGutter())
        LoseBall();
}

// The walk does not stop at a hit: bricks at one place vanish together, and
// the last one met sets the ball's steps.
bool PlayAreaObject_Bkr::MeetBricks()
{
    bool left = false;
    for (std::size_t i = 0; i < m_cCells.size(); ++i) {
        const std::shared_ptr<CellObject> brick = m_cCells[i];
        if (!brick->GetVisible())
            continue;
        left = true;
        if (!m_ptrBall->DidWeHitCell(*brick))
            continue;
        brick->LetVisible(false);
        PlaySound(*brick, "bounce");
        m_ptrBall->ChangeDirection(*brick, kVelocityX);
    }
    return left;
}

void PlayAreaObject_Bkr::LoseBall()
{
    PlaySound(*m_ptrBall, "hit");
    m_ptrBall->ResetBall();
    DecrementLife(1);
    if (m_nLives == 0) {
        EndGame(false);
        return;
    }
    // Through the area's own message handling, which turns it into the pause.
    MessageCalls::Send(*Self(), "replaygame", nullptr, VerifyMode::Off);
}
