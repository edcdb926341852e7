#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

#include "subgames/RegisterAllObjectKinds.h"

namespace {

// The folder of tests/ a test's file lies in: its layer, ctest's label for it.
// The file is named as the compiler was given it: absolute, or relative to
// the build folder when ccache rewrites the paths under its base folder.
std::string_view LayerOf(std::string_view file)
{
    constexpr std::string_view root = TW_TESTS_DIR "/";
    constexpr std::string_view relativeRoot = "tests/";
    if (file.starts_with(root)) {
        file.remove_prefix(root.size());
    } else {
        while (file.starts_with("../") || file.starts_with("./"))
            file.remove_prefix(file.find('/') + 1);
        if (!file.starts_with(relativeRoot))
            return "other";
        file.remove_prefix(relativeRoot.size());
    }
    const std::size_t slash = file.find('/');
    return slash == std::string_view::npos ? "other" : file.substr(0, slash);
}

// Every test as a filter names it, with its layer, one a line
// (cmake/LabelTestsByLayer.cmake turns them into ctest labels).
int ListLayers()
{
    const ::testing::UnitTest& unit = *::testing::UnitTest::GetInstance();
    for (int i = 0; i < unit.total_test_suite_count(); ++i) {
        const ::testing::TestSuite& suite = *unit.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const ::testing::TestInfo& test = *suite.GetTestInfo(j);
            std::cout << suite.name() << '.' << test.name() << ' ' << LayerOf(test.file()) << '\n';
        }
    }
    return std::cout.good() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "--list-layers") == 0)
        return ListLayers();
    RegisterAllObjectKinds();
    return RUN_ALL_TESTS();
}
