#pragma once
// A list kept in the tree of one value for each file the build makes ("VALUE
// NAME" a line, sorted by name: sha256sum's form for checksums), so that a
// test can name exactly which made file changed. TW_UPDATE_GOLDENS=1 rewrites
// the list from what the build made instead.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace checkedlist {

// Name to value.
using Entries = std::map<std::string, std::string>;

// One line for each file that changed, is new or is gone, naming it.
std::vector<std::string> Differences(const Entries& listed, const Entries& made);

// Reads a list; a missing file reads as empty.
Entries Read(const std::filesystem::path& list);
void Write(const std::filesystem::path& list, const Entries& entries);

// Checks the made entries against the list (or rewrites it when updating) and
// reports each difference as a test failure.
void ExpectSameAsList(const std::filesystem::path& list, const Entries& made);

}  // namespace checkedlist
