#pragma once
// The pictures the game's start decodes before its first frame, found in
// the game's files as loading finds them: those of the global objects, and
// those of the screens the start shows (the intro screen, the tool bar and
// the cursor screen) down through their children, each object's picture
// being line 1 of the animation file its data file names. They are for
// readying ahead, while the launcher is shown: a picture the walk misses is
// decoded at the start as ever, so the walk reads leniently and reports
// nothing of its own; files are reached through the platform's paths, which refuse
// any that lead out of the folder the files are confined to, and read no
// more of each file than the lines the walk takes.

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace GlobalVariables {

// The walk a step at a time, so that whoever walks it may do other work
// between the steps, however many files a crafted game makes it read.
class StartPictureWalk {
public:
    explicit StartPictureWalk(std::string programFolder);

    // One step: an object's files (its description, data, animation and
    // children files), or one screen of the list looked at. False once the
    // walk is over.
    bool Next();
    // Game paths (the folder followed by the data's own path) of the
    // pictures found so far, each once, in the order the start loads them.
    const std::vector<std::string>& Pictures() const { return m_pictures; }

private:
    enum class Stage { GlobalObjects, Screens, Walked };
    struct Pending {
        std::string description;
        int depth = 0;
    };

    std::vector<std::string> Lines(const std::string& path, std::size_t count) const;
    void Object(const Pending& object);
    void Picture(const std::string& dataFile, const std::string& objectDirectory);
    void LookAtScreen();

    std::string m_folder;
    Stage m_stage = Stage::GlobalObjects;
    // Objects still to walk, the next one last.
    std::vector<Pending> m_pending;
    // The screen list, and the description found for each screen the start
    // shows.
    std::vector<std::string> m_screenList;
    std::size_t m_nextScreen = 0;
    std::vector<std::string> m_screens;
    std::set<std::string> m_seen;
    std::set<std::string> m_found;
    std::vector<std::string> m_pictures;
};

// The whole walk at once.
std::vector<std::string> StartPictures(const std::string& programFolder);

}  // namespace GlobalVariables
