#include "engine/sound/DShowObj.h"

#include <algorithm>

#include "engine/globals/GlobalVariables.h"
#include "engine/globals/Text.h"
#include "platform/forms/Dialogs.h"
#include "platform/sound/Media.h"
#include "platform/Trace.h"

namespace {

constexpr std::int32_t kSilentVolume = -10000;
constexpr std::int32_t kFullBalance = 10000;
constexpr double kSlowestRate = 0.1;

void ShowPlayerError(const std::string& text)
{
    platform::GetDialogs().MessageBox(text, GlobalVariables::g_strAppTitle, platform::MessageBoxButtons::Ok);
}

}  // namespace

DShowObj::DShowObj() = default;

DShowObj::~DShowObj() { Remove(); }

void DShowObj::Initialize(const std::string& fileName)
{
    if (Text::EqualsNoCase(fileName, m_strFileName))
        return;
    Remove();
    // The name and the graph are kept also when rendering fails, so that the
    // same file is not tried again. Such a graph plays nothing and never
    // ends, so a state that waits for its sound runs its animation as if the
    // sound played on. Each Initialize that fails tells why.
    m_strFileName = fileName;
    m_ptrGraph = platform::GetMedia().CreatePlayer();
    const platform::MediaOpenResult opened = m_ptrGraph->Open(fileName);
    if (!opened.ok)
        ShowPlayerError(opened.errorText);
    m_ptrGraph->SetRate(1.0);
}

void DShowObj::Remove()
{
    m_bRunning = false;
    if (!m_ptrGraph)
        return;
    m_ptrGraph->Stop();
    m_ptrGraph.reset();
}

void DShowObj::Play()
{
    if (!m_ptrGraph)
        return;
    m_ptrGraph->SetPosition(0.0);
    m_ptrGraph->Run();
    m_bRunning = true;
    platform::TraceSound(m_strFileName);
    TellLateFailure();
}

void DShowObj::Pause()
{
    if (!m_ptrGraph)
        return;
    m_ptrGraph->Pause();
    m_bRunning = false;
}

void DShowObj::StopSound()
{
    if (!m_ptrGraph)
        return;
    m_ptrGraph->Stop();
    m_ptrGraph->SetPosition(0.0);
    m_bRunning = false;
    TellLateFailure();
}

bool DShowObj::IsSounding()
{
    const bool sounding = m_bRunning && m_ptrGraph && m_ptrGraph->GetDuration() > 0.0 && !m_ptrGraph->HasEnded();
    TellLateFailure();
    return sounding;
}

// The poll of the graph's completion with a timeout of msTimeout: the
// players answer at once, so the timeout only matters to the caller's
// contract (the engine always polls with 0).
bool DShowObj::StillPlaying(std::int32_t /*msTimeout*/)
{
    if (!m_ptrGraph)
        return false;
    const bool ended = m_ptrGraph->HasEnded();
    TellLateFailure();
    return !ended;
}

// A file whose header passed may turn out not to play once its sound is
// decoded: it gets the box a file that fails at once gets, and the graph,
// now holding nothing, counts as playing as such a graph does.
void DShowObj::TellLateFailure()
{
    if (const std::string failure = m_ptrGraph ? m_ptrGraph->TakeFailure() : std::string(); !failure.empty())
        ShowPlayerError(failure);
}

void DShowObj::SeekSound(double Amount)
{
    if (!m_ptrGraph)
        return;
    double target = std::clamp(m_ptrGraph->GetPosition() + Amount, 0.0, m_ptrGraph->GetDuration());
    m_ptrGraph->SetPosition(target);
}

double DShowObj::GetPosition() { return m_ptrGraph ? m_ptrGraph->GetPosition() : 0.0; }
double DShowObj::GetDuration() { return m_ptrGraph ? m_ptrGraph->GetDuration() : 0.0; }
double DShowObj::GetRate() { return m_ptrGraph ? m_ptrGraph->GetRate() : 0.0; }

void DShowObj::SetPosition(double& newPosition)
{
    if (!m_ptrGraph)
        return;
    newPosition = std::clamp(newPosition, 0.0, m_ptrGraph->GetDuration());
    m_ptrGraph->SetPosition(newPosition);
}

void DShowObj::SetRate(double& newRate)
{
    // Also a rate that is not a number is not greater than 0.
    if (!(newRate > 0.0))
        newRate = kSlowestRate;
    if (m_ptrGraph)
        m_ptrGraph->SetRate(newRate);
}

std::int32_t DShowObj::GetVolume() { return m_ptrGraph ? m_ptrGraph->GetVolume() : 0; }
std::int32_t DShowObj::GetBalance() { return m_ptrGraph ? m_ptrGraph->GetBalance() : 0; }

void DShowObj::SetVolume(std::int32_t& newVolume)
{
    newVolume = std::clamp(newVolume, kSilentVolume, 0);
    if (m_ptrGraph)
        m_ptrGraph->SetVolume(newVolume);
}

void DShowObj::SetBalance(std::int32_t& newBalance)
{
    newBalance = std::clamp(newBalance, -kFullBalance, kFullBalance);
    if (m_ptrGraph)
        m_ptrGraph->SetBalance(newBalance);
}
