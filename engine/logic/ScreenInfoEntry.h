#pragma once
// One line of the screen list: where a screen's description file is and the
// name written on its second line.

#include <string>

struct ScreenInfoEntry {
    // Relative to the program folder, beginning with a backslash.
    std::string m_strScreenFilePath;
    std::string m_strScreenName;
};
