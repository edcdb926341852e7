/*
 * Tests the file helpers against a temporary folder: OpenTextStream with a read or write mode and
 * a create flag, DoesFileExist and DeleteFileIfExists. Paths are built with backslashes under the
 * folder path, and failures surface as message boxes captured by Boxes() rather than as exceptions
 * or null streams.
 */
#include "engine/globals/FileUtilities.h"

#include <filesystem>

#include "tests/engine/EngineTestSupport.h"

using namespace GlobalVariables;

namespace {

class FileHelpers : public enginetest::EngineTest {
protected:
    // Joins with a backslash as game paths do; the not-found box shows the same path with forward
    // slashes.
    std::string At(const std::string& name) const { return folder.Path() + "\\" + name; }
};

TEST_F(FileHelpers, MissingFileShowsTheNotFoundBoxAndReadsAsEnded)
{
    const std::string path = At("Info\\nothere.txt");
    // Create::No on a missing file still returns a stream object, so a caller that reads on gets
    // empty text instead of a crash.
    auto stream = OpenTextStream(path, OpenMode::ForReading, Create::No);

    ASSERT_EQ(Boxes().size(), 1u);
    // The box names the host path, with one kind of separator.
    EXPECT_EQ(Boxes()[0].text, "File " + folder.Path() + "/Info/nothere.txt not found");
    EXPECT_EQ(Boxes()[0].title, platform::kDefaultMessageBoxTitle);
    EXPECT_EQ(Boxes()[0].buttons, platform::MessageBoxButtons::Ok);
    // A reader that goes on regardless meets the end of the stream.
    ASSERT_NE(stream, nullptr);
    EXPECT_FALSE(stream->IsOpen());
    EXPECT_TRUE(stream->AtEndOfStream());
    EXPECT_EQ(stream->ReadLine(), "");
    EXPECT_EQ(stream->ReadAll(), "");
}

TEST_F(FileHelpers, AFolderOfThatNameIsNoFile)
{
    std::filesystem::create_directories(std::filesystem::path(folder.Path()) / "Info");
    // An empty path is no file either.
    EXPECT_FALSE(DoesFileExist(At("Info")));
    EXPECT_FALSE(DoesFileExist(""));
    // Opening a folder for reading shows the same not-found box as a missing file.
    OpenTextStream(At("Info"), OpenMode::ForReading, Create::No);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "File " + folder.Path() + "/Info not found");
}

TEST_F(FileHelpers, CreateMakesAMissingFileWithoutAMessage)
{
    auto stream = OpenTextStream(At("new.txt"), OpenMode::ForReading, Create::Yes);
    EXPECT_TRUE(stream->IsOpen());
    EXPECT_TRUE(stream->AtEndOfStream());
    // Checked in capitals: file names are expected to match without regard to case, as in the
    // write below where "helpsys.txt" replaces "HelpSys.txt".
    EXPECT_TRUE(DoesFileExist(At("NEW.TXT")));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(FileHelpers, WritingReplacesTheWholeFile)
{
    folder.Put("HelpSys.txt", "True\r\nTrue\r\nTrue\r\n");
    auto stream = OpenTextStream(At("helpsys.txt"), OpenMode::ForWriting, Create::Yes);
    // ForWriting truncates, so the three old lines are gone and only the new CRLF-ended line
    // remains once Close returns true.
    stream->WriteLine("False");
    EXPECT_TRUE(stream->Close());
    EXPECT_EQ(folder.Get("HelpSys.txt"), "False\r\n");

    auto reader = OpenTextStream(At("HelpSys.txt"), OpenMode::ForReading, Create::No);
    EXPECT_EQ(reader->ReadLine(), "False");
    EXPECT_TRUE(reader->AtEndOfStream());
}

TEST_F(FileHelpers, DeleteFileIfExists)
{
    folder.Put("userdata.txt", "begin\r\n");
    // Read-only for the owner, yet the delete is expected to succeed.
    std::filesystem::permissions(std::filesystem::path(folder.Path()) / "userdata.txt",
                                 std::filesystem::perms::owner_read);
    DeleteFileIfExists(At("userdata.txt"));
    EXPECT_FALSE(DoesFileExist(At("userdata.txt")));
    DeleteFileIfExists(At("userdata.txt"));  // nothing there: nothing happens
    // Neither the read-only delete nor the call on the missing file shows a box.
    EXPECT_TRUE(Boxes().empty());
}

}  // namespace
