/*
 * Compares a map of file names to values against a list kept on disk. Each line of the list is a
 * value, two spaces, then a name. Read and Write convert between a file and the map, and Write
 * emits the entries in map order, which sorts them by name. ExpectSameAsList either rewrites the
 * list when TW_UPDATE_GOLDENS is "1", or reports each difference as a test failure.
 */
#include "support/CheckedInList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace checkedlist {

namespace {

bool UpdatingGoldens()
{
    const char* update = std::getenv("TW_UPDATE_GOLDENS");
    // Only the exact value "1" turns on updating.
    return update && std::string(update) == "1";
}

}  // namespace

std::vector<std::string> Differences(const Entries& listed, const Entries& made)
{
    std::vector<std::string> differences;
    // New and changed names come from the made entries, and gone names come from the listed ones.
    for (const auto& [name, value] : made) {
        const auto was = listed.find(name);
        if (was == listed.end())
            differences.push_back(name + " is new (" + value + ")");
        else if (was->second != value)
            differences.push_back(name + " changed: " + was->second + " is now " + value);
    }
    for (const auto& [name, value] : listed) {
        if (!made.contains(name))
            differences.push_back(name + " is gone (was " + value + ")");
    }
    return differences;
}

Entries Read(const std::filesystem::path& list)
{
    Entries entries;
    std::ifstream in(list);
    std::string line;
    while (std::getline(in, line)) {
        // The line is split at the first pair of spaces, so "abc  dir/f.txt" gives the name
        // "dir/f.txt" and the value "abc". Lines without such a pair are skipped, and a file that
        // cannot be opened reads as empty.
        const std::size_t gap = line.find("  ");
        if (gap != std::string::npos)
            entries[line.substr(gap + 2)] = line.substr(0, gap);
    }
    return entries;
}

void Write(const std::filesystem::path& list, const Entries& entries)
{
    // Binary mode keeps '\n' endings on every platform.
    std::ofstream out(list, std::ios::binary);
    for (const auto& [name, value] : entries)
        out << value << "  " << name << '\n';
}

void ExpectSameAsList(const std::filesystem::path& list, const Entries& made)
{
    // While updating, the list is rewritten and nothing is reported.
    if (UpdatingGoldens()) {
        Write(list, made);
        return;
    }
    const std::vector<std::string> differences = Differences(Read(list), made);
    for (const std::string& difference : differences)
        ADD_FAILURE() << list.filename().string() << ": " << difference;
    if (!differences.empty())
        ADD_FAILURE() << "after an intended change, rerun with TW_UPDATE_GOLDENS=1 to rewrite " << list.string();
}

}  // namespace checkedlist
