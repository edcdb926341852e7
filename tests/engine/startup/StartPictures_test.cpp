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

TEST_F(StartPictures, AGameWithoutItsListsHasNone)
{
    EXPECT_TRUE(GlobalVariables::StartPictures(folder.Path()).empty());
}

}  // namespace
