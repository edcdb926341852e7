// The help flags: the input is laid down as HelpSys.txt and read; the flags
// read are saved and read again, and must come back the same from a file of
// five truth words.

#include <filesystem>
#include <string>

#include "engine/globals/GlobalVariables.h"
#include "engine/logic/HelpFlags.h"
#include "fuzz/FuzzSupport.h"

namespace {

bool Same(const HelpFlags& a, const HelpFlags& b)
{
    return a.m_bHelpMedicalBookShown == b.m_bHelpMedicalBookShown &&
           a.m_bHelpPatientRoomShown == b.m_bHelpPatientRoomShown && a.m_bHelpToolRoomShown == b.m_bHelpToolRoomShown &&
           a.m_bHelpElevatorShown == b.m_bHelpElevatorShown && a.m_bHelpToolItemShown == b.m_bHelpToolItemShown;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::QuietEngine engine;
    static const fuzz::ScratchFolder folder("help-flags");
    engine.Reset();
    engine.ForgetDialogs();
    GlobalVariables::g_strAppPath = folder.Path();
    folder.Write(HelpFlagsFile::kFileName, fuzz::AsText(data, size));

    const HelpFlags read = HelpFlagsFile::Load();
    fuzz::Check(HelpFlagsFile::Save(read), "the help flags could not be written");
    const std::string saved = folder.Read(HelpFlagsFile::kFileName);
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = saved.find("\r\n", at)) != std::string::npos; at += 2)
        ++lines;
    fuzz::Check(lines == 5, "the help flags are not saved as five lines");
    // A first line of a truth word is the first flag: the file was read.
    const std::string_view input = fuzz::AsText(data, size);
    for (const std::string_view word : {"True\r\n", "False\r\n"})
        if (input.starts_with(word))
            fuzz::Check(saved.starts_with(word), "the help flags file was not read");
    fuzz::Check(Same(HelpFlagsFile::Load(), read), "the help flags read back different");
    return 0;
}
