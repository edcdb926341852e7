#pragma once
// The desktop on Qt: the system beep, Qt's desktop services for links (the
// user's own browser and mail program, never a shell) and Qt's open-file
// dialog, owned by the window that asks. Needs a running Qt application.

#include <string>

#include "platform/forms/Desktop.h"

namespace platform {

class QtDesktop final : public Desktop {
public:
    void Beep() override;
    bool OpenLink(const std::string& address) override;
    std::optional<std::string> ChooseFileToOpen(const OpenFileRequest& request) override;
    int OsMajorVersion() override { return LinuxMajorVersion(); }
    // $XDG_RUNTIME_DIR, else Qt's runtime location.
    std::optional<std::string> InstanceLockFolder() override;

private:
    std::string m_lastFolder;  // of the last file chosen; empty: none yet
};

}  // namespace platform
