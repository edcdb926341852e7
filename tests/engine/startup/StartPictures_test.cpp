// The pictures readied for the game's start while the launcher is shown are
// those the start decodes: on the demo, holding them first leaves the start
// nothing to decode, and every one of them is still held by the game once
// the walk lets go of them.
#include "engine/startup/StartPictures.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "frontend/GameStart.h"
#include "platform/files/Files.h"
#include "platform/graphics/PictureStore.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/support/MemoryLimit.h"

namespace {

class StartPictures : public enginetest::EngineTest {};

TEST_F(StartPictures, AreThePicturesTheDemosStartDecodes)
{
    std::filesystem::copy(TW_DEMO_GAME_DIR, folder.Path(), std::filesystem::copy_options::recursive);
    // As the front end walks them: its files confined to the game's folder.
    platform::ConfineFilesTo(folder.Path());
    const std::vector<std::string> paths = GlobalVariables::StartPictures(folder.Path());
    ASSERT_GT(paths.size(), 3u) << "the intro screen, the tool bar, the cursor screen and the global objects";

    std::vector<std::shared_ptr<const platform::Surface>> held;
    for (const std::string& path : paths) {
        held.push_back(platform::SharedPicture(path, platform::PixelFormat::Xrgb8888));
        EXPECT_NE(held.back(), nullptr) << path;
    }
    const std::int64_t readied = platform::PicturePixelsHeld();
    const frontend::GameScreen game = frontend::PlayGameFolder(headless.Window(), folder.Path());
    EXPECT_EQ(platform::PicturePixelsHeld(), readied) << "the start decoded a picture the walk missed";
    held.clear();
    EXPECT_EQ(platform::PicturePixelsHeld(), readied) << "the walk named a picture the start does not hold";
}

// Gigabytes after the last line of the lists and files the walk reads first:
// it reads no more of each than the lines it takes, in little memory.
TEST_F(StartPictures, FilesGrownByGigabytesAreReadNoFurtherThanTheLinesTheWalkTakes)
{
    std::filesystem::copy(TW_DEMO_GAME_DIR, folder.Path(), std::filesystem::copy_options::recursive);
    platform::ConfineFilesTo(folder.Path());
    const std::vector<std::string> whole = GlobalVariables::StartPictures(folder.Path());
    for (const char* file : {"Info/globalgameobjects.txt", "Info/screens.txt", "Info/screens/introscreen/desc.txt",
                             "Info/screens/introscreen/data.txt", "Info/screens/introscreen/anim.txt",
                             "Info/screens/introscreen/children.txt"}) {
        const std::filesystem::path path = std::filesystem::path(folder.Path()) / file;
        std::filesystem::resize_file(path, std::filesystem::file_size(path) + (std::uintmax_t{3} << 29));
    }
    platform::ForgetCachedListings();
    const auto walk = [&] { return GlobalVariables::StartPictures(folder.Path()) == whole ? 0 : 1; };
    EXPECT_EQ(memorylimit::kAvailable ? memorylimit::RunWithRoom(64 << 20, walk) : walk(), 0);
}

TEST_F(StartPictures, AGameWithoutItsListsHasNone)
{
    EXPECT_TRUE(GlobalVariables::StartPictures(folder.Path()).empty());
}

}  // namespace
