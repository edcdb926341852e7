// What the four play areas share: loading, the kept children, the game
// timer, the registration and the one result.
#include "subgames/common/PlayAreaFrame.h"

#include <algorithm>

#include "engine/sound/DShowObj.h"
#include "engine/globals/GlobalVariables.h"
#include "engine/model/MessageCalls.h"
#include "engine/globals/Numbers.h"
#include "engine/globals/Text.h"
#include "platform/files/Files.h"
#include "platform/time/Timers.h"

namespace {

// Five lines are skipped, so the settings line read is the sixth.
constexpr int kLinesBeforeSettings = 5;
constexpr std::int16_t kCellDepth = 1;
// Each cell load starts from 300 by 300, because LoadObject takes width and height by reference
// and may change them.
constexpr std::int16_t kCellSize = 300;

// "nothing" in any case, or an empty line, means there is no settings file.
bool NamesNoFile(const std::string& line) { return line.empty() || Text::EqualsNoCase(line, "nothing"); }

}  // namespace

// m_kind refers to a row of the static kinds table, so it stays valid for the area's whole life.
PlayAreaFrame::PlayAreaFrame(PlayAreaKind kind) : m_kind(KindInfo(kind)) {}

PlayAreaFrame::~PlayAreaFrame() { KillGameTimer(); }

void PlayAreaFrame::LoadObject(const std::string& objType, const std::string& objName, const std::string& dataFileName,
                               std::int16_t depth, const std::shared_ptr<ParentObject>& Parent, std::int16_t& width,
                               std::int16_t& height, const std::string& Children, const GameObjectPtr& derivedObject,
                               const std::string&, GdiHandle DrawingSurfaceNew)
{
    // The name is kept as given, before the inner load, for the game's reports.
    m_strDataFileName = dataFileName;
    m_ptrBaseObject->LoadObject(objType, objName, dataFileName, depth, Parent, width, height, Children, derivedObject,
                                "unused", DrawingSurfaceNew);
    const std::string line = SettingsLine(dataFileName);
    // The line is expanded through the inner object only when it names something. An expansion
    // that comes back empty or "nothing" also leads to NoGameSettings.
    const std::string expanded = NamesNoFile(line) ? "" : m_ptrBaseObject->LoadCurrentDirectory(line);
    if (NamesNoFile(expanded))
        NoGameSettings(dataFileName);
    else
        LoadGameSettings(GlobalVariables::g_strAppPath + expanded);
}

// The inner object has already told of a data file that is missing, so it
// is opened again without a message. A data file of five lines or fewer
// names no settings file: read on past its end, the program folder itself
// would be taken for one.
std::string PlayAreaFrame::SettingsLine(const std::string& dataFileName)
{
    const auto stream = platform::OpenTextFile(dataFileName, platform::OpenMode::ForReading, false);
    if (!stream)
        return "";
    for (int i = 0; i < kLinesBeforeSettings && !stream->AtEndOfStream(); ++i)
        stream->ReadLine();
    const std::string line = stream->AtEndOfStream() ? "" : stream->ReadLine();
    stream->Close();
    return line;
}

void PlayAreaFrame::AddChildObject(const GameObjectPtr& newObject)
{
    // Null objects are not stored.
    if (newObject)
        m_cAddedObjects.push_back(newObject);
}

std::string PlayAreaFrame::ProcessState(const std::string& state)
{
    m_ptrBaseObject->ProcessState(state);
    return "";
}

void PlayAreaFrame::Release(bool)
{
    // The list is moved out first so the member is already empty while the objects are released.
    // The clear puts the moved-from vector in a known empty state.
    const std::vector<GameObjectPtr> added = std::move(m_cAddedObjects);
    m_cAddedObjects.clear();
    ReleaseDropped(added);
    // The base release always gets false, whatever finalRelease was.
    ForwardingObject::Release(false);
}

// The id is kept as decimal text and parsed back on every call; "0" means no timer runs.
std::int16_t PlayAreaFrame::GameUpdateTimerID() { return Numbers::ParseInt16(m_strGameUpdateTimerID); }

void PlayAreaFrame::LetGameUpdateTimerID(std::int16_t id) { m_strGameUpdateTimerID = std::to_string(id); }

void PlayAreaFrame::UpdateGameData()
{
    // A stopped game, or one whose EndGame has run, does not tick.
    if (m_bStopped || m_bEnded)
        return;
    // The tick may end the game, and the screen let go of the area.
    const std::shared_ptr<PlayAreaFrame> keepAlive = shared_from_this();
    PlayTick();
}

GameObjectPtr PlayAreaFrame::Self() { return shared_from_this(); }

void PlayAreaFrame::SendToParent(const std::string& message)
{
    // When the parent has gone, the message is not sent.
    if (const std::shared_ptr<ParentObject> parent = GetParent())
        MessageCalls::Send(*parent, message, Self(), VerifyMode::Off);
}

void PlayAreaFrame::SendToInner(const std::string& message)
{
    MessageCalls::Send(*m_ptrBaseObject, message, Self(), VerifyMode::Off);
}

bool PlayAreaFrame::HandleStartOrStop(const std::string& message)
{
    // "startgame" is tested first, and it never contains "stopgame", so a message cannot match
    // both.
    if (Text::EqualsNoCase(message, "startgame"))
        StartGame();
    else if (Text::ContainsNoCase(message, "stopgame"))
        StopGame();
    else
        return false;
    return true;
}

void PlayAreaFrame::ForwardMouse(std::int16_t X, std::int16_t Y, const std::string& action)
{
    // The coordinates are widened to 32 bits before subtracting, so the difference cannot
    // overflow; it is then saturated. With X = 30000 and xpos = -10000 the difference is 40000,
    // which becomes 32767.
    m_ptrBaseObject->UpdateGameObject(Numbers::SaturateToInt16(std::int32_t{X} - Getxpos()),
                                      Numbers::SaturateToInt16(std::int32_t{Y} - Getypos()), action);
}

void PlayAreaFrame::SendResult(bool won)
{
    // The result goes up through the inner object's SendUp, not from this area itself.
    MessageCalls::SendUp(*m_ptrBaseObject, won ? "subgame_won" : "subgame_lost", VerifyMode::Off);
}

bool PlayAreaFrame::MarkEnded()
{
    // Only the first call answers true, so the body of EndGame runs once.
    if (m_bEnded)
        return false;
    m_bEnded = true;
    return true;
}

void PlayAreaFrame::StartGameTimer()
{
    // Any earlier timer is killed, so two timers never tick the same area.
    KillGameTimer();
    const int id = platform::GetTimers().SetTimer(GameTimerIntervalMs(m_kind), m_kind.timerProc);
    // The platform id is saturated into int16 and stored as text.
    LetGameUpdateTimerID(Numbers::SaturateToInt16(id));
}

void PlayAreaFrame::KillGameTimer()
{
    // An id of 0 means none, so a second call, such as the one in the destructor, does nothing.
    if (GameUpdateTimerID() == 0)
        return;
    platform::GetTimers().KillTimer(GameUpdateTimerID());
    LetGameUpdateTimerID(0);
}

// The earlier area is no longer held by this global.
void PlayAreaFrame::RegisterAsCurrent() { *m_kind.current = shared_from_this(); }

void PlayAreaFrame::LoadCell(const GameObjectPtr& cell, const std::string& objType, const std::string& objName,
                             const std::string& dataFileName)
{
    std::int16_t width = kCellSize;
    std::int16_t height = kCellSize;
    // The cell is passed as its own derivedObject, and "nothing" means it has no children. The
    // cell's own LoadObject decides what preferences the inner load receives.
    cell->LoadObject(objType, objName, dataFileName, kCellDepth, Self(), width, height, "nothing", cell, "unused",
                     m_ptrBaseObject->GetDrawingSurface());
}

std::vector<GameObjectPtr> PlayAreaFrame::TakeInnerChildren()
{
    std::vector<GameObjectPtr> taken;
    // A null collection gives an empty list.
    const std::shared_ptr<GameObjectCollection> children = m_ptrBaseObject->GetChildren();
    while (children && !children->IsEmpty()) {
        // The first child is always taken, so each removal shifts nothing that is still to be
        // read.
        taken.push_back(children->At(0));
        children->RemoveAt(0);
    }
    return taken;
}

void PlayAreaFrame::ReleaseDropped(const std::vector<GameObjectPtr>& cells)
{
    for (const GameObjectPtr& cell : cells) {
        // Null entries are skipped.
        if (!cell)
            continue;
        // The player is kept before the release, so a sound that is still playing outlives its
        // cell.
        LetSoundPlayOut(cell->GetDShowObj());
        cell->Release(false);
    }
}

// The release of a cell would destroy its player, and with it the sound the
// game's last event started (a miss, a hit, a click that lost the game).
void PlayAreaFrame::LetSoundPlayOut(const std::shared_ptr<DShowObj>& player)
{
    // Players that have finished are let go on every call, so the list holds only sounding ones.
    std::erase_if(m_cSoundsPlayingOut, [](const std::shared_ptr<DShowObj>& kept) { return !kept->IsSounding(); });
    // Only a player that is sounding and not already kept is added, so a player is never kept
    // twice.
    if (player && player->IsSounding() &&
        std::find(m_cSoundsPlayingOut.begin(), m_cSoundsPlayingOut.end(), player) == m_cSoundsPlayingOut.end())
        m_cSoundsPlayingOut.push_back(player);
}
