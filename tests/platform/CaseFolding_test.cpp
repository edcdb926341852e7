// The one case folding: only A to Z fold, so that a path, a data word and a
// trace prefix compare the same way under any locale.
#include <gtest/gtest.h>

#include <string>

#include "platform/CaseFolding.h"

namespace {

TEST(CaseFolding, FoldsOnlyTheAsciiLetters)
{
    EXPECT_EQ(platform::Fold("Info\\FrontEnd\\Links.TXT"), "info\\frontend\\links.txt");
    EXPECT_TRUE(platform::EqualsNoCase("NoThInG", "nothing"));
    // Latin-1 capital and small E with acute: other bytes compare as they are.
    EXPECT_FALSE(platform::EqualsNoCase("\xC9", "\xE9"));
    EXPECT_EQ(platform::Fold("\xC9"), "\xC9");
}

}  // namespace
