// The soak script generator: deterministic, played whole by the replay
// parser, exactly as long as asked, never leaving the window or the game.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "tools/replay/ReplayScript.h"
#include "tools/soak/SoakScript.h"

namespace {

// Only the seed and the length are set here; width, height, the exit button and markEveryMs keep
// the struct's own values.
soak::ScriptOptions Options(std::uint64_t seed, std::int64_t virtualMs)
{
    soak::ScriptOptions options;
    options.seed = seed;
    options.virtualMs = virtualMs;
    return options;
}

TEST(SoakScript, TheSameSeedGivesTheSameScriptAndAnotherSeedAnother)
{
    // Equal seeds must give equal text, not just equal lengths.
    EXPECT_EQ(soak::MakeScript(Options(7, 60000)), soak::MakeScript(Options(7, 60000)));
    EXPECT_NE(soak::MakeScript(Options(7, 60000)), soak::MakeScript(Options(8, 60000)));
}

TEST(SoakScript, ParsesWhole_WaitsAddUpAndEndsWithTheSnapshotAndClose)
{
    // 1 ms is the shortest script, 59999 is just under a minute, and ten minutes is a long run.
    for (const std::int64_t virtualMs : {1LL, 59999LL, 10 * 60 * 1000LL}) {
        SCOPED_TRACE(virtualMs);
        const soak::ScriptOptions options = Options(3, virtualMs);
        const replay::Script script = replay::ParseScript(soak::MakeScript(options));
        ASSERT_FALSE(script.error) << script.error->message;
        // The last two commands are always the end snapshot and the close.
        ASSERT_GE(script.commands.size(), 2u);

        std::int64_t waited = 0;
        int escapes = 0;
        // i + 2 < size leaves out the closing snapshot and close, which are checked after the
        // loop.
        for (std::size_t i = 0; i + 2 < script.commands.size(); ++i) {
            const replay::Action& action = script.commands[i].action;
            if (const auto* wait = std::get_if<replay::Wait>(&action))
                waited += wait->ms;
            if (const auto* click = std::get_if<replay::Click>(&action)) {
                EXPECT_GE(click->x, 0);
                EXPECT_LT(click->x, options.width);
                EXPECT_GE(click->y, 0);
                EXPECT_LT(click->y, options.height);
            }
            // Escape asks whether to end the game: the next click says no.
            if (std::holds_alternative<replay::Key>(action))
                ++escapes;
            // Each Escape is paired with the next click, which must be the "no" button; the same
            // click was also checked to lie in the window.
            if (escapes > 0 && std::holds_alternative<replay::Click>(action)) {
                const auto& click = std::get<replay::Click>(action);
                EXPECT_EQ(click.x, options.exitNoX);
                EXPECT_EQ(click.y, options.exitNoY);
                --escapes;
            }
            EXPECT_FALSE(std::holds_alternative<replay::Close>(action));
        }
        EXPECT_EQ(waited, virtualMs);
        // std::get throws if the second-to-last command is not a Snapshot, which gtest reports as
        // a failure.
        const auto& snapshot = std::get<replay::Snapshot>(script.commands[script.commands.size() - 2].action);
        EXPECT_EQ(snapshot.fileName, soak::kEndSnapshot);
        EXPECT_TRUE(std::holds_alternative<replay::Close>(script.commands.back().action));
    }
}

TEST(SoakScript, MarkersFallOnTheirMinute)
{
    // Nine minutes marked every three gives marks at 3 and 6; the mark at 9 would fall where the
    // end snapshot is.
    soak::ScriptOptions options = Options(5, 9 * 60 * 1000);
    options.markEveryMs = 3 * 60 * 1000;
    const replay::Script script = replay::ParseScript(soak::MakeScript(options));
    ASSERT_FALSE(script.error) << script.error->message;

    std::int64_t waited = 0;
    std::vector<std::string> markers;
    for (const replay::Command& command : script.commands) {
        if (const auto* wait = std::get_if<replay::Wait>(&command.action))
            waited += wait->ms;
        const auto* snapshot = std::get_if<replay::Snapshot>(&command.action);
        if (snapshot && snapshot->fileName != soak::kEndSnapshot) {
            // The elapsed wait is turned into whole minutes: 180000 ms gives minute 3.
            EXPECT_EQ(snapshot->fileName, soak::MarkerSnapshot(waited / 60000));
            EXPECT_EQ(waited % options.markEveryMs, 0);
            markers.push_back(snapshot->fileName);
        }
    }
    // None at the end, where the end snapshot is.
    EXPECT_EQ(markers, (std::vector<std::string>{soak::MarkerSnapshot(3), soak::MarkerSnapshot(6)}));
    EXPECT_EQ(waited, options.virtualMs);
}

}  // namespace
