/*
 * Looks for device files under the given folder: numbered card or render nodes in its dri
 * subfolder, or numbered nvidia entries in the folder itself.
 */
#include "platform/graphics/GraphicsDevice.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace platform {

namespace {

namespace fs = std::filesystem;

// A name of the prefix followed by a number, as "renderD128" or "nvidia0".
bool IsNumbered(std::string_view name, std::string_view prefix)
{
    // A bare prefix has no number: "card" and "cardx" are refused, while "card0" is accepted.
    if (!name.starts_with(prefix) || name.size() == prefix.size())
        return false;
    name.remove_prefix(prefix.size());
    return std::all_of(name.begin(), name.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

bool HasEntry(const fs::path& folder, std::initializer_list<std::string_view> prefixes)
{
    std::error_code error;
    // Any error ends the walk quietly, so a missing or unreadable folder counts as having no such
    // entry.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        for (std::string_view prefix : prefixes)
            if (IsNumbered(name, prefix))
                return true;
    }
    return false;
}

}  // namespace

bool HasGraphicsDevice(const fs::path& devices)
{
    return HasEntry(devices / "dri", {"renderD", "card"}) || HasEntry(devices, {"nvidia"});
}

}  // namespace platform
