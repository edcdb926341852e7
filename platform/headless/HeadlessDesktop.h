#pragma once
// A desktop that opens nothing: links, beeps and open-file dialogs are
// recorded and traced; dialogs take queued answers and are cancelled when
// none is queued. The version, the lock folder and whether links are taken
// (as a desktop with no browser takes none) are set by the caller.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/forms/Desktop.h"

namespace platform {

class HeadlessDesktop final : public Desktop {
public:
    void Beep() override;
    bool OpenLink(const std::string& address) override;
    std::optional<std::string> ChooseFileToOpen(const OpenFileRequest& request) override;
    int OsMajorVersion() override { return m_osMajorVersion; }
    std::optional<std::string> InstanceLockFolder() override { return m_lockFolder; }

    // The next dialog's answer; nothing stands for Cancel.
    void QueuePick(std::optional<std::string> path) { m_picks.push_back(std::move(path)); }
    void SetOsMajorVersion(int major) { m_osMajorVersion = major; }
    void SetInstanceLockFolder(std::optional<std::string> folder) { m_lockFolder = std::move(folder); }
    void SetTakesLinks(bool takes) { m_takesLinks = takes; }

    const std::vector<std::string>& OpenedLinks() const { return m_links; }
    const std::vector<OpenFileRequest>& Dialogs() const { return m_dialogs; }

private:
    std::vector<std::string> m_links;
    std::vector<OpenFileRequest> m_dialogs;
    std::deque<std::optional<std::string>> m_picks;
    int m_osMajorVersion = LinuxMajorVersion();
    std::optional<std::string> m_lockFolder;
    bool m_takesLinks = true;
};

}  // namespace platform
