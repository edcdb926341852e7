// Whether full screen looks for OpenGL at all: only where a device file of a
// graphics processor is there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/graphics/GraphicsDevice.h"
#include "tests/platform/TempFolder.h"

namespace platform {
namespace {

TEST(GraphicsDevice, OnlyADeviceOfAGraphicsProcessorCounts)
{
    const struct {
        const char* files;  // under the device folder, "" for none
        bool device;
    } cases[] = {
        // clang-format off
        {"", false},
        {"dri/", false},
        {"dri/by-path/", false},
        {"nvidiactl", false},
        {"nvidia-modeset", false},
        {"dri/renderD128", true},
        {"dri/card0", true},
        {"nvidia0", true},
        // clang-format on
    };
    for (const auto& c : cases) {
        testing::TempFolder devices;
        const std::string file = c.files;
        if (!file.empty() && file.back() == '/') {
            std::filesystem::create_directories(std::filesystem::path(devices.Path()) / file);
        } else if (!file.empty()) {
            const std::filesystem::path path = std::filesystem::path(devices.Path()) / file;
            std::filesystem::create_directories(path.parent_path());
            std::ofstream{path};
        }
        EXPECT_EQ(HasGraphicsDevice(devices.Path()), c.device) << "with " << (file.empty() ? "nothing" : c.files);
    }
    EXPECT_FALSE(HasGraphicsDevice("/no/such/folder"));
}

}  // namespace
}  // namespace platform
