// The screen list: the input holds screens.txt and three screen description
// files of the folder Info one after another, each ended by a NUL byte; a
// file whose part is missing is not there. A screen keeper reads the list;
// it must keep each listed screen with a name once, under that name.

#include <array>
#include <string>
#include <vector>

#include "engine/logic/ScreenKeeper.h"
#include "engine/globals/Text.h"
#include "fuzz/FuzzSupport.h"

namespace {

constexpr std::array<const char*, 4> kFiles = {"screens.txt", "one.txt", "two.txt", "three.txt"};

bool IsListed(const std::vector<std::string>& lines, const std::string& path)
{
    for (const std::string& line : lines)
        if (line == path)
            return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::QuietEngine engine;
    static const fuzz::ScratchFolder folder("screen-list");
    engine.Reset();
    GlobalVariables::g_strAppPath = folder.Path();
    platform::ConfineFilesTo(folder.Path());
    folder.WriteParts("Info", kFiles, fuzz::AsText(data, size));

    // No builder: the list is read, no screen is made.
    ScreenKeeper keeper{ScreenKeeper::ScreenBuilder{}};
    keeper.InitializeScreenKeeper("\\Info\\screens.txt", nullptr, 0, {});
    engine.ForgetDialogs();

    const std::vector<std::string> lines = fuzz::LinesOf(folder.Read("Info/screens.txt"));
    const auto& list = keeper.ScreenList();
    fuzz::Check(list.Count() <= lines.size(), "the screen list holds more screens than lines");
    for (std::size_t i = 0; i < list.Count(); ++i) {
        const ScreenInfoEntry& entry = list.At(i);
        fuzz::Check(!entry.m_strScreenName.empty(), "a screen is kept without a name");
        fuzz::Check(IsListed(lines, entry.m_strScreenFilePath), "a screen is kept from a path not in the list");
        fuzz::Check(keeper.DoesScreenExist(entry.m_strScreenName), "a kept screen cannot be found by its name");
        for (std::size_t j = 0; j < i; ++j)
            fuzz::Check(!Text::EqualsNoCase(list.At(j).m_strScreenName, entry.m_strScreenName),
                        "two screens of one name are kept");
    }
    std::vector<std::string> names;
    keeper.EnumerateScreens(names);
    for (const std::string& name : names)
        fuzz::Check(!Text::EqualsNoCase(name, "tools") && !Text::EqualsNoCase(name, "cursors"),
                    "the tool bar or the cursor screen is offered as a screen to go to");
    return 0;
}
