#pragma once
// The desktop on Qt: the system beep, Qt's desktop services for links (the
// user's own browser and mail program, never a shell) and Qt's open-file
// dialog. Needs a running Qt application.

#include "platform/forms/Desktop.h"

namespace platform {

class QtDesktop final : public Desktop {
public:
    void Beep() override;
    void OpenLink(const std::string& address) override;
    std::optional<std::string> ChooseFileToOpen(const OpenFileRequest& request) override;
    int OsMajorVersion() override { return LinuxMajorVersion(); }
    // $XDG_RUNTIME_DIR, else Qt's runtime location.
    std::optional<std::string> InstanceLockFolder() override;
};

}  // namespace platform
