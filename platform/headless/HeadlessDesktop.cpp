/*
 * Records and traces each link and dialog request. OpenLink answers with the flag the caller set,
 * and a dialog takes the next queued pick.
 */
#include "platform/headless/HeadlessDesktop.h"

#include "platform/Trace.h"

namespace platform {

void HeadlessDesktop::Beep() { TraceBeep(); }

bool HeadlessDesktop::OpenLink(const std::string& address)
{
    // Recorded even when links are refused.
    m_links.push_back(address);
    TraceOpen(address);
    return m_takesLinks;
}

std::optional<std::string> HeadlessDesktop::ChooseFileToOpen(const OpenFileRequest& request)
{
    m_dialogs.push_back(request);
    TracePick(request.title, FilterText(request.filters));
    if (m_picks.empty())
        return std::nullopt;
    std::optional<std::string> pick = std::move(m_picks.front());
    m_picks.pop_front();
    return pick;
}

}  // namespace platform
