#pragma once
// Notices Qt prints at every start that tell the player nothing to act on:
// that XDG_RUNTIME_DIR is not set and Qt chose a runtime folder itself, and
// that no sound server answered (the program tells a start without sound once,
// in its own words: app/main.cpp). They are dropped; every other message of
// Qt's goes where it went before.

namespace platform {

// Installs the filter; call it before Qt's application object is made.
void InstallQuietQtNotices();

// Whether a message of Qt's is one of those notices.
bool IsQuietQtNotice(const char* message);

}  // namespace platform
