#include "engine/startup/StartPictures.h"

#include <algorithm>
#include <iterator>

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

// The screens the start shows, in the order it shows them.
const char* const kStartScreens[] = {GameLogicLayer::kIntroScreen, GameLogicLayer::kToolsScreen,
                                     GameLogicLayer::kCursorsScreen};

}  // namespace

StartPictureWalk::StartPictureWalk(std::string programFolder)
    : m_folder(std::move(programFolder)), m_screens(std::size(kStartScreens))
{
    // Each global object is walked whole before the next, as they load.
    const std::vector<std::string> globals = Lines(kGlobalObjectsList, kMostLines);
    for (auto it = globals.rbegin(); it != globals.rend(); ++it)
        if (!it->empty())
            m_pending.push_back({*it, 0});
}

bool StartPictureWalk::Next()
{
    if (!m_pending.empty()) {
        const Pending object = std::move(m_pending.back());
        m_pending.pop_back();
        Object(object);
        return true;
    }
    switch (m_stage) {
    case Stage::GlobalObjects:
        m_stage = Stage::Screens;
        m_screenList = Lines(GameLogicLayer::kScreenListFile, kMostLines);
        return true;
    case Stage::Screens:
        if (m_nextScreen < m_screenList.size()) {
            LookAtScreen();
            return true;
        }
        m_stage = Stage::Walked;
        std::erase(m_screens, std::string());
        for (auto it = m_screens.rbegin(); it != m_screens.rend(); ++it)
            m_pending.push_back({*it, 0});
        return !m_pending.empty();
    case Stage::Walked:
        break;
    }
    return false;
}

std::vector<std::string> StartPictureWalk::Lines(const std::string& path, std::size_t count) const
{
    std::vector<std::string> lines;
    const auto file = platform::OpenTextFile(m_folder + path, platform::OpenMode::ForReading, false);
    while (file && !file->AtEndOfStream() && lines.size() < count)
        lines.push_back(file->ReadLine());
    return lines;
}

void StartPictureWalk::Object(const Pending& object)
{
    if (object.depth > kDeepest || !m_seen.insert(Text::Fold(object.description)).second)
        return;
    const std::vector<std::string> lines = Lines(object.description, kChildrenFileLine + 1);
    if (lines.size() <= kChildrenFileLine)
        return;
    // Loading expands the data file's lines and the children's against
    // the data file's own folder.
    const std::string directory = GetRelativeDirectory(object.description);
    const std::string dataFile = ExpandDirectoryMacros(directory, lines[kDataFileLine]);
    const std::string objectDirectory = GetRelativeDirectory(dataFile);
    Picture(dataFile, objectDirectory);

    // Children named by their description files, each walked whole before
    // the next; those that are global objects were walked already.
    const std::string childrenFile = ExpandDirectoryMacros(directory, lines[kChildrenFileLine]);
    if (Text::IsNothing(childrenFile))
        return;
    const std::vector<std::string> children = Lines(childrenFile, kMostLines);
    for (auto line = children.rbegin(); line != children.rend(); ++line) {
        const std::string first = line->substr(0, line->find(' '));
        if (!first.empty() && !Text::ContainsNoCase(*line, "GlobalObject"))
            m_pending.push_back({ExpandDirectoryMacros(objectDirectory, first), object.depth + 1});
    }
}

void StartPictureWalk::Picture(const std::string& dataFile, const std::string& objectDirectory)
{
    const std::vector<std::string> data = Lines(dataFile, kAnimationFileLine + 1);
    if (data.size() <= kAnimationFileLine || Text::IsNothing(data[kAnimationFileLine]))
        return;
    const std::vector<std::string> animation =
        Lines(ExpandDirectoryMacros(objectDirectory, data[kAnimationFileLine]), 1);
    if (animation.empty() || Text::IsNothing(animation[0]))
        return;
    const std::string picture = ExpandDirectoryMacros(objectDirectory, animation[0]);
    if (m_found.insert(Text::Fold(picture)).second)
        m_pictures.push_back(m_folder + picture);
}

// The description file of a listed screen, kept for each start screen it
// names that has none yet.
void StartPictureWalk::LookAtScreen()
{
    const std::string& description = m_screenList[m_nextScreen++];
    const std::vector<std::string> lines = Lines(description, kNameLine + 1);
    for (std::size_t i = 0; i < m_screens.size() && lines.size() > kNameLine; ++i)
        if (m_screens[i].empty() && Text::EqualsNoCase(lines[kNameLine], kStartScreens[i]))
            m_screens[i] = description;
}

std::vector<std::string> StartPictures(const std::string& programFolder)
{
    StartPictureWalk walk(programFolder);
    while (walk.Next()) {
    }
    return walk.Pictures();
}

}  // namespace GlobalVariables
