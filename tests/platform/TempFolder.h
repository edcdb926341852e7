/*
 * Makes a fresh folder under the system's temporary folder with mkdtemp and removes it, with all
 * it holds, on destruction. Put and Get reach files by host path without going through the file
 * layer. Both ends call ForgetCachedListings, so the layer's cached listings never describe a
 * folder that has just appeared or gone.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed at the end.

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/Files.h"

namespace platform::testing {

class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tw-platform-XXXXXX").string();
        // mkdtemp rewrites the XXXXXX in place; on failure the path is left empty.
        m_path = ::mkdtemp(pattern.data()) ? pattern : std::string();
        ForgetCachedListings();
    }
    ~TempFolder()
    {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(m_path, ignored);
        ForgetCachedListings();
    }
    // Copies are deleted so two objects never remove the same folder.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_path; }

    // Writes a file by host path, bypassing the layer under test.
    void Put(const std::string& relative, const std::string& bytes) const
    {
        const auto full = std::filesystem::path(m_path) / relative;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << bytes;
    }

    std::string Get(const std::string& relative) const
    {
        std::ifstream in(std::filesystem::path(m_path) / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string m_path;
};

}  // namespace platform::testing
