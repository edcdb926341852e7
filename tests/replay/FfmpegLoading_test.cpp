// FFmpeg's libraries are loaded by the run that decodes its first sound, and
// by no other: the harness run with the dynamic loader telling which files it
// opens.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/platform/TempFolder.h"

namespace fs = std::filesystem;

namespace {

#if TW_WITH_FFMPEG

// What the loader opened while the harness started the game and closed it.
std::string FilesOpenedPlaying(const fs::path& gameSource)
{
    platform::testing::TempFolder folder;
    const fs::path game = fs::path(folder.Path()) / "game";
    fs::copy(gameSource, game, fs::copy_options::recursive);
    folder.Put("script.txt", "wait 50\nclose\n");
    const std::string command = "LD_DEBUG=files LD_DEBUG_OUTPUT='" + folder.Path() + "/loader' '" + TW_REPLAY_EXE +
                                "' --game '" + game.string() + "' --script '" + folder.Path() +
                                "/script.txt' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    std::string opened;
    // The loader writes one file a process, named with its id.
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        if (entry.path().filename().string().starts_with("loader")) {
            std::ifstream in(entry.path());
            std::ostringstream text;
            text << in.rdbuf();
            opened += text.str();
        }
    return opened;
}

TEST(FfmpegLoading, AGameThatDecodesNoSoundLoadsNoneOfFfmpeg)
{
    const std::string opened = FilesOpenedPlaying(fs::path(TW_FIXTURES_DIR) / "minimal-game");
    ASSERT_NE(opened.find("file="), std::string::npos) << "the loader reported nothing";
    EXPECT_EQ(opened.find("libtw_ffmpeg_decoder"), std::string::npos);
    EXPECT_EQ(opened.find("libavcodec"), std::string::npos);
}

TEST(FfmpegLoading, TheFirstSoundDecodedLoadsTheDecoderModule)
{
    // The demo plays its intro music at once.
    const std::string opened = FilesOpenedPlaying(TW_DEMO_GAME_DIR);
    EXPECT_NE(opened.find("libtw_ffmpeg_decoder"), std::string::npos);
    EXPECT_NE(opened.find("libavcodec"), std::string::npos);
}

#endif

}  // namespace
