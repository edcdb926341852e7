#include "engine/startup/StartPictures.h"

#include <set>

#include "engine/globals/PathUtilities.h"
#include "engine/globals/Text.h"
#include "engine/logic/GameLogicLayer.h"
#include "engine/model/GlobalTables.h"
#include "platform/files/Files.h"

namespace GlobalVariables {

namespace {

// Lines of an object description file.
constexpr std::size_t kNameLine = 1;
constexpr std::size_t kDataFileLine = 6;
constexpr std::size_t kChildrenFileLine = 7;
// Line 2 of a data file names the animation file, whose line 1 is the picture.
constexpr std::size_t kAnimationFileLine = 1;
// Deeper than loading itself goes, and more lines than a game's list holds.
constexpr int kDeepest = 64;
constexpr std::size_t kMostLines = 4096;

class Walk {
public:
    explicit Walk(const std::string& programFolder) : m_folder(programFolder) {}

    std::vector<std::string> pictures;

    // The first lines of a file of the game (a path of the data's own).
    std::vector<std::string> Lines(const std::string& path, std::size_t count) const
    {
        std::vector<std::string> lines;
        const auto file = platform::OpenTextFile(m_folder + path, platform::OpenMode::ForReading, false);
        while (file && !file->AtEndOfStream() && lines.size() < count)
            lines.push_back(file->ReadLine());
        return lines;
    }

    void Object(const std::string& description, int depth)
    {
        if (depth > kDeepest || !m_seen.insert(Text::Fold(description)).second)
            return;
        const std::vector<std::string> lines = Lines(description, kChildrenFileLine + 1);
        if (lines.size() <= kChildrenFileLine)
            return;
        // Loading expands the data file's lines and the children's against
        // the data file's own folder.
        const std::string directory = GetRelativeDirectory(description);
        const std::string dataFile = ExpandDirectoryMacros(directory, lines[kDataFileLine]);
        const std::string objectDirectory = GetRelativeDirectory(dataFile);
        Picture(dataFile, objectDirectory);
        Children(ExpandDirectoryMacros(directory, lines[kChildrenFileLine]), objectDirectory, depth);
    }

    // The description file of each listed screen named so, in their order.
    std::vector<std::string> Screens(const std::vector<const char*>& names) const
    {
        std::vector<std::string> named(names.size());
        for (const std::string& description : Lines(GameLogicLayer::kScreenListFile, kMostLines)) {
            const std::vector<std::string> lines = Lines(description, kNameLine + 1);
            for (std::size_t i = 0; i < names.size() && lines.size() > kNameLine; ++i)
                if (named[i].empty() && Text::EqualsNoCase(lines[kNameLine], names[i]))
                    named[i] = description;
        }
        std::erase(named, std::string());
        return named;
    }

private:
    void Picture(const std::string& dataFile, const std::string& objectDirectory)
    {
        const std::vector<std::string> data = Lines(dataFile, kAnimationFileLine + 1);
        if (data.size() <= kAnimationFileLine || Text::IsNothing(data[kAnimationFileLine]))
            return;
        const std::vector<std::string> animation =
            Lines(ExpandDirectoryMacros(objectDirectory, data[kAnimationFileLine]), 1);
        if (animation.empty() || Text::IsNothing(animation[0]))
            return;
        const std::string picture = ExpandDirectoryMacros(objectDirectory, animation[0]);
        if (m_pictures.insert(Text::Fold(picture)).second)
            pictures.push_back(m_folder + picture);
    }

    // Children named by their description files; those that are global
    // objects were walked already.
    void Children(const std::string& childrenFile, const std::string& objectDirectory, int depth)
    {
        if (Text::IsNothing(childrenFile))
            return;
        for (const std::string& line : Lines(childrenFile, kMostLines)) {
            const std::string first = line.substr(0, line.find(' '));
            if (!first.empty() && !Text::ContainsNoCase(line, "GlobalObject"))
                Object(ExpandDirectoryMacros(objectDirectory, first), depth + 1);
        }
    }

    std::string m_folder;
    std::set<std::string> m_seen;
    std::set<std::string> m_pictures;
};

}  // namespace

std::vector<std::string> StartPictures(const std::string& programFolder)
{
    Walk walk(programFolder);
    for (const std::string& description : walk.Lines(kGlobalObjectsList, kMostLines))
        if (!description.empty())
            walk.Object(description, 0);
    for (const std::string& screen :
         walk.Screens({GameLogicLayer::kIntroScreen, GameLogicLayer::kToolsScreen, GameLogicLayer::kCursorsScreen}))
        walk.Object(screen, 0);
    return std::move(walk.pictures);
}

}  // namespace GlobalVariables
