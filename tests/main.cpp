#include <gtest/gtest.h>

#include "subgames/RegisterAllObjectKinds.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    RegisterAllObjectKinds();
    return RUN_ALL_TESTS();
}
