// A start on a machine with no sound device and no XDG_RUNTIME_DIR, as on a
// plain X session or in a container: the program says once, in its own
// words, that the game plays without sound, and neither Qt's notice about
// the runtime folder it chose nor the one about the sound server it could
// not reach shows. (The offscreen platform the tests run on adds notices of
// its own, which a real display does not give.)
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/RunningProgram.h"
#include "tests/platform/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Sets environment variables for the programs a test starts (none: unset)
// and puts the old values back afterwards.
class ScopedEnvironment {
public:
    explicit ScopedEnvironment(const std::vector<std::pair<std::string, std::optional<std::string>>>& values)
    {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name.c_str());
            m_old.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            Set(name, value);
        }
    }
    ~ScopedEnvironment()
    {
        for (const auto& [name, value] : m_old)
            Set(name, value);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    static void Set(const std::string& name, const std::optional<std::string>& value)
    {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> m_old;
};

TEST(StartupNotices, AStartWithoutSoundSaysSoOnceAndNothingElse)
{
    platform::testing::TempFolder folder;
    const std::string game = folder.Path() + "/game";
    fs::copy(TW_EXAMPLE_GAME_DIR, game, fs::copy_options::recursive);
    fs::create_directory(folder.Path() + "/tmp");
    // Without XDG_RUNTIME_DIR the lock lies in Qt's runtime folder under
    // TMPDIR, here the test's own, so that no other copy of the program on
    // this machine counts as a running one. No sound server answers at the
    // address given.
    ScopedEnvironment environment({{"XDG_RUNTIME_DIR", std::nullopt},
                                   {"TMPDIR", folder.Path() + "/tmp"},
                                   {"PULSE_SERVER", "unix:" + folder.Path() + "/no-sound-server"}});

    apptest::RunningProgram program({game}, folder.Path() + "/output.txt");
    ASSERT_TRUE(program.Started());
    // The launcher's load takes the lock and makes GameMode.txt before it
    // shows a window.
    ASSERT_TRUE(program.WaitUntil([&] { return fs::exists(game + "/GameMode.txt"); })) << folder.Get("output.txt");
    program.Signal(SIGTERM);
    EXPECT_EQ(program.WaitForExit(), 0);
    const std::string output = folder.Get("output.txt");
    const std::string noSound = "tumblewick: no sound device answered; the game plays without sound\n";
    const std::size_t told = output.find(noSound);
    EXPECT_NE(told, std::string::npos) << output;
    EXPECT_EQ(output.find(noSound, told + 1), std::string::npos) << output;
    EXPECT_EQ(output.find("XDG_RUNTIME_DIR"), std::string::npos) << output;
    EXPECT_EQ(output.find("PulseAudio"), std::string::npos) << output;
}

}  // namespace
