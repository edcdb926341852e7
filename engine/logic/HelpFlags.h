#pragma once
// The five first-visit help hints already given, kept in the program folder
// as "HelpSys.txt": five lines, each "True" or "False", in the order of the
// fields below.

#include <string>

struct HelpFlags {
    bool m_bHelpMedicalBookShown = false;
    bool m_bHelpPatientRoomShown = false;
    bool m_bHelpToolRoomShown = false;
    bool m_bHelpElevatorShown = false;
    bool m_bHelpToolItemShown = false;
};

namespace HelpFlagsFile {

inline constexpr const char* kFileName = "HelpSys.txt";

// g_strAppPath + "\HelpSys.txt".
std::string Path();
// A missing file gives five false flags. A line that is missing or is
// neither a truth word nor a number reads as false, and the file is reported.
HelpFlags Load();
// Replaces the file whole, so that a failed write leaves the old one; a
// failure is reported and answered false.
bool Save(const HelpFlags& flags);

}  // namespace HelpFlagsFile
