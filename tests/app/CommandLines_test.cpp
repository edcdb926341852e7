// The installed programs' command lines, read before any window: --help and
// --version on standard output, a refused line and the usage on standard
// error, a start with no display told in one line of the program's own; all
// with no display to show on.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ProgramVersion.h"
#include "tests/platform/TempFolder.h"

extern char** environ;

namespace {

// status holds the exit code, the negated signal number when a signal ended the program, or -1
// when it could not be started.
struct Ended {
    int status = -1;
    std::string out;
    std::string err;
};

// Each prefix includes the "=", so a variable whose name merely begins with DISPLAY is kept.
bool NamesADisplay(std::string_view variable)
{
    for (std::string_view name : {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="})
        if (variable.starts_with(name))
            return true;
    return false;
}

// The program with neither of the variables that name a display nor Qt's
// platform; display, when given, names one that no server answers.
Ended RunWithoutDisplay(const std::string& program, const std::vector<std::string>& arguments,
                        const std::string& display)
{
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable)
        if (!NamesADisplay(*variable))
            environment.emplace_back(*variable);
    if (!display.empty())
        environment.push_back("DISPLAY=" + display);
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());

    // The pointers point into the strings themselves, so words and environment must outlive the
    // spawn; the closing null is what the argument and environment arrays need.
    auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> list;
        for (std::string& text : texts)
            list.push_back(text.data());
        list.push_back(nullptr);
        return list;
    };
    std::vector<char*> argv = pointers(words);
    std::vector<char*> envp = pointers(environment);

    // Output goes to files in a temporary folder that lives to the end of the function, so both
    // streams can be read whole once the program has ended.
    platform::testing::TempFolder folder;
    const std::string out = folder.Path() + "/out.txt";
    const std::string err = folder.Path() + "/err.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    Ended ended;
    // posix_spawn does no PATH search, so the program must be given as a path.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // The signal is negated so that a crash, for example -6 for SIGABRT, never equals an
        // expected exit status of 0 or 2.
        ended.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    ended.out = folder.Get("out.txt");
    ended.err = folder.Get("err.txt");
    return ended;
}

TEST(CommandLines, AreReadWithNoDisplay)
{
    const std::string game = TW_GAME_EXE;
    const std::string replay = TW_REPLAY_EXE;
    const std::string version = std::string(platform::ProgramVersion()) + "\n";
    const std::string noDisplay = "tumblewick: there is no display to show the game on (";
    // StartsSo asks only that standard error begin with errStarts; IsAll asks that it be exactly
    // that text.
    enum class Err { StartsSo, IsAll };
    struct Case {
        std::string program;
        std::vector<std::string> arguments;
        std::string display;  // empty: none named
        int status;
        std::string outStarts;
        std::string errStarts;
        Err errMatch = Err::StartsSo;
    };
    const Case cases[] = {
        {game, {"--help"}, "", 0, "Usage: tumblewick [options] [GAME_FOLDER]\n", ""},
        {game, {"-h"}, "", 0, "Usage: tumblewick [options] [GAME_FOLDER]\n", ""},
        {game, {"--version"}, "", 0, "tumblewick " + version, ""},
        {game, {"--fullscreen"}, "", 2, "", "tumblewick: unknown argument '--fullscreen'\nUsage: tumblewick [options]"},
        {game,
         {TW_DEMO_GAME_DIR, TW_EXAMPLE_GAME_DIR},
         "",
         2,
         "",
         std::string("tumblewick: unknown argument '") + TW_EXAMPLE_GAME_DIR + "'\nUsage: tumblewick"},
        // One line, and nothing of Qt's.
        {game, {TW_DEMO_GAME_DIR}, "", 2, "", noDisplay + "neither DISPLAY nor WAYLAND_DISPLAY is set)\n", Err::IsAll},
        {game, {TW_DEMO_GAME_DIR}, ":9999", 2, "", noDisplay + "the display :9999 does not answer)\n", Err::IsAll},
        {replay, {"--help"}, "", 0, "Usage: tumblewick-replay [options]\n", ""},
        {replay, {"--version"}, "", 0, "tumblewick-replay " + version, ""},
        {replay, {"--game"}, "", 2, "", "tumblewick-replay: --game needs a value\nUsage: tumblewick-replay"},
        {replay, {"--script", "s.txt"}, "", 2, "", "tumblewick-replay: --game and --script are required\nUsage:"},
    };
    // Copied into a vector so that the generated cases can be appended to it.
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // Words of dashes are no option of either program: the usage, never an abort.
    for (const std::string& program : {game, replay}) {
        // rfind answers npos for a bare name, and adding one gives 0, so the name is kept whole.
        const std::string name = program.substr(program.rfind('/') + 1);
        for (const char* word : {"---", "-----", "-=", "--=x", "--=", "---help"})
            all.push_back({program, {word}, "", 2, "", name + ": unknown argument '" + word + "'\nUsage: " + name});
    }
    for (const Case& c : all) {
        const Ended ended = RunWithoutDisplay(c.program, c.arguments, c.display);
        // Each case needs at least one argument, since front() on an empty list is undefined.
        const std::string line = c.program.substr(c.program.rfind('/') + 1) + " " + c.arguments.front();
        EXPECT_EQ(ended.status, c.status) << line << "\n" << ended.err;
        EXPECT_TRUE(ended.out.starts_with(c.outStarts)) << line << "\n" << ended.out;
        // Paired with the prefix test, an empty outStarts demands no output at all, not just any
        // output.
        EXPECT_EQ(ended.out.empty(), c.outStarts.empty()) << line << "\n" << ended.out;
        EXPECT_TRUE(ended.err.starts_with(c.errStarts)) << line << "\n" << ended.err;
        EXPECT_EQ(ended.err.empty(), c.errStarts.empty()) << line << "\n" << ended.err;
        // For these cases the one line of the program's own must be all there is, so any extra
        // text, such as Qt's, fails the test.
        if (c.errMatch == Err::IsAll) {
            EXPECT_EQ(ended.err, c.errStarts) << line;
        }
    }
}

}  // namespace
