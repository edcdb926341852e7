#include <gtest/gtest.h>

#include "objects/RegisterObjectKinds.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    RegisterObjectKinds();
    return RUN_ALL_TESTS();
}
