// Game paths confined to the game folder: judged by where they lead once
// ".." and symbolic links are followed, not by their text.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/Files.h"
#include "platform/Trace.h"
#include "tests/platform/TempFolder.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

using testing::TempFolder;

class RecordedReports final : public TraceSink {
public:
    void Line(std::string_view kind, std::string_view text) override
    {
        if (kind == "warn")
            lines.emplace_back(text);
    }
    std::vector<std::string> lines;
};

// The game folder "game" holds Info\inside.txt; beside it lies secret.txt.
class PathConfinement : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder.Put("game/Info/inside.txt", "inside\r\n");
        m_folder.Put("secret.txt", "secret\r\n");
        fs::create_directory_symlink(Host("game/Info"), Host("game/Linked"));
        fs::create_directory_symlink(m_folder.Path(), Host("game/Info/out"));
        fs::create_symlink(Host("secret.txt"), Host("game/Info/secret-link.txt"));
        fs::create_symlink(Host("game/Info/inside.txt"), Host("game/Info/inside-link.txt"));
        fs::create_symlink(Host("made-through-a-link.txt"), Host("game/Info/dangling.txt"));
        SetTraceSink(&m_reports);
        ConfineFilesTo(m_folder.Path() + "/game");
    }
    void TearDown() override
    {
        ConfineFilesTo("");
        SetTraceSink(nullptr);
    }

    std::string Host(const std::string& relative) const { return m_folder.Path() + "/" + relative; }
    // A path as the game writes it, from the game folder.
    std::string Game(const std::string& windowsPath) const { return m_folder.Path() + "/game" + windowsPath; }

    TempFolder m_folder;
    RecordedReports m_reports;
};

TEST_F(PathConfinement, PathsLeadingOutOfTheGameFolderAreMissing)
{
    struct Case {
        const char* path;
        bool inside;
    };
    const Case cases[] = {
        {"\\Info\\inside.txt", true},
        {"\\INFO\\.\\Inside.TXT", true},
        {"\\Info\\..\\Info\\inside.txt", true},
        {"\\Linked\\inside.txt", true},  // a link that stays inside
        {"\\Info\\inside-link.txt", true},
        {"\\..\\secret.txt", false},
        {"\\Info\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\etc\\passwd", false},
        {"\\Info\\out\\secret.txt", false},             // a folder link out
        {"\\Info\\secret-link.txt", false},             // a file link out
        {"\\Info\\out\\game\\Info\\inside.txt", true},  // out and back in: where it leads counts
    };
    for (const Case& c : cases) {
        const std::string path = Game(c.path);
        EXPECT_EQ(FileExists(path), c.inside) << c.path;
        EXPECT_EQ(ReadWholeFile(path).has_value(), c.inside) << c.path;
        EXPECT_EQ(OpenTextFile(path, OpenMode::ForReading, false) != nullptr, c.inside) << c.path;
        EXPECT_EQ(ResolvePath(path).empty(), !c.inside) << c.path;
    }
    // One report for each path refused, however often it is asked for.
    ASSERT_EQ(m_reports.lines.size(), 4u);
    EXPECT_EQ(m_reports.lines[0], Game("/../secret.txt") +
                                      ": leads outside the game folder (through \"..\" or a symbolic link);"
                                      " it is not used and counts as missing");
}

TEST_F(PathConfinement, NothingIsWrittenOutsideTheGameFolder)
{
    EXPECT_FALSE(ReplaceFileContents(Game("\\..\\made.txt"), "x"));
    EXPECT_FALSE(fs::exists(Host("made.txt")));
    // A dangling link would make its target wherever it points.
    auto appending = OpenTextFile(Game("\\Info\\dangling.txt"), OpenMode::ForAppending, true);
    if (appending) {
        appending->WriteLine("x");
        EXPECT_FALSE(appending->Close());
    }
    EXPECT_FALSE(fs::exists(Host("made-through-a-link.txt")));
    EXPECT_FALSE(CopyFile(Game("\\Info\\inside.txt"), Game("\\Info\\out\\copied.txt")));
    EXPECT_FALSE(fs::exists(Host("copied.txt")));
    EXPECT_FALSE(DeleteFile(Game("\\Info\\out\\secret.txt")));
    EXPECT_TRUE(fs::exists(Host("secret.txt")));

    // A new file inside is made as ever.
    EXPECT_TRUE(ReplaceFileContents(Game("\\Info\\new.txt"), "new"));
    EXPECT_EQ(m_folder.Get("game/Info/new.txt"), "new");
}

TEST_F(PathConfinement, SpellingsOfOneFileShareTheirCanonicalPath)
{
    const std::optional<std::string> plain = CanonicalPath(Game("\\Info\\inside.txt"));
    ASSERT_TRUE(plain);
    for (const char* spelling :
         {"\\info\\.\\INSIDE.txt", "\\Info\\..\\Info\\inside.txt", "\\Linked\\inside.txt", "\\\\Info\\\\inside.txt"})
        EXPECT_EQ(CanonicalPath(Game(spelling)), plain) << spelling;
    EXPECT_EQ(CanonicalPath(Game("\\Nowhere\\inside.txt")), std::nullopt);
}

TEST_F(PathConfinement, LiftedTheConfinementLetsEveryPathThrough)
{
    ConfineFilesTo("");
    EXPECT_TRUE(FileExists(Game("\\..\\secret.txt")));
    EXPECT_TRUE(FileExists(Game("\\Info\\secret-link.txt")));
    EXPECT_EQ(m_reports.lines, std::vector<std::string>{});
}

}  // namespace
}  // namespace platform
