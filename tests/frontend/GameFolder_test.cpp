#include "frontend/GameFolder.h"

#include <gtest/gtest.h>

#include "frontend/Settings.h"

#include "tests/platform/TempFolder.h"

namespace {

TEST(GameFolder, OnlyAFolderHoldingInfoIsPlayed)
{
    platform::testing::TempFolder folder;
    folder.Put("game/Info/screens.txt", "");
    folder.Put("lower/info/screens.txt", "");
    folder.Put("empty/readme.txt", "");
    folder.Put("infofile/Info", "");
    folder.Put("plain.txt", "");
    struct Case {
        const char* relative;
        const char* refusalStart;  // nullptr: played
    };
    const Case cases[] = {
        {"game", nullptr},
        {"lower", nullptr},
        {"empty", "The folder \""},
        {"infofile", "The folder \""},
        {"nowhere", "There is no folder \""},
        {"plain.txt", "There is no folder \""},
    };
    // An empty argument names no folder at all.
    const auto empty = frontend::WhyNotAGameFolder(frontend::ProgramFolderFrom(""));
    EXPECT_EQ(empty.value_or("").rfind("There is no folder \"\". ", 0), 0u);
    for (const Case& c : cases) {
        const std::string path = folder.Path() + "/" + c.relative;
        const auto refusal = frontend::WhyNotAGameFolder(path);
        if (!c.refusalStart) {
            EXPECT_FALSE(refusal) << c.relative << ": " << *refusal;
            continue;
        }
        ASSERT_TRUE(refusal) << c.relative;
        EXPECT_EQ(refusal->rfind(std::string(c.refusalStart) + path + "\"", 0), 0u) << *refusal;
        EXPECT_NE(refusal->find("A game folder holds the folder Info"), std::string::npos) << *refusal;
    }
}

}  // namespace
