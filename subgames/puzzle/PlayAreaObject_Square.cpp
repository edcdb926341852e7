// The puzzle's part of the play-area frame: turning on, its three message
// words, the mouse, the stop and the end.
#include "subgames/puzzle/PlayAreaObject_Square.h"

#include <array>
#include <string_view>

#include "engine/FileUtilities.h"
#include "engine/Numbers.h"
#include "engine/Text.h"

namespace {

// Mouse actions that reach the tiles.
constexpr std::array<std::string_view, 4> kMouseWords = {"mouseclick", "mousedown", "mouseup", "mouseover"};

bool IsMouseAction(std::string_view action)
{
    for (std::string_view word : kMouseWords)
        if (Text::ContainsNoCase(action, word))
            return true;
    return false;
}

}  // namespace

void PlayAreaObject_Square::TurnOn()
{
    const std::shared_ptr<PlayAreaFrame> keepAlive = shared_from_this();
    // Tiles left from a game the screen's TurnOff interrupted would clash
    // by name with those of the next deal.
    ReleaseDropped(TakeInnerChildren());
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
    ReleaseDropped(TakeInnerChildren());
    m_bStopped = true;
    StopGame();
    SendResult(Won);
}

void PlayAreaObject_Square::StartGame()
{
    if (!m_bStopped || HasEnded())
        return;
    m_bStopped = false;
    m_bBusy = false;
}

void PlayAreaObject_Square::StopGame()
{
    if (m_bStopped)
        return;
    m_ptrBaseObject->ProcessState("default");
    SendToParent("showobj_Play1");
    SendToInner("hideobj_Scoring1");
    ReleaseDropped(TakeInnerChildren());
    m_bStopped = true;
}

void PlayAreaObject_Square::PlayTick() {}

void PlayAreaObject_Square::LoadGameSettings(const std::string& path)
{
    const auto stream = GlobalVariables::OpenTextStream(path, GlobalVariables::OpenMode::ForReading,
                                                        GlobalVariables::Create::No);
    auto number = [&stream] { return Numbers::LeadingNumber(stream->ReadLine()); };
    m_strTileDataFile = stream->ReadLine();
    m_nTimeLimit = Numbers::RoundToInt32(number());
    m_nBoardSize = Numbers::RoundToInt16(number());
    m_nPitch = Numbers::RoundToInt16(number());
    m_nOriginX = Numbers::RoundToInt16(number());
    m_nOriginY = Numbers::RoundToInt16(number());
    m_cPieceNames.clear();
    while (!stream->AtEndOfStream())
        m_cPieceNames.push_back(stream->ReadLine());
    stream->Close();
}
