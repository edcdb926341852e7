#pragma once
// The demo's data files as the demo tests read them: a file's lines, the
// paths its lists name, the children of a screen, an object's state table
// and scripts, the patients and the tools on the tool room's shelves.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace demodata {

namespace fs = std::filesystem;

inline const fs::path kData = fs::path(TW_DEMO_SOURCE_DIR) / "data";
inline const fs::path kScreens = kData / "Info" / "screens";
inline const fs::path kGlobalReferences = kData / "Info" / "GlobalReferences";
// The tool room, whose shelves hold the tools.
inline const std::string kToolRoom = "floor1emptyroom";
// The screen of the ending, and its count of the patients cured.
inline const std::string kPartyScreen = "partyscreen";
inline const std::string kCureCount = "curecount";

inline std::vector<std::string> Lines(const fs::path& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// A data path with the demo's directory macros, from an object's folder.
inline fs::path DataPath(std::string path, const fs::path& folder)
{
    std::replace(path.begin(), path.end(), '\\', '/');
    for (const auto& [macro, base] : {std::pair<std::string, fs::path>{"<CurrentDirectory>/", folder},
                                      {"<PreviousDirectory>/", folder.parent_path()},
                                      {"<GlobalDirectory>/", kGlobalReferences}})
        if (path.starts_with(macro))
            return base / path.substr(macro.size());
    return kData / path.substr(path.starts_with("/") ? 1 : 0);
}

// The children of a screen that lie in its own folder.
inline std::vector<fs::path> ChildFolders(const std::string& screen)
{
    std::vector<fs::path> folders;
    for (const std::string& line : Lines(kScreens / screen / "children.txt"))
        if (line.starts_with("<CurrentDirectory>"))
            folders.push_back(DataPath(line.substr(0, line.find(' ')), kScreens / screen).parent_path());
    return folders;
}

inline std::string TypeWord(const fs::path& folder) { return Lines(folder / "desc.txt").at(0); }
inline std::string ObjectName(const fs::path& folder) { return Lines(folder / "desc.txt").at(1); }

// The patient rooms and, in each, its patients' folders.
inline std::vector<std::pair<std::string, fs::path>> PatientFolders()
{
    std::vector<std::pair<std::string, fs::path>> patients;
    for (const char* room : {"floor1room1", "floor2room1"})
        for (const fs::path& folder : ChildFolders(room))
            if (TypeWord(folder) == "patient")
                patients.emplace_back(room, folder);
    return patients;
}

// One row of an object's states.txt: six lines, the last two unused.
struct StateRow {
    std::string name;
    std::string sound;
    std::string animation;
    std::string script;
};

inline std::vector<StateRow> StateTable(const fs::path& folder)
{
    const std::vector<std::string> lines = Lines(folder / "states.txt");
    std::vector<StateRow> rows;
    for (std::size_t i = 0; i + 3 < lines.size(); i += 6)
        rows.push_back({lines[i], lines[i + 1], lines[i + 2], lines[i + 3]});
    return rows;
}

// An object's scripts.txt: each script's name and its file; a script with
// no file of its own ("globalscript_...") is left out.
inline std::map<std::string, fs::path> ScriptFiles(const fs::path& folder)
{
    std::map<std::string, fs::path> scripts;
    const std::vector<std::string> list = Lines(folder / "scripts.txt");
    for (std::size_t i = 0; i + 1 < list.size(); i += 3)
        if (list[i + 1] != "-")
            scripts[list[i]] = DataPath(list[i + 1], folder);
    return scripts;
}

// The file of an object's script: its own, or the global script of the name.
inline fs::path ScriptFile(const std::string& name, const fs::path& folder)
{
    const std::map<std::string, fs::path> files = ScriptFiles(folder);
    return files.contains(name) ? files.at(name) : kGlobalReferences / "scripts" / (name + ".txt");
}

// The tools on the tool room's shelves: each shelf item asks for the tool of
// its own name (the global script "toolitem").
inline std::set<std::string> ShelfTools()
{
    std::set<std::string> tools;
    for (const fs::path& folder : ChildFolders(kToolRoom)) {
        const std::vector<std::string> states = Lines(folder / "states.txt");
        if (states.size() > 3 && states[3] == "toolitem")
            tools.insert(ObjectName(folder));
    }
    return tools;
}

}  // namespace demodata
