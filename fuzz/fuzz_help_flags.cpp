// The help flags: the input is laid down as HelpSys.txt and read; the flags
// read are saved and read again, and must come back the same from a file of
// five truth words.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/GlobalVariables.h"
#include "engine/HelpFlags.h"
#include "fuzz/FuzzSupport.h"

namespace {

// One program folder for the whole run, removed when the process ends.
class ProgramFolder {
public:
    ProgramFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tw-fuzz-help-flags-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            fuzz::Fail("no temporary folder for the help flags");
        m_path = pattern;
    }
    ~ProgramFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    const std::string& Path() const { return m_path; }

    void Lay(std::string_view input) const
    {
        std::ofstream(std::filesystem::path(m_path) / HelpFlagsFile::kFileName, std::ios::binary | std::ios::trunc)
            << input;
        platform::ForgetCachedListings();
    }

    std::string Read() const
    {
        std::ifstream in(std::filesystem::path(m_path) / HelpFlagsFile::kFileName, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string m_path;
};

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
    static ProgramFolder folder;
    engine.Reset();
    engine.ForgetDialogs();
    GlobalVariables::g_strAppPath = folder.Path();
    folder.Lay(fuzz::AsText(data, size));

    const HelpFlags read = HelpFlagsFile::Load();
    fuzz::Check(HelpFlagsFile::Save(read), "the help flags could not be written");
    const std::string saved = folder.Read();
    std::size_t lines = 0;
    for (std::size_t at = 0; (at = saved.find("\r\n", at)) != std::string::npos; at += 2)
        ++lines;
    fuzz::Check(lines == 5, "the help flags are not saved as five lines");
    fuzz::Check(Same(HelpFlagsFile::Load(), read), "the help flags read back different");
    return 0;
}
