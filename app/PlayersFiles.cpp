#include "app/PlayersFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <optional>

#include "engine/logic/HelpFlags.h"
#include "engine/logic/ScreenKeeper.h"
#include "engine/startup/StartupShutdown.h"
#include "frontend/Settings.h"
#include "frontend/wizard/PhotoWizard.h"
#include "platform/CaseFolding.h"

namespace fs = std::filesystem;

namespace app {

namespace {

enum class Kept { Always, OnceTheWizardMadeAFace };

struct PlayersFileName {
    std::string path;  // relative, '/' between folders
    Kept kept;
};

std::string Slashed(std::string path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// The demo ships a default doctor picture: it is the player's only once
// the wizard has made a face to put on it.
std::vector<PlayersFileName> PlayersFileNames()
{
    return {
        {frontend::kPersonalizeFile, Kept::Always},      {frontend::kDifficultyFile, Kept::Always},
        {frontend::kGraphicsFile, Kept::Always},         {frontend::kGameModeFile, Kept::Always},
        {frontend::kDialogModeFile, Kept::Always},       {GlobalVariables::kGameRunningFile, Kept::Always},
        {GlobalVariables::kEventLogFile, Kept::Always},  {kSavedGameFile, Kept::Always},
        {DamagedCopyName(kSavedGameFile), Kept::Always}, {HelpFlagsFile::kFileName, Kept::Always},
        {Slashed(frontend::kFaceFile), Kept::Always},    {Slashed(frontend::kDoctorFile), Kept::OnceTheWizardMadeAFace},
    };
}

std::string Folded(const fs::path& relative) { return platform::Fold(relative.generic_string()); }

enum class Look { Found, Missing, Unreadable };

// A name in a folder of the copy as the game finds it: the name itself, else
// the first of its spellings in another letter case.
Look FindName(const fs::path& folder, const std::string& name, fs::path& found, std::error_code& error)
{
    struct stat info {};
    if (::lstat((folder / name).c_str(), &info) == 0) {
        found = name;
        return Look::Found;
    }
    if (errno == EACCES) {
        error = LastError();
        return Look::Unreadable;
    }
    std::vector<fs::path> spellings;
    for (fs::directory_iterator entry(folder, error); !error && entry != fs::directory_iterator();
         entry.increment(error))
        if (platform::EqualsNoCase(entry->path().filename().string(), name))
            spellings.push_back(entry->path().filename());
    if (error == std::errc::permission_denied)
        return Look::Unreadable;
    error.clear();
    if (spellings.empty())
        return Look::Missing;
    found = *std::min_element(spellings.begin(), spellings.end());
    return Look::Found;
}

// The file of the copy a player's file name leads to, folder by folder.
Look FindFile(const fs::path& copy, const std::string& name, fs::path& relative, fs::path& unreadable,
              std::error_code& error)
{
    relative.clear();
    for (const fs::path& part : fs::path(name)) {
        fs::path found;
        const Look look = FindName(copy / relative, part.string(), found, error);
        if (look == Look::Unreadable)
            unreadable = copy / relative;
        if (look != Look::Found)
            return look;
        relative /= found;
    }
    return Look::Found;
}

std::string CannotRead(const fs::path& what, const std::error_code& error)
{
    return what.string() + " cannot be read (" + error.message() + ")";
}

// Where the file's bytes are, when it is a file of the copy's: a link is
// followed only as far as the copy goes.
std::optional<fs::path> BytesOf(const fs::path& file, const fs::path& realCopy)
{
    struct stat info {};
    const std::optional<fs::path> real = RealPath(file);
    if (!real || !LiesIn(*real, realCopy) || ::stat(real->c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return real;
}

}  // namespace

PlayersFiles FindPlayersFiles(const fs::path& copy)
{
    PlayersFiles found;
    const fs::path realCopy = RealPath(copy).value_or(copy);
    std::map<std::string, PlayersFile> held;
    for (const PlayersFileName& name : PlayersFileNames()) {
        fs::path relative;
        fs::path unreadable;
        std::error_code error;
        const Look look = FindFile(copy, name.path, relative, unreadable, error);
        if (look == Look::Unreadable) {
            found.problem = "the folder " + CannotRead(unreadable, error) + ", so your files in it cannot be kept.";
            return found;
        }
        struct stat info {};
        if (look == Look::Missing || ::lstat((copy / relative).c_str(), &info) != 0)
            continue;
        const std::optional<fs::path> bytes = BytesOf(copy / relative, realCopy);
        if (!bytes) {
            // A file reached through a link that leads out of the copy, or to
            // nothing, is left out and told; a folder, a FIFO or a device is
            // no file the game reads.
            if (S_ISLNK(info.st_mode) || S_ISREG(info.st_mode))
                found.linksOut.push_back(relative);
            continue;
        }
        const int fd = ::open(bytes->c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            found.problem = "your file " + CannotRead(copy / relative, LastError()) + ".";
            return found;
        }
        ::close(fd);
        held.emplace(name.path, PlayersFile{relative, *bytes});
    }
    const bool madeAFace = held.contains(Slashed(frontend::kFaceFile));
    for (const PlayersFileName& name : PlayersFileNames())
        if (const auto it = held.find(name.path); it != held.end() && (name.kept == Kept::Always || madeAFace))
            found.files.push_back(it->second);
    return found;
}

void CarryPlayersFiles(const PlayersFiles& found, const std::vector<fs::path>& gameEntries, const fs::path& into,
                       std::error_code& error, const std::function<void()>& afterStep, const StopAsked& stop)
{
    std::map<std::string, fs::path> inNew;
    for (const fs::path& entry : gameEntries)
        inNew.emplace(Folded(entry), entry);
    for (const PlayersFile& file : found.files) {
        const fs::path& relative = file.relative;
        fs::path target = relative;
        if (const auto it = inNew.find(Folded(relative)); it != inNew.end()) {
            fs::remove(into / it->second, error);
            target = it->second.parent_path() / relative.filename();
        } else if (const auto folder = inNew.find(Folded(relative.parent_path())); folder != inNew.end()) {
            target = folder->second / relative.filename();
        } else {
            fs::create_directories(into / relative.parent_path(), error);
        }
        if (!error)
            CopyRegularFile(file.bytes, into / target, error, stop);
        if (error || (stop && stop()))
            return;
        if (afterStep)
            afterStep();
    }
}

}  // namespace app
