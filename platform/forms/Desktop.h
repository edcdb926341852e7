#pragma once
// What the front end asks of the desktop beyond its windows: a beep, opening
// a web page or a new mail in the user's own programs, the open-file dialog,
// the system's version and the folder that holds the running-instance lock.
// The real backend uses Qt's desktop services (never a shell); the headless
// one records each request in the trace and opens nothing.

#include <optional>
#include <string>
#include <vector>

namespace platform {

// One choice of an open-file dialog's type list: what the user reads and
// the name patterns it stands for, separated by ";" ("*.jpg;*.jpeg").
struct FileFilter {
    std::string label;
    std::string patterns;
};

class Form;

struct OpenFileRequest {
    std::string title;
    std::vector<FileFilter> filters;  // the first is chosen at the start
    const Form* owner = nullptr;      // the window the dialog belongs to
};

// The filter as the trace shows it: every label and pattern list, joined by "|".
std::string FilterText(const std::vector<FileFilter>& filters);

class Desktop {
public:
    virtual ~Desktop() = default;
    virtual void Beep() = 0;
    // Hands an address ("https://...", "mailto:...") to the desktop; the
    // caller has checked it. False when no program could be given it;
    // true says only that one was.
    virtual bool OpenLink(const std::string& address) = 0;
    // The chosen file's path, or nothing when the dialog was cancelled. The
    // dialog opens in the user's pictures folder (or home) the first time,
    // afterwards in the folder of the last file chosen.
    virtual std::optional<std::string> ChooseFileToOpen(const OpenFileRequest& request) = 0;
    // The system's major version as the front end tests it (5 is the
    // oldest it runs on without asking).
    virtual int OsMajorVersion() = 0;
    // The folder for the running-instance lock; nothing: no lock is taken.
    virtual std::optional<std::string> InstanceLockFolder() = 0;
};

Desktop& GetDesktop();
void SetDesktop(Desktop* desktop);

// The running Linux kernel's major version, never below 5.
int LinuxMajorVersion();

}  // namespace platform
