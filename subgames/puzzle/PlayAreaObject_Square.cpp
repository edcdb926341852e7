// The sliding-tile puzzle: turning on, its three message words, the deal,
// the clicks, the glides' ends, the tick with its time limit, the stop and
// the end.
#include "subgames/puzzle/PlayAreaObject_Square.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/globals/Field.h"
#include "engine/globals/FileUtilities.h"
#include "engine/globals/Numbers.h"
#include "engine/globals/Text.h"
#include "platform/time/Random.h"
#include "platform/Trace.h"
#include "subgames/puzzle/SquareDeal.h"
#include "subgames/puzzle/SquareSettings.h"

namespace {

// Mouse actions that reach the tiles.
constexpr std::array<std::string_view, 4> kMouseWords = {"mouseclick", "mousedown", "mouseup", "mouseover"};

constexpr std::int16_t kSlideSteps = 7;
constexpr std::int16_t kShakeSteps = 3;
constexpr std::int16_t kFlightSteps = 10;
// Glides of a shake after its first jitter: a second jitter, the way home.
constexpr std::int16_t kShakeMovesAfterFirst = 2;
constexpr float kJitterSpan = 50;
constexpr float kFlightSpan = 100;
// Seconds from the solve's whole-second mark to the win.
constexpr float kSecondsBeforeWin = 2;

bool IsMouseAction(std::string_view action)
{
    for (std::string_view word : kMouseWords)
        if (Text::ContainsNoCase(action, word))
            return true;
    return false;
}

std::int16_t Round(float value) { return Numbers::RoundToInt16(value); }

float Draw() { return platform::GetRandom().Next(); }

}  // namespace

void PlayAreaObject_Square::TurnOn()
{
    const std::shared_ptr<PlayAreaFrame> keepAlive = shared_from_this();
    // Tiles left from a game the screen's TurnOff interrupted would clash
    // by name with those of the next deal.
    DropTiles();
    m_bStopped = true;
    for (const char* message : {"hideobj_HOK1", "hideobj_EOK1", "showobj_Play1", "showobj_Help1"})
        SendToParent(message);
    SendToInner("hideobj_Scoring1");
    StartGameTimer();
    RegisterAsCurrent();
    m_ptrBaseObject->TurnOn();
}

void PlayAreaObject_Square::TurnOff()
{
    m_ptrBaseObject->TurnOff();
    KillGameTimer();
}

void PlayAreaObject_Square::UpdateGameObject(std::int16_t X, std::int16_t Y, const std::string& action)
{
    if (m_bStopped || m_bBusy || HasEnded() || !IsMouseAction(action))
        return;
    const std::shared_ptr<PlayAreaFrame> keepAlive = shared_from_this();
    ForwardMouse(X, Y, action);
}

void PlayAreaObject_Square::HandleMessage(const std::string& message, const GameObjectPtr& child, bool verifyMode,
                                          bool& isValid)
{
    const std::shared_ptr<PlayAreaFrame> keepAlive = shared_from_this();
    if (HandleStartOrStop(message))
        return;
    if (Text::EqualsNoCase(message, "endgame"))
        EndGame(false);
    else
        m_ptrBaseObject->HandleMessage(message, child, verifyMode, isValid);
}

void PlayAreaObject_Square::EndGame(bool Won)
{
    if (!MarkEnded())
        return;
    const std::shared_ptr<PlayAreaFrame> keepAlive = shared_from_this();
    DropTiles();
    m_bStopped = true;
    StopGame();
    SendResult(Won);
}

void PlayAreaObject_Square::StartGame()
{
    if (!m_bStopped || HasEnded() || !m_bBoardReady)
        return;
    m_bStopped = false;
    m_bSolved = false;
    m_bBusy = false;
    m_nShakeMovesLeft = 0;
    m_ptrShakingTile.reset();
    m_mark.Take();
    DropTiles();
    m_aBoard = DealSquareBoard(m_nBoardSize, platform::GetRandom());
    MakeTiles();
}

void PlayAreaObject_Square::MakeTiles()
{
    const std::string tileDataFile = m_ptrBaseObject->LoadCurrentDirectory(m_strTileDataFile);
    const int hole = static_cast<int>(m_aBoard.size());
    for (int p = 1; p < hole; ++p) {
        auto tile = std::make_shared<CellObject_Square>();
        const std::string name = "Square" + std::to_string(p);
        LoadCell(tile, name, name, tileDataFile);
        tile->TurnOn(HomeX(p), HomeY(p));
        const std::int16_t piece = m_aBoard[static_cast<std::size_t>(p - 1)];
        tile->ProcessState(m_cPieceNames[static_cast<std::size_t>(piece - 1)]);
        m_ptrBaseObject->GetChildren()->Add(tile, name);
        m_aTiles.push_back(tile);
    }
    m_nTileWidth = m_aTiles.back()->Getwidth();
    m_nTileHeight = m_aTiles.back()->Getheight();
}

void PlayAreaObject_Square::StopGame()
{
    if (m_bStopped)
        return;
    m_ptrBaseObject->ProcessState("default");
    SendToParent("showobj_Play1");
    SendToInner("hideobj_Scoring1");
    DropTiles();
    m_bStopped = true;
}

void PlayAreaObject_Square::DropTiles()
{
    ReleaseDropped(TakeInnerChildren());
    m_aTiles.clear();
    m_ptrShakingTile.reset();
}

void PlayAreaObject_Square::PlayTick()
{
    // A tile's arrival may test the board, which changes nothing of the list.
    const std::vector<std::shared_ptr<CellObject_Square>> tiles = m_aTiles;
    for (const std::shared_ptr<CellObject_Square>& tile : tiles)
        tile->Update();
    const float elapsed = m_mark.Elapsed();
    if (m_bSolved && elapsed > kSecondsBeforeWin)
        EndGame(true);
    else if (static_cast<double>(elapsed) >= m_nTimeLimit)
        EndGame(false);
}

bool PlayAreaObject_Square::CheckPosition(const CoordObject& pos) const
{
    return pos.X >= 0 && pos.Y >= 0 && pos.X + m_nTileWidth <= kFieldWidth && pos.Y + m_nTileHeight <= kFieldHeight;
}

void PlayAreaObject_Square::SquareClicked(CellObject_Square& Caller, const std::string& Which)
{
    if (m_bStopped || HasEnded() || m_bBusy || m_bSolved)
        return;
    const auto named = std::find(m_cPieceNames.rbegin(), m_cPieceNames.rend(), Which);
    if (named == m_cPieceNames.rend())
        return;
    // A name beyond the last piece has no place on the board.
    const auto piece = static_cast<std::int16_t>(m_cPieceNames.rend() - named);
    if (piece >= static_cast<int>(m_aBoard.size()))
        return;
    const auto at = std::find(m_aBoard.rbegin(), m_aBoard.rend(), piece);
    const int p = static_cast<int>(m_aBoard.rend() - at);
    const int d = HoleBeside(p);
    m_bBusy = true;
    if (d >= 1) {
        m_aBoard[static_cast<std::size_t>(d - 1)] = piece;
        m_aBoard[static_cast<std::size_t>(p - 1)] = 0;
        Caller.SetGoal(HomeX(d), HomeY(d), kSlideSteps);
        return;
    }
    m_ptrShakingTile = Caller.shared_from_this();
    m_nShakePosition = static_cast<std::int16_t>(p - 1);
    m_nShakeMovesLeft = kShakeMovesAfterFirst;
    Jitter();
}

// The tests run in this order and the last that finds the hole wins; those
// on p mod n keep a tile at a row's end from moving into the next row.
int PlayAreaObject_Square::HoleBeside(int p) const
{
    const int n = m_nBoardSize;
    const int last = n * n;
    auto isHole = [this](int q) { return m_aBoard[static_cast<std::size_t>(q - 1)] == 0; };
    int d = -1;
    if (p - n > 0 && isHole(p - n))
        d = p - n;
    if (p - 1 > 0 && p % n != 1 && isHole(p - 1))
        d = p - 1;
    if (p + n <= last && isHole(p + n))
        d = p + n;
    if (p % n != 0 && isHole(p + 1))
        d = p + 1;
    return d;
}

void PlayAreaObject_Square::Jitter()
{
    const int p = m_nShakePosition + 1;
    const float rx = Draw();
    const float ry = Draw();
    m_ptrShakingTile->SetGoal(Round(static_cast<float>(HomeX(p)) + rx * kJitterSpan - kJitterSpan / 2),
                              Round(static_cast<float>(HomeY(p)) + ry * kJitterSpan - kJitterSpan / 2), kShakeSteps);
}

void PlayAreaObject_Square::AnimationDone()
{
    if (m_bSolved)
        return;  // the tiles flying off
    if (m_nShakeMovesLeft != 0) {
        if (--m_nShakeMovesLeft == 0) {
            const int p = m_nShakePosition + 1;
            m_ptrShakingTile->SetGoal(HomeX(p), HomeY(p), kShakeSteps);
        } else {
            Jitter();
        }
        return;
    }
    if (InOrder()) {
        m_bSolved = true;
        m_mark.Take();
        FlyOff();
    }
    m_bBusy = false;
}

bool PlayAreaObject_Square::InOrder() const
{
    for (std::size_t p = 1; p < m_aBoard.size(); ++p)
        if (m_aBoard[p - 1] != static_cast<std::int16_t>(p))
            return false;
    return true;
}

// A tile sent left lands up to 100 pixels past the screen's left edge by its
// right side, not its left, so that a tile wider than that span leaves the
// screen whole instead of piling up at the edge.
void PlayAreaObject_Square::FlyOff()
{
    for (const std::shared_ptr<CellObject_Square>& tile : m_aTiles) {
        const float r0 = Draw();
        const float r1 = Draw();
        const float r2 = Draw();
        const std::int16_t x = r0 < 0.5F
                                   ? Numbers::SaturateToInt16(std::int64_t{Round(-kFlightSpan * r1)} - tile->Getwidth())
                                   : Round(kFieldWidth + kFlightSpan * r1);
        tile->SetGoal(x, Round(kFieldHeight * r2), kFlightSteps);
    }
}

std::int16_t PlayAreaObject_Square::HomeX(int p) const
{
    return static_cast<std::int16_t>((p - 1) % m_nBoardSize * m_nPitch + m_nOriginX);
}

std::int16_t PlayAreaObject_Square::HomeY(int p) const
{
    return static_cast<std::int16_t>((p - 1) / m_nBoardSize * m_nPitch + m_nOriginY);
}

void PlayAreaObject_Square::LoadGameSettings(const std::string& path)
{
    const GlobalVariables::TextFileStart start = GlobalVariables::OpenTextStreamStart(path, kLongestSquareSettingsRead);
    const bool opened = start.stream->IsOpen();
    const SquareSettingsRead read = ReadSquareSettings(*start.stream);
    start.stream->Close();
    if (read.namesLeftOut)
        platform::ReportMistake(path, "names more than " + std::to_string(kMostPieceNames) +
                                          " pieces, more than the largest board has places; the rest are ignored");
    else if (start.cut)
        GlobalVariables::ReportReadNoFurther(path, kLongestSquareSettingsRead);
    const SquareSettings& s = read.settings;
    m_strTileDataFile = s.strTileDataFile;
    m_nTimeLimit = s.nTimeLimit;
    m_nBoardSize = s.nBoardSize;
    m_nPitch = s.nPitch;
    m_nOriginX = s.nOriginX;
    m_nOriginY = s.nOriginY;
    m_cPieceNames = s.cPieceNames;
    m_bBoardReady = opened && read.problem.empty();
    // A file that is not there has had its box already.
    if (opened && !read.problem.empty())
        platform::Report(path, read.problem + "; no puzzle is dealt");
}

void PlayAreaObject_Square::NoGameSettings(const std::string& dataFileName)
{
    m_bBoardReady = false;
    // A data file that is not there has had its box already.
    if (GlobalVariables::DoesFileExist(dataFileName))
        platform::Report(dataFileName, "names no square settings file on line 6; no puzzle is dealt");
}
