// The life of a cell game: turning on, the message words, the mouse, the
// start, the stop and the end.
#include "subgames/common/CellListPlayArea.h"

#include <algorithm>
#include <cstdlib>

#include "engine/globals/FileUtilities.h"
#include "engine/globals/GlobalVariables.h"
#include "engine/model/MessageCalls.h"
#include "engine/globals/Module1.h"
#include "engine/globals/Numbers.h"
#include "engine/globals/Text.h"

namespace {

constexpr int kCellListLine = 4;
constexpr int kSettingsLines = 6;
// Far more than six lines take: the demo's hold a few dozen bytes.
constexpr std::size_t kLongestGameSettingsRead = 64 * 1024;

}  // namespace

// Lives start at the kind's creation value; TurnOn overwrites it only when the kind sets a TurnOn
// value.
CellListPlayArea::CellListPlayArea(PlayAreaKind kind) : PlayAreaFrame(kind), m_nLives(KindInfo(kind).livesAtCreation) {}

void CellListPlayArea::TurnOn()
{
    // The shared pointer to itself keeps the area alive through the calls below, even if its last
    // other owner lets go.
    const std::shared_ptr<PlayAreaFrame> keepAlive = shared_from_this();
    // A second TurnOn (the screen shown again without being rebuilt) makes a
    // new set in place of the old one: each game assumes one set.
    DropCells(OutsideCells::Released);
    // A kind with no TurnOn value keeps the lives left from before, so they carry across TurnOns.
    if (Kind().livesAtTurnOn)
        m_nLives = *Kind().livesAtTurnOn;
    // Marked stopped so StartGame, which returns unless stopped, can start it; mouse input is
    // ignored until then.
    m_bStopped = true;
    m_ptrBaseObject->TurnOn();
    // Cells are loaded before PlaceCells and before the timer starts, so the first tick finds the
    // full set.
    LoadCells(m_strCellListPath);
    SendToParent("showobj_Play1");
    PlaceCells();
    StartGameTimer();
    OnTurnedOn();
    RegisterAsCurrent();
}

void CellListPlayArea::TurnOff()
{
    for (std::size_t i = 0; i < m_cCells.size(); ++i)
        m_cCells[i]->TurnOff();
    m_ptrBaseObject->TurnOff();
    KillGameTimer();
}

void CellListPlayArea::UpdateGameObject(std::int16_t X, std::int16_t Y, const std::string& action)
{
    if (m_bStopped || HasEnded())
        return;
    const std::shared_ptr<PlayAreaFrame> keepAlive = shared_from_this();
    if (Text::ContainsNoCase(action, "mouseclick")) {
        ForwardMouse(X, Y, m_strSelectionPrefix + action);
        // ForwardMouse may end the game, so the hook is skipped if it did.
        if (!HasEnded())
            Click(X, Y, action);
    } else if (Text::ContainsNoCase(action, "mouseover")) {
        ForwardMouse(X, Y, m_strSelectionPrefix + action);
        if (!HasEnded())
            Move(X, Y, action);
    }
}

void CellListPlayArea::HandleMessage(const std::string& message, const GameObjectPtr& child, bool verifyMode,
                                     bool& isValid)
{
    const std::shared_ptr<PlayAreaFrame> keepAlive = shared_from_this();
    // Start and stop words come before the game's own words, and both come before select and
    // acceptedcell; anything else goes to the inner object.
    if (HandleStartOrStop(message) || HandleGameWord(message))
        return;
    if (Text::ContainsNoCase(message, "select"))
        Select(message);
    else if (Text::ContainsNoCase(message, "acceptedcell"))
        AcceptCell(verifyMode, isValid);
    else
        m_ptrBaseObject->HandleMessage(message, child, verifyMode, isValid);
}

// "select" followed by cell23-a makes the prefix cell23-a, and the cells
// named after the old prefix's part before its "-" go back to "default".
void CellListPlayArea::Select(const std::string& message)
{
    const std::string selected = Module1::TextBefore(m_strSelectionPrefix, "-");
    if (selected != m_strSelectionPrefix) {
        for (std::size_t i = 0; i < m_cCells.size(); ++i) {
            const std::shared_ptr<CellObject> cell = m_cCells[i];
            if (Text::EqualsNoCase(cell->GetObjectName(), selected))
                MessageCalls::Send(*cell, "reset", nullptr, VerifyMode::Off);
        }
    }
    m_strSelectionPrefix = Module1::RemoveFirst(message, "select");
}

// The selected cell leaves the game; when it was the last, the sub-game is
// done.
void CellListPlayArea::AcceptCell(bool verifyMode, bool& isValid)
{
    // The prefix is cut to its part before "-", which is the cell's name; with no such cell it
    // stays cut and nothing else changes.
    m_strSelectionPrefix = Module1::TextBefore(m_strSelectionPrefix, "-");
    const std::shared_ptr<CellObject> cell = FirstListedCellNamed(m_strSelectionPrefix);
    if (!cell)
        return;
    cell->TurnOff();
    // Removed from both the list and the inner children (first name match only), so later walks
    // and ticks no longer see it.
    std::erase(m_cCells, cell);
    const std::shared_ptr<GameObjectCollection> children = m_ptrBaseObject->GetChildren();
    for (std::size_t i = 0; i < children->Count(); ++i) {
        if (Text::EqualsNoCase(children->At(i)->GetObjectName(), m_strSelectionPrefix)) {
            children->RemoveAt(i);
            break;
        }
    }
    if (Kind().acceptedCells == AcceptedCells::Kept)
        m_cAcceptedCells.push_back(cell);
    else
        ReleaseDropped({cell});
    m_strSelectionPrefix.clear();
    if (m_cCells.empty())
        m_ptrBaseObject->NotifyParent("subgamedone", verifyMode, isValid);
}

std::shared_ptr<CellObject> CellListPlayArea::FirstListedCellNamed(const std::string& name) const
{
    for (const std::shared_ptr<CellObject>& cell : m_cCells)
        if (Text::EqualsNoCase(cell->GetObjectName(), name))
            return cell;
    return nullptr;
}

void CellListPlayArea::Release(bool)
{
    // The list is cleared without releasing its cells; the accepted and outside cells are released
    // together before the frame's own Release.
    m_cCells.clear();
    std::vector<GameObjectPtr> held(m_cAcceptedCells.begin(), m_cAcceptedCells.end());
    held.insert(held.end(), m_cCellsOutsideList.begin(), m_cCellsOutsideList.end());
    m_cAcceptedCells.clear();
    m_cCellsOutsideList.clear();
    ReleaseDropped(held);
    PlayAreaFrame::Release(false);
}

void CellListPlayArea::EndGame(bool Won)
{
    if (!MarkEnded())
        return;
    const std::shared_ptr<PlayAreaFrame> keepAlive = shared_from_this();
    // With MarkStoppedFirst, StopGame returns at once: no "default" state, no "Play1" and no
    // hiding; otherwise it does all three.
    if (Kind().endGameOrder == EndGameOrder::MarkStoppedFirst)
        m_bStopped = true;
    DropCells(OutsideCells::Held);
    StopGame();
    SendResult(Won);
}

void CellListPlayArea::DecrementLife(std::int16_t Amount)
{
    // Amount's sign is ignored, so -3 and 3 both take three lives; with 1 life, 5 gives -4, and
    // the result is saturated to int16.
    m_nLives = Numbers::SaturateToInt16(std::int32_t{m_nLives} - std::abs(std::int32_t{Amount}));
}

void CellListPlayArea::StartGame()
{
    // Starts only from stopped and never after an end, so a second startgame does nothing.
    if (!m_bStopped || HasEnded())
        return;
    m_bStopped = false;
    OnGameStarting();
    for (std::size_t i = 0; i < m_cCells.size(); ++i)
        m_cCells[i]->LetVisible(true);
}

void CellListPlayArea::StopGame()
{
    if (m_bStopped)
        return;
    m_ptrBaseObject->ProcessState("default");
    SendToParent("showobj_Play1");
    m_bStopped = true;
    for (std::size_t i = 0; i < m_cCells.size(); ++i)
        m_cCells[i]->LetVisible(false);
}

void CellListPlayArea::LoadGameSettings(const std::string& path)
{
    const GlobalVariables::TextFileStart start = GlobalVariables::OpenTextStreamStart(path, kLongestGameSettingsRead);
    platform::TextStream& stream = *start.stream;
    m_strGameSettingsPath = path;
    m_bGameSettingsRead = stream.IsOpen();
    std::string cellList;
    bool shortOfLines = false;
    for (int line = 1; line <= kSettingsLines; ++line) {
        // Once the end is met the flag stays set; it records that fewer than six lines were there
        // to read.
        shortOfLines = shortOfLines || stream.AtEndOfStream();
        const std::string text = stream.ReadLine();
        if (line == kCellListLine)
            cellList = text;
    }
    stream.Close();
    // Reported only when the lines ran short and start.cut is set, so a short file with cut unset
    // is not reported.
    if (shortOfLines && start.cut)
        GlobalVariables::ReportReadNoFurther(path, kLongestGameSettingsRead);
    m_strCellListPath =
        cellList.empty() ? "" : GlobalVariables::g_strAppPath + m_ptrBaseObject->LoadCurrentDirectory(cellList);
}

void CellListPlayArea::AddCell(const std::shared_ptr<CellObject>& cell)
{
    m_cCells.push_back(cell);
    m_ptrBaseObject->GetChildren()->Add(cell);
}

void CellListPlayArea::AddCellOutsideList(const std::shared_ptr<CellObject>& cell)
{
    m_ptrBaseObject->GetChildren()->Add(cell);
    m_cCellsOutsideList.push_back(cell);
}

void CellListPlayArea::DropCells(OutsideCells outside)
{
    // A child counts as held when the same pointer is in the outside list; the test compares
    // pointers, not names.
    const auto isHeld = [this](const GameObjectPtr& cell) {
        return std::find(m_cCellsOutsideList.begin(), m_cCellsOutsideList.end(), cell) != m_cCellsOutsideList.end();
    };
    std::vector<GameObjectPtr> dropped;
    // Held cells are filtered out of the taken children, so with Held they remain only in the
    // outside list.
    for (const GameObjectPtr& child : TakeInnerChildren())
        if (!isHeld(child))
            dropped.push_back(child);
    for (const std::shared_ptr<CellObject>& cell : m_cCells)
        dropped.push_back(cell);
    m_cCells.clear();
    // The held cells may have left the inner object's children at an
    // earlier end: they are released from the list that holds them.
    if (outside == OutsideCells::Released) {
        dropped.insert(dropped.end(), m_cCellsOutsideList.begin(), m_cCellsOutsideList.end());
        m_cCellsOutsideList.clear();
    }
    ReleaseDropped(dropped);
}
