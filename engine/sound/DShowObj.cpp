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
    // The name is kept also when rendering fails, so that the same file is
    // not tried again.
    m_strFileName = fileName;
    std::unique_ptr<platform::MediaPlayer> graph = platform::GetMedia().CreatePlayer();
    const platform::MediaOpenResult opened = graph->Open(fileName);
    if (!opened.ok) {
        // A broken file is told once per run, however often it is asked for.
        if (!opened.failedBefore)
            ShowPlayerError(opened.errorText);
        return;
    }
    graph->SetRate(1.0);
    m_ptrGraph = std::move(graph);
}

void DShowObj::Remove()
{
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
    platform::TraceSound(m_strFileName);
}

void DShowObj::Pause()
{
    if (m_ptrGraph)
        m_ptrGraph->Pause();
}

void DShowObj::StopSound()
{
    if (!m_ptrGraph)
        return;
    m_ptrGraph->Stop();
    m_ptrGraph->SetPosition(0.0);
}

// The poll of the graph's completion with a timeout of msTimeout: the
// players answer at once, so the timeout only matters to the caller's
// contract (the engine always polls with 0).
bool DShowObj::StillPlaying(std::int32_t /*msTimeout*/)
{
    return m_ptrGraph && !m_ptrGraph->HasEnded();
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
