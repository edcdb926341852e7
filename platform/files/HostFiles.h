#pragma once
// Shared by the file code of this folder: host-path helpers, the listing
// cache behind case-insensitive resolution, and writes that honour the test
// fault hooks. Not for use outside platform/.

#include <optional>
#include <string>
#include <string_view>

namespace platform::hostfiles {

// The folder of a host path as the resolver keys it ("." for a bare name).
std::string FolderOf(const std::string& hostPath);
// Forgets the cached listing of a folder after this layer changed it.
void ListingChanged(const std::string& hostFolder);

// The host path with symbolic links followed and "." and ".." gone; a name
// not there yet (a file about to be made) is put in its folder's. Nothing
// when the folder is missing or the name is a dangling symbolic link.
std::optional<std::string> CanonicalHostPath(const std::string& hostPath);
// Drops the canonical folders kept for CanonicalHostPath.
void ForgetCanonicalFolders();
// Whether the game path, resolved to hostPath, may be used under the
// confinement (reports a refusal once per game path).
bool MayUse(std::string_view gamePath, const std::string& hostPath);
// The game folder as ConfineFilesTo was given it, empty while nothing is
// confined.
const std::string& ConfinedFolder();

bool IsRegularFile(const std::string& hostPath);
// The whole content of a regular file, or nothing when it cannot be read.
std::optional<std::string> ReadHostFile(const std::string& hostPath);

// Writes all of data to fd for the file at targetHostPath, failing as the
// fault hooks ask; alreadyWritten counts bytes this file took before.
bool WriteAll(int fd, std::string_view data, const std::string& targetHostPath, std::size_t alreadyWritten = 0);
bool RenameFails(const std::string& targetHostPath);
// Whether the fault hooks forbid making, writing or deleting this file.
bool NameFails(const std::string& hostPath);

// The temporary file beside a file being replaced: "<file>.tw-<process
// id>-<count>.tmp"; the count keeps two replacements in one run from
// meeting on a stale leftover.
std::string TemporaryNameFor(const std::string& hostPath);
// Replaces a file crash-safely (temporary file, sync, rename).
bool ReplaceHostFile(const std::string& hostPath, std::string_view contents);
// Appends to a file, creating it when missing.
bool AppendHostFile(const std::string& hostPath, std::string_view contents);

}  // namespace platform::hostfiles
