/*
 * Gives the fuzz targets shared files and fresh engine globals. A ScratchFolder makes a unique
 * temporary folder, lays each input down as files in it, and removes the whole tree when
 * destroyed. Each file written is read back and checked, then the platform's cached listings are
 * dropped so the engine sees the new files. MakeGlobalTables points the engine at that folder and
 * replaces its tables with empty ones. Fail and Check stop the run when a property breaks.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/globals/KeyedCollection.h"
#include "engine/model/GameObject.h"
#include "engine/scripts/ScriptState.h"
#include "engine/sound/SoundState.h"

namespace fuzz {

void Fail(std::string_view what)
{
    // The precision argument bounds the print, since a string_view need not end in a NUL.
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

ScratchFolder::ScratchFolder(std::string_view purpose)
{
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("tw-fuzz-" + std::string(purpose) + "-XXXXXX")).string();
    // mkdtemp replaces the trailing XXXXXX in place, so the buffer must be writable; afterwards it
    // holds the created folder's name.
    if (!::mkdtemp(pattern.data()))
        Fail("no temporary folder for the input's files");
    m_path = pattern;
}

ScratchFolder::~ScratchFolder()
{
    // The error-code overload keeps the destructor from throwing; anything that cannot be removed
    // is left behind.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

void ScratchFolder::Write(const std::filesystem::path& relative, std::string_view text) const
{
    const std::filesystem::path file = std::filesystem::path(m_path) / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    // A target whose input never reaches its file fuzzes nothing at all.
    Check(Read(relative) == text, "the input could not be laid down as its file");
    // The files change behind the platform layer's back.
    platform::ForgetCachedListings();
}

std::string ScratchFolder::Read(const std::filesystem::path& relative) const
{
    std::ifstream in(std::filesystem::path(m_path) / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void ScratchFolder::WriteParts(const std::filesystem::path& relativeFolder, std::span<const char* const> names,
                               std::string_view input) const
{
    const std::filesystem::path folder = std::filesystem::path(m_path) / relativeFolder;
    std::filesystem::create_directories(folder);
    std::size_t at = 0;
    for (const char* name : names) {
        const auto file = folder / name;
        std::error_code ignored;
        // Removing first means no file from an earlier input survives when this input has no part
        // for it.
        std::filesystem::remove(file, ignored);
        // With input "ab\0c" and names x, y, z: x gets "ab" (at 3), y gets "c" (at 5), and z is
        // skipped because 5 > 4; a trailing NUL instead yields an empty file.
        if (at > input.size())
            continue;
        const std::size_t end = std::min(input.find('\0', at), input.size());
        std::ofstream(file, std::ios::binary) << input.substr(at, end - at);
        Check(Read(relativeFolder / name) == input.substr(at, end - at),
              "a part of the input could not be laid down as its file");
        at = end + 1;
    }
    platform::ForgetCachedListings();
}

void MakeGlobalTables(const std::string& programFolder)
{
    GlobalVariables::g_strAppPath = programFolder;
    platform::ConfineFilesTo(programFolder);
    GlobalVariables::g_strAppTitle = "Tumblewick";
    GlobalVariables::g_bUseDirectX = false;
    // Assigning new tables releases those left by the previous input.
    GlobalVariables::g_cGlobalGameObjects = std::make_unique<GameObjectCollection>();
    GlobalVariables::g_cGlobalSoundStates = std::make_unique<KeyedCollection<std::shared_ptr<SoundState>>>();
    GlobalVariables::g_cGlobalScriptStates = std::make_unique<KeyedCollection<std::shared_ptr<ScriptState>>>();
    GlobalVariables::g_cGlobalPictures = std::make_unique<KeyedCollection<std::shared_ptr<PictureReference>>>();
    GlobalVariables::g_cAnimatedObjects = std::make_unique<GameObjectCollection>();
}

}  // namespace fuzz
