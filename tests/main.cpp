#include <gtest/gtest.h>

#include "objects/RegisterObjectKinds.h"
#include "subgames/RegisterPlayAreaKinds.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    RegisterObjectKinds();
    RegisterPlayAreaKinds();
    return RUN_ALL_TESTS();
}
