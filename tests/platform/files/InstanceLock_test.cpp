#include "platform/files/InstanceLock.h"

#include <gtest/gtest.h>

#include "tests/platform/TempFolder.h"

namespace platform {
namespace {

TEST(InstanceLock, OneHolderAtATimeAndAFolderThatIsNotThereIsNoLock)
{
    testing::TempFolder folder;
    const std::string path = folder.Path() + "/" + kInstanceLockFile;
    InstanceLock::Outcome outcome{};
    {
        auto first = InstanceLock::Take(path, outcome);
        EXPECT_EQ(outcome, InstanceLock::Outcome::Taken);
        ASSERT_NE(first, nullptr);
        // A second start holds its own open file: it finds the lock taken.
        EXPECT_EQ(InstanceLock::Take(path, outcome), nullptr);
        EXPECT_EQ(outcome, InstanceLock::Outcome::HeldElsewhere);
    }
    // Given back with its holder, as when the first program ends.
    EXPECT_NE(InstanceLock::Take(path, outcome), nullptr);
    EXPECT_EQ(outcome, InstanceLock::Outcome::Taken);

    EXPECT_EQ(InstanceLock::Take(folder.Path() + "/missing/" + kInstanceLockFile, outcome), nullptr);
    EXPECT_EQ(outcome, InstanceLock::Outcome::NotMade);
}

}  // namespace
}  // namespace platform
