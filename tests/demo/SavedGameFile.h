#pragma once
// The records of a saved game (userdata.txt) as the demo tests read them: a
// first line of any content, then records up to "end", each "begin", the
// object's name, its state, x, y, "True" or "False", its children's records
// and "end". The engine's own reader is the judge of damaged files; these
// are files the game wrote.

#include <filesystem>
#include <string>
#include <vector>

#include "tests/demo/DemoDataFiles.h"

namespace demodata {

struct SavedRecord {
    std::string name;
    std::string state;
    bool visible = true;
    std::vector<SavedRecord> children;
};

namespace detail {

inline SavedRecord ReadRecord(const std::vector<std::string>& lines, std::size_t& at)
{
    SavedRecord record;
    ++at;  // "begin"
    record.name = lines.at(at++);
    record.state = lines.at(at++);
    at += 2;  // x, y
    record.visible = lines.at(at++) == "True";
    while (lines.at(at) != "end")
        record.children.push_back(ReadRecord(lines, at));
    ++at;
    return record;
}

}  // namespace detail

inline std::vector<SavedRecord> ReadSavedGame(const fs::path& file)
{
    const std::vector<std::string> lines = Lines(file);
    std::vector<SavedRecord> records;
    std::size_t at = 1;
    while (at < lines.size() && lines[at] != "end")
        records.push_back(detail::ReadRecord(lines, at));
    return records;
}

// The first record of that name among records, or none.
inline const SavedRecord* FindRecord(const std::vector<SavedRecord>& records, const std::string& name)
{
    for (const SavedRecord& record : records)
        if (record.name == name)
            return &record;
    return nullptr;
}

}  // namespace demodata
