/*
 * Tests WhyNotAGameFolder, which gives no message for a folder it would play and otherwise a
 * refusal that starts with the reason and quotes the full path. The first test builds a tree of
 * folders and checks the start of each refusal. The second changes folder modes, asks through
 * ordinaryuser::Run, which writes each answer as a line of a file, restores the modes, and
 * compares the lines read back.
 */
#include "frontend/GameFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "frontend/Settings.h"

#include "tests/platform/TempFolder.h"
#include "tests/support/OrdinaryUser.h"

namespace {

TEST(GameFolder, OnlyAFolderHoldingInfoIsPlayed)
{
    platform::testing::TempFolder folder;
    // "info" in lower case is played too (case "lower"), so Info is found without regard to case.
    folder.Put("game/Info/screens.txt", "");
    folder.Put("lower/info/screens.txt", "");
    folder.Put("empty/readme.txt", "");
    // Here Info is a file, not a folder, and the folder is refused with "The folder".
    folder.Put("infofile/Info", "");
    folder.Put("plain.txt", "");
    // A backslash is part of a folder's name; it leads to no other folder.
    folder.Put("back\\slash/Info/screens.txt", "");
    // This makes back/slash2 exist, yet "back\\slash2" names one folder that does not exist, so it
    // is refused with "There is no folder".
    folder.Put("back/slash2/Info/screens.txt", "");
    struct Case {
        const char* relative;
        // When not null, the expected refusal starts with this text, then the full path and a
        // closing quote, as checked below.
        const char* refusalStart;  // nullptr: played
    };
    const Case cases[] = {
        {"game", nullptr},
        {"lower", nullptr},
        {"empty", "The folder \""},
        {"infofile", "The folder \""},
        {"nowhere", "There is no folder \""},
        {"plain.txt", "There is no folder \""},
        {"back\\slash", nullptr},
        {"back\\slash2", "There is no folder \""},
    };
    // An empty argument names no folder at all.
    const auto empty = frontend::WhyNotAGameFolder(frontend::ProgramFolderFrom(""));
    // rfind(text, 0) == 0 is a starts-with check; value_or("") turns a missing refusal into a
    // failed check rather than a bad dereference.
    EXPECT_EQ(empty.value_or("").rfind("There is no folder \"\". ", 0), 0u);
    for (const Case& c : cases) {
        const std::string path = folder.Path() + "/" + c.relative;
        const auto refusal = frontend::WhyNotAGameFolder(path);
        if (!c.refusalStart) {
            // gtest evaluates the streamed message only when the check fails, so *refusal is read
            // only when a refusal is present.
            EXPECT_FALSE(refusal) << c.relative << ": " << *refusal;
            continue;
        }
        ASSERT_TRUE(refusal) << c.relative;
        // For "nowhere" the refusal must start with There is no folder, the quoted path
        // "<temp>/nowhere" and its closing quote.
        EXPECT_EQ(refusal->rfind(std::string(c.refusalStart) + path + "\"", 0), 0u) << *refusal;
        EXPECT_NE(refusal->find("A game folder holds the folder Info"), std::string::npos) << *refusal;
    }
}

// A folder the player may not read is told so, not taken for a folder that
// holds no game.
TEST(GameFolder, AFolderThePlayerCannotReadIsToldSo)
{
    namespace fs = std::filesystem;
    platform::testing::TempFolder folder;
    folder.Put("locked/Info/screens.txt", "");
    folder.Put("unlisted/Info/screens.txt", "");
    folder.Put("unsearched/Info/screens.txt", "");
    folder.Put("within/game/Info/screens.txt", "");
    // changed equals relative except for within/game, where only the parent folder loses its
    // rights.
    const struct {
        const char* relative;
        fs::perms mode;
        const char* changed;  // the folder whose mode is set
        bool played;
    } cases[] = {
        {"locked", fs::perms::none, "locked", false},
        // Info by its own name needs no listing of the folder.
        {"unlisted", fs::perms::owner_exec, "unlisted", true},
        {"unsearched", fs::perms::owner_read, "unsearched", false},
        {"within/game", fs::perms::none, "within", false},
    };
    for (const auto& c : cases)
        fs::permissions(fs::path(folder.Path()) / c.changed, c.mode);
    // The tree must be handed over before the run, or the ordinary user could not reach it at all.
    ASSERT_TRUE(ordinaryuser::GiveTree(folder.Path()));
    const std::string said = folder.Path() + "/said.txt";
    // The lambda returns only an exit code, so each answer leaves the run as one line of said.txt,
    // "played" for no refusal.
    const auto ran = ordinaryuser::Run([&] {
        std::ofstream out(said);
        for (const auto& c : cases)
            out << frontend::WhyNotAGameFolder(folder.Path() + "/" + c.relative).value_or("played") << '\n';
        return 0;
    });
    // Full owner rights come back before any skip or assert, so the modes set above do not stay on
    // the temporary tree.
    for (const auto& c : cases)
        fs::permissions(fs::path(folder.Path()) / c.changed, fs::perms::owner_all);
    // An empty result means no run as an ordinary user took place.
    if (!ran)
        GTEST_SKIP() << "root's rights to read every folder cannot be dropped here";
    ASSERT_EQ(ran, 0);
    std::ifstream in(said);
    for (const auto& c : cases) {
        std::string line;
        std::getline(in, line);
        const std::string path = folder.Path() + "/" + c.relative;
        // With only owner_exec, Info can still be looked up by name, so "unlisted" is played; read
        // without exec, no rights, or a locked parent all give the permission refusal.
        EXPECT_EQ(line, c.played ? "played"
                                 : "The folder \"" + path + "\" cannot be read: you do not have permission to read it.")
            << c.relative;
    }
}

}  // namespace
