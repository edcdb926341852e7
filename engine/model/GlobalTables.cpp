/*
 * Builds the global sound, script and object tables from list files in the program's Info folder,
 * and copies patient script variants into place on disk. Each loader returns at once when its
 * table does not exist. Otherwise it reads its list entry by entry and passes each to an Add
 * helper, where the first entry of a name wins and later ones are reported and skipped. Paths in
 * the lists are relative to g_strAppPath, with directory macros expanded against each path's own
 * directory part. The script installers only change files, so they matter only to scripts read
 * after them.
 */
#include "engine/model/GlobalTables.h"

#include <span>

#include "engine/model/BaseGameObject.h"
#include "engine/globals/DataRecords.h"
#include "engine/globals/FileUtilities.h"
#include "engine/globals/GlobalVariables.h"
#include "engine/model/ObjectFactory.h"
#include "engine/globals/PathUtilities.h"
#include "engine/scripts/ScriptFile.h"
#include "engine/scripts/ScriptState.h"
#include "engine/sound/SoundState.h"
#include "engine/globals/Text.h"
#include "platform/files/Files.h"
#include "platform/Trace.h"

namespace GlobalVariables {

namespace {

// Both carry separators at each end because they are appended straight to g_strAppPath.
constexpr const char* kInfoFolder = "\\Info\\";
constexpr const char* kScriptsFolder = "\\Info\\GlobalReferences\\scripts\\";

// The patient scripts of each set, in copy order.
constexpr const char* kFirstSet[] = {
    "antiseptantPatientIllnessState", "ColdPatientSecondToLastIllnessState",
    "bandaidPatientIllnessState",     "bandaidPatientSecondToLastIllnessState",
    "calaminePatientIllnessState",    "soapPatientIllnessState",
    "waterPatientIllnessState",
};
// kSecondSetSafe holds the same eight scripts and only GrapesPatientIllnessState moves, from last
// to fourth, so just the copy order differs.
constexpr const char* kSecondSetNormal[] = {
    "antiseptantPatientIllnessState",
    "fleapowderPatientIllnessState",
    "FootAndMouthVaccinePatientIllnessState",
    "FleaCollarPatientSecondToLastIllnessState",
    "CalciumShotPatientSecondToLastIllnessState",
    "RabiesVaccinePatientSecondToLastIllnessState",
    "AntibioticPatientSecondToLastIllnessState",
    "GrapesPatientIllnessState",
};
constexpr const char* kSecondSetSafe[] = {
    "antiseptantPatientIllnessState",
    "fleapowderPatientIllnessState",
    "FootAndMouthVaccinePatientIllnessState",
    "GrapesPatientIllnessState",
    "FleaCollarPatientSecondToLastIllnessState",
    "CalciumShotPatientSecondToLastIllnessState",
    "RabiesVaccinePatientSecondToLastIllnessState",
    "AntibioticPatientSecondToLastIllnessState",
};

// Copies each script's variant over its active file. The copy goes through
// a temporary file and a rename, so a failed copy never leaves an active
// script cut short; a missing variant leaves the active script as it was.
// A game that has neither file of a script does not use it and is not told.
// An active script that already holds its variant is left alone: every start
// installs a set, and most starts install the one installed last time.
void InstallPatientScriptSet(std::span<const char* const> scripts, bool normalModeScripts)
{
    // The variant file is the script name plus this suffix: soapPatientIllnessState in safe mode
    // reads soapPatientIllnessStateSafeMode.txt and writes soapPatientIllnessState.txt.
    const char* variant = normalModeScripts ? "NormalMode.txt" : "SafeMode.txt";
    for (const char* script : scripts) {
        const std::string folder = g_strAppPath + kScriptsFolder;
        const std::string from = folder + script + variant;
        const std::string to = folder + script + ".txt";
        const std::optional<std::string> contents = platform::ReadWholeFile(from);
        if (!contents) {
            if (platform::FileExists(to))
                platform::Report(from, "is missing; the active script stays as it was");
            continue;
        }
        // A missing active file reads as no value, which never equals the loaded contents, so it
        // gets written.
        if (platform::ReadWholeFile(to) == contents)
            continue;
        if (!platform::ReplaceFileContents(to, *contents))
            platform::Report(to, "could not be replaced; the active script stays as it was");
    }
}

// Paths of the global lists are expanded against their own directory part.
std::string ExpandGlobalPath(const std::string& path)
{
    return ExpandDirectoryMacros(GetRelativeDirectory(path), path);
}

void AddGlobalSound(const DataRecords::Record& record, const std::string& listName)
{
    // Duplicates are found by the list key, record[0], before anything is built, so a repeated
    // sound costs no loading.
    if (g_cGlobalSoundStates->Contains(record[0])) {
        DataRecords::ReportDuplicate(listName, "sound", record[0]);
        return;
    }
    auto sound = std::make_shared<SoundState>();
    sound->LetName(record[0]);
    // record[1] is the sound file's path after the program folder, and record[2] is its loop
    // setting.
    std::string path = g_strAppPath + ExpandGlobalPath(record[1]);
    sound->Initialize(path, SoundScope::Global);
    sound->SetLoopState(record[2]);
    g_cGlobalSoundStates->Add(sound, record[0]);
}

void AddGlobalScript(const DataRecords::Record& record, const std::string& listName)
{
    if (g_cGlobalScriptStates->Contains(record[0])) {
        DataRecords::ReportDuplicate(listName, "script", record[0]);
        return;
    }
    auto script = std::make_shared<ScriptState>();
    script->LetName(record[0]);
    const std::string path = g_strAppPath + ExpandGlobalPath(record[1]);
    // Include lines in the script are opened through OpenGlobalSubscript, so they resolve the same
    // way as list paths. Unknown verbs are reported, but the script is still added.
    auto file = OpenTextStream(path, OpenMode::ForReading, Create::No);
    ParseScriptFile(*script, *file, path, OpenGlobalSubscript);
    file->Close();
    BaseGameObject::ReportUnknownVerbs(*script, path);
    g_cGlobalScriptStates->Add(script, record[0]);
}

void AddGlobalObject(const std::string& line, GdiHandle surface, const std::shared_ptr<ParentObject>& parent,
                     const std::string& listName)
{
    // CreateGameObject reports its own failures, so a null result here is skipped silently.
    GameObjectPtr object = CreateGameObject(g_strAppPath + line, surface, parent);
    if (!object)
        return;
    const std::string name = object->GetObjectName();
    // Unlike sounds and scripts, the name is known only after the object has loaded, so a
    // duplicate shows up as Add failing, after the work is done.
    if (g_cGlobalGameObjects->Add(object, name))
        return;
    DataRecords::ReportDuplicate(listName, "global object", name);
    // The object that lost is not shared with anyone yet: free its pictures.
    object->Release(true);
}

}  // namespace

void InstallFirstPatientScriptSet(bool normalModeScripts) { InstallPatientScriptSet(kFirstSet, normalModeScripts); }

void InstallSecondPatientScriptSet(bool normalModeScripts)
{
    // The flag picks both the script list and, inside InstallPatientScriptSet, the file suffix.
    InstallPatientScriptSet(normalModeScripts ? std::span<const char* const>(kSecondSetNormal)
                                              : std::span<const char* const>(kSecondSetSafe),
                            normalModeScripts);
}

void LoadGlobalSoundStates()
{
    if (!g_cGlobalSoundStates)
        return;
    const std::string listName = g_strAppPath + kInfoFolder + "globalsoundstates.txt";
    auto file = OpenTextStream(listName, OpenMode::ForReading, Create::No);
    // A record that ReadRecord does not return is skipped, and reading goes on to the end of the
    // list.
    while (!file->AtEndOfStream())
        if (auto record = DataRecords::ReadRecord(*file, 4, listName))
            AddGlobalSound(*record, listName);
    file->Close();
}

// Goes through LoadScriptStatesFile, which can also read other lists into the same table; names
// already there are then reported as duplicates.
void LoadGlobalScriptStates() { LoadScriptStatesFile(g_strAppPath + kInfoFolder + "globalscriptstates.txt"); }

void LoadScriptStatesFile(const std::string& fileName)
{
    if (!g_cGlobalScriptStates)
        return;
    auto file = OpenTextStream(fileName, OpenMode::ForReading, Create::No);
    while (!file->AtEndOfStream())
        if (auto record = DataRecords::ReadRecord(*file, 3, fileName))
            AddGlobalScript(*record, fileName);
    file->Close();
}

std::unique_ptr<platform::TextStream> OpenGlobalSubscript(const std::string& fileName)
{
    return OpenTextStream(g_strAppPath + ExpandGlobalPath(fileName), OpenMode::ForReading, Create::No);
}

void LoadGlobalGameObjects(GdiHandle surface, const std::shared_ptr<ParentObject>& parent)
{
    if (!g_cGlobalGameObjects)
        return;
    // kGlobalObjectsList begins with its own separator.
    const std::string listName = g_strAppPath + kGlobalObjectsList;
    auto file = OpenTextStream(listName, OpenMode::ForReading, Create::No);
    while (!file->AtEndOfStream()) {
        const std::string line = file->ReadLine();
        // An empty line would name the program folder itself.
        if (!line.empty())
            AddGlobalObject(line, surface, parent, listName);
    }
    file->Close();
}

bool DoesGlobalObjectExist(std::string_view name)
{
    // During shutdown this answers false even while the table still holds objects.
    if (g_bReleasingGlobals || !g_cGlobalGameObjects)
        return false;
    return GetGlobalObject(name) != nullptr;
}

// GetGlobalObject, GetGlobalSoundState and GetGlobalScriptState: GlobalLookups.cpp.

std::shared_ptr<platform::DirectDrawSurface7> GetGlobalPicture(std::string_view name)
{
    if (!g_cGlobalPictures)
        return nullptr;
    for (const std::shared_ptr<PictureReference>& picture : *g_cGlobalPictures)
        if (picture && picture->m_strName == name)
            return picture->m_ptrPicture;
    return nullptr;
}

}  // namespace GlobalVariables
