// Loading a base object from its data files and the path macros of its
// data-file paths. Every file is read line by line; a line's meaning is its
// place in its record. Faults of hand-written data are reported and read
// past (engine/globals/DataRecords.h), so that one bad file never stops the game.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/model/BaseGameObject.h"
#include "engine/sound/DShowObj.h"
#include "engine/globals/DataRecords.h"
#include "engine/globals/Field.h"
#include "engine/globals/FileUtilities.h"
#include "engine/model/GlobalTables.h"
#include "engine/globals/GlobalVariables.h"
#include "engine/model/MessageCalls.h"
#include "engine/globals/Module1.h"
#include "engine/globals/Numbers.h"
#include "engine/model/ObjectFactory.h"
#include "engine/model/ObjState.h"
#include "engine/globals/PathUtilities.h"
#include "engine/scripts/ScriptFile.h"
#include "engine/scripts/ScriptState.h"
#include "engine/sound/SoundState.h"
#include "engine/globals/Text.h"
#include "platform/forms/Dialogs.h"
#include "platform/files/Files.h"
#include "platform/Trace.h"

using namespace GlobalVariables;

namespace {

// A states record is six lines long; LoadObjectStates reads only the first four (name, sound
// state, animation state, script state), and the other two are still consumed with each record.
constexpr std::size_t kStateRecordLines = 6;
// A sound record holds its name, its file path, its loop state and a line of options, in that
// order.
constexpr std::size_t kSoundRecordLines = 4;
// A script record holds its name and its script file path; its third line is read with the record
// but not used here.
constexpr std::size_t kScriptRecordLines = 3;

// The directory above one with its trailing backslash: "\Info\rooms\hall\"
// gives "\Info\rooms\"; empty when there is none.
std::string ParentDirectory(const std::string& directory)
{
    // An empty directory returns at once, which also keeps the size() - 1 below from wrapping.
    if (directory.empty())
        return {};
    // Without its trailing backslash, the last backslash FindLast finds is the one before the last
    // folder name, so the prefix it bounds is the parent.
    const std::string_view withoutLast(directory.data(), directory.size() - 1);
    const int lastBackslash = Module1::FindLast(withoutLast, "\\");
    return std::string(withoutLast.substr(0, static_cast<std::size_t>(lastBackslash)));
}

// What a preferences line asks of its object once all its words are read.
struct Preferences {
    // A preferences line with no state word still sends the object to "default", since
    // ApplyPreferences always calls ProcessState.
    std::string startState = "default";
    // Empty unless a runstate word is seen; only then is a runstate_ message sent.
    std::optional<std::string> runState;
    // Set by any visible word, even one with no value or an unknown value, so "visible" alone
    // leaves visibility as it was; without any visible word the object is made visible.
    bool hasVisibilityWord = false;
};

using PreferenceValue = std::optional<std::string>;

// "visible_on" and "visible_off" set visibility, case ignored; any other value still counts as a
// visibility word.
void ApplyVisible(GameObject& target, const PreferenceValue& value, Preferences& wanted)
{
    wanted.hasVisibilityWord = true;
    if (value && Text::EqualsNoCase(*value, "on"))
        target.LetVisible(true);
    else if (value && Text::EqualsNoCase(*value, "off"))
        target.LetVisible(false);
}

// A depth word is matched, so it stops the keyword search, but it changes nothing.
void ApplyDepth(GameObject&, const PreferenceValue&, Preferences&) {}

void ApplyState(GameObject&, const PreferenceValue& value, Preferences& wanted)
{
    if (value)
        wanted.startState = *value;
}

void ApplyRunState(GameObject&, const PreferenceValue& value, Preferences& wanted)
{
    if (value)
        wanted.runState = *value;
}

// A position that is not a number leaves the position as it was.
std::optional<std::int16_t> PositionOf(const PreferenceValue& value)
{
    if (!value)
        return std::nullopt;
    const std::optional<double> number = Numbers::Parse(*value);
    if (!number)
        return std::nullopt;
    return Numbers::RoundToInt16(*number);
}

// "xpos_40" moves the object to x 40; "xpos" alone or "xpos_left" leaves x unchanged.
void ApplyXPos(GameObject& target, const PreferenceValue& value, Preferences&)
{
    if (const auto x = PositionOf(value))
        target.Letxpos(*x);
}

void ApplyYPos(GameObject& target, const PreferenceValue& value, Preferences&)
{
    if (const auto y = PositionOf(value))
        target.Letypos(*y);
}

struct PreferenceKeyword {
    const char* keyword;
    void (*apply)(GameObject& target, const PreferenceValue& value, Preferences& wanted);
};

// The preference keywords, tested in this order; other keywords are ignored.
constexpr PreferenceKeyword kPreferenceKeywords[] = {
    {"visible", ApplyVisible},   {"depth", ApplyDepth}, {"state", ApplyState},
    {"runstate", ApplyRunState}, {"xpos", ApplyXPos},   {"ypos", ApplyYPos},
};

// Only the first two "_" parts count: "state_open_door" asks for state "open". The keyword is
// matched without case, and the first equal keyword in table order applies.
void ApplyPreferenceWord(GameObject& target, const std::string& word, Preferences& wanted)
{
    const std::vector<std::string> parts = SplitWords(word, "_");
    if (parts.empty())
        return;
    // A word with no "_" gives its keyword no value, which every Apply function treats as leaving
    // things as they were.
    const PreferenceValue value = parts.size() > 1 ? PreferenceValue(parts[1]) : std::nullopt;
    for (const PreferenceKeyword& keyword : kPreferenceKeywords)
        if (Text::EqualsNoCase(parts[0], keyword.keyword)) {
            keyword.apply(target, value, wanted);
            return;
        }
}

// Children files inside children files: a real game nests a few levels. A
// crafted one nesting thousands deep makes paths thousands of folders long,
// and every file of every object costs as much as its path.
constexpr std::size_t kMostChildrenNesting = 64;

// The children files being read, outermost first: a children file that
// lists itself, directly or through the objects it names, would otherwise
// load without end. Files are compared by where their paths lead, since
// "<CurrentDirectory>\.\desc.txt" names the same folder in new words at
// every step.
class ChildrenFileGuard {
public:
    enum class Entry { Entered, ListsItself, TooDeep };

    // Depth is checked first, so a file past the limit is refused without being resolved or
    // compared.
    explicit ChildrenFileGuard(const std::string& path)
    {
        // Depth counts the children files now open: with 64 open, the next one is refused.
        if (Open().size() >= kMostChildrenNesting) {
            m_entry = Entry::TooDeep;
            return;
        }
        // The key is where the path leads, from CanonicalPath when that gives a result, else from
        // ResolvePath.
        std::string key = platform::CanonicalPath(path).value_or(platform::ResolvePath(path));
        // A key already open means this file is being read further out, so reading it again would
        // recurse.
        if (std::find(Open().begin(), Open().end(), key) != Open().end()) {
            m_entry = Entry::ListsItself;
            return;
        }
        // The key is pushed only on Entered, and the destructor pops only then. The guard is a
        // local of LoadChildrenObjects that outlives the nested loads it starts, so pushes and
        // pops pair up last in, first out.
        Open().push_back(std::move(key));
    }
    ~ChildrenFileGuard()
    {
        if (m_entry == Entry::Entered)
            Open().pop_back();
    }
    // A copy would pop the same entry twice.
    ChildrenFileGuard(const ChildrenFileGuard&) = delete;
    ChildrenFileGuard& operator=(const ChildrenFileGuard&) = delete;

    Entry Outcome() const { return m_entry; }

private:
    // One stack shared by every guard, kept in a function-local static so it exists before the
    // first guard uses it.
    static std::vector<std::string>& Open()
    {
        static std::vector<std::string> open;
        return open;
    }

    // Stays Entered unless the constructor refuses the file.
    Entry m_entry = Entry::Entered;
};

// Shows a message box with OK only, titled with the application title, naming the file by its
// shown path.
void RefuseChildrenFileLoop(const std::string& path)
{
    platform::GetDialogs().MessageBox("The children file " + platform::ShownPath(path) +
                                          " lists itself, directly or through the objects it names;"
                                          " it is not read again there.",
                                      g_strAppTitle, platform::MessageBoxButtons::Ok);
}

}  // namespace

// The order matters: the data file loads states, frames, sounds and scripts before the preferences
// run ProcessState and a runstate message against them, and children come last so they are added
// to the object's outer.
void BaseGameObject::LoadObject(const std::string& objType, const std::string& objName, const std::string& dataFileName,
                                std::int16_t depth, const std::shared_ptr<ParentObject>& Parent, std::int16_t& width,
                                std::int16_t& height, const std::string& Children, const GameObjectPtr& derivedObject,
                                const std::string& preferences, GdiHandle DrawingSurfaceNew)
{
    m_ptrDerivedObject = derivedObject;
    // The stored directory is relative to the application path, which each loader puts back in
    // front after macro expansion.
    const std::string relativePath = Module1::RemoveFirst(dataFileName, g_strAppPath);
    // Keeps the path up to its last backslash, the folder that <CurrentDirectory> and
    // <PreviousDirectory> are built from.
    m_strObjectDirectory = relativePath.substr(0, static_cast<std::size_t>(Module1::FindLast(relativePath, "\\")));
    m_hDrawingSurface = DrawingSurfaceNew;
    m_strObjectType = objType;
    m_strObjectName = objName;
    m_vDepth = depth;
    // The position starts at 0,0; xpos and ypos preference words may move it later.
    SetDrawn(m_nXPos, std::int16_t{0});
    SetDrawn(m_nYPos, std::int16_t{0});
    m_ptrParent = Parent;

    LoadDataFile(dataFileName);
    m_strCurrAnimationState.clear();
    CheckPicture();

    // The object takes the size of the first frame of its frames file.
    if (m_cAnimationFrames.IsEmpty()) {
        m_nWidth = kFieldWidth;
        m_nHeight = kFieldHeight;
    } else {
        const AnimationFrame& first = *m_cAnimationFrames.At(0);
        // The frame-set size is used unless both its sides are 0: FrameSetWidth 0 with
        // FrameSetHeight 40 gives a width of 0 and a height of 40.
        const bool noFrameSetSize = first.FrameSetWidth == 0 && first.FrameSetHeight == 0;
        m_nWidth = Numbers::SaturateToInt16(noFrameSetSize ? first.width : first.FrameSetWidth);
        m_nHeight = Numbers::SaturateToInt16(noFrameSetSize ? first.height : first.FrameSetHeight);
    }
    // The caller gets the size through the reference parameters.
    width = m_nWidth;
    height = m_nHeight;

    // A null target applies the preferences to this object.
    ApplyPreferences(preferences, nullptr);
    LoadChildrenObjects(Children, DrawingSurfaceNew);
}

void BaseGameObject::LoadChildrenObjects(const std::string& fileName, GdiHandle surface)
{
    // A children name that Text::IsNothing accepts means there are no children.
    if (Text::IsNothing(fileName))
        return;
    const std::string path = g_strAppPath + fileName;
    // The guard lives until the function returns, so objects made from this file see it as open
    // while their own children files load.
    const ChildrenFileGuard guard(path);
    switch (guard.Outcome()) {
    case ChildrenFileGuard::Entry::Entered:
        break;
    case ChildrenFileGuard::Entry::ListsItself:
        RefuseChildrenFileLoop(path);
        return;
    case ChildrenFileGuard::Entry::TooDeep:
        platform::ReportMistake(path, "lies more than " + std::to_string(kMostChildrenNesting) +
                                          " children files deep; the objects it lists are not made");
        return;
    }
    // Held because the preferences of each child run states and messages that may release this
    // object.
    auto keepAlive = KeepAlive();
    // Children are added to the outer object, not to this base directly.
    const GameObjectPtr outer = Outer();
    auto file = OpenTextStream(path, OpenMode::ForReading, Create::No);
    while (!file->AtEndOfStream()) {
        const std::string line = DataRecords::TrimBlanks(file->ReadLine());
        if (line.empty())
            continue;
        // The first word is the whole line when it has no space: in
        // "<CurrentDirectory>\door\desc.txt visible_off xpos_10" it is the path.
        const std::string firstWord = line.substr(0, line.find(' '));
        GameObjectPtr child;
        // "GlobalObject" anywhere in the line, case ignored, selects a global object named by the
        // second "_" part of the first word: "GlobalObject_doctor" gives "doctor". A first word
        // with fewer parts makes no child.
        if (Text::ContainsNoCase(line, "GlobalObject")) {
            const std::vector<std::string> parts = SplitWords(firstWord, "_");
            if (parts.size() >= 2)
                child = GetGlobalObject(parts[1]);
        } else {
            child = CreateGameObject(g_strAppPath + LoadCurrentDirectory(firstWord), surface, outer);
        }
        if (!child)
            continue;
        // The whole line is passed, so its first word is read as a preference word too. The
        // preferences are applied before the duplicate check below.
        ApplyPreferences(line, child);
        const auto children = outer ? outer->GetChildren() : nullptr;
        // A second child with a name the outer already holds is reported and not added; the first
        // one stays.
        if (children && children->Contains(child->GetObjectName())) {
            DataRecords::ReportDuplicate(path, "child", child->GetObjectName());
            continue;
        }
        if (outer)
            outer->AddChildObject(child);
    }
    file->Close();
}

// Only one directory macro is put in, the first in table order. RemoveFirst drops it wherever it
// stands and the directory goes in front, so "<GlobalDirectory>\sounds\bell.wav" gives
// "\Info\GlobalReferences\sounds\bell.wav".
std::string BaseGameObject::LoadCurrentDirectory(const std::string& fileName)
{
    // The first directory macro present is replaced and put in front.
    const std::pair<std::string_view, std::string> directoryMacros[] = {
        {"<CurrentDirectory>\\", m_strObjectDirectory},
        {"<PreviousDirectory>\\", ParentDirectory(m_strObjectDirectory)},
        {"<GlobalDirectory>\\", "\\Info\\GlobalReferences\\"},
    };
    std::string path = fileName;
    for (const auto& [macro, directory] : directoryMacros)
        if (Text::ContainsNoCase(path, macro)) {
            path = directory + Module1::RemoveFirst(path, macro);
            break;
        }
    if (Text::ContainsNoCase(path, "<RootObjectName>\\"))
        return Module1::ReplaceFirst(path, "<RootObjectName>\\", GetRootObjectName() + "\\");
    if (Text::ContainsNoCase(path, "<ObjectName>"))
        return Module1::ReplaceFirst(path, "<ObjectName>", m_strObjectName);
    return path;
}

// The first line of a saved file is skipped; the header is the second.
std::string BaseGameObject::GetObjHeader(platform::TextStream& savedFile)
{
    savedFile.ReadLine();
    return savedFile.ReadLine();
}

void BaseGameObject::LoadDataFile(const std::string& fileName)
{
    using Loader = void (BaseGameObject::*)(const std::string&);
    // Lines 1 to 4 name the state, animation, sound list and script list
    // files; line 5 is not used.
    static constexpr Loader kLoaders[] = {&BaseGameObject::LoadObjectStates, &BaseGameObject::LoadAnimationFile,
                                          &BaseGameObject::LoadSoundStates, &BaseGameObject::LoadScriptStates};
    // An object made in code rather than from a description has no data file.
    if (fileName.empty())
        return;
    // The name is recorded before the open, so a file that will not open is still recorded.
    m_LoadedFiles.data = fileName;
    auto file = OpenTextStream(fileName, OpenMode::ForReading, Create::No);
    if (!file->IsOpen())
        return;
    // The number of the line about to be read, used only in the early-end report.
    int lineNumber = 1;
    for (Loader loader : kLoaders) {
        // A file that ends early is reported once, and every later loader is skipped.
        if (file->AtEndOfStream()) {
            platform::ReportMistake(fileName, "ends before line " + std::to_string(lineNumber) +
                                                  "; the files of the missing lines are not read");
            break;
        }
        // Each line has its macros expanded; a line that Text::IsNothing accepts runs no loader,
        // so that kind of data stays empty.
        const std::string path = LoadCurrentDirectory(file->ReadLine());
        if (!Text::IsNothing(path))
            (this->*loader)(g_strAppPath + path);
        ++lineNumber;
    }
    file->ReadLine();
    file->Close();
}

// Each record becomes one ObjState keyed by its name; a repeated name is reported and the first
// record kept.
void BaseGameObject::LoadObjectStates(const std::string& fileName)
{
    m_LoadedFiles.states = fileName;
    auto file = OpenTextStream(fileName, OpenMode::ForReading, Create::No);
    DataRecords::ReadRecords(*file, kStateRecordLines, fileName, DataRecords::NothingForm::Allowed,
                             [&](const DataRecords::Record& record) {
                                 auto state = std::make_shared<ObjState>();
                                 state->LetName(record[0]);
                                 state->LetSoundState(record[1]);
                                 state->LetAnimationState(record[2]);
                                 state->LetScriptState(record[3]);
                                 if (!m_cObjStates.Add(state, record[0]))
                                     DataRecords::ReportDuplicate(fileName, "state", record[0]);
                             });
    file->Close();
}

void BaseGameObject::LoadSoundStates(const std::string& fileName)
{
    m_LoadedFiles.sounds = fileName;
    // A new DShowObj is made on every call, before any record is read.
    m_ptrDShowObj = std::make_shared<DShowObj>();
    auto file = OpenTextStream(fileName, OpenMode::ForReading, Create::No);
    DataRecords::ReadRecords(
        *file, kSoundRecordLines, fileName, DataRecords::NothingForm::NotAllowed,
        [&](const DataRecords::Record& record) {
            const std::string& name = record[0];
            // "globalsound_" anywhere in the name, case ignored, selects a shared global sound:
            // "globalsound_bell" looks up "bell".
            const bool global = Text::ContainsNoCase(name, "globalsound_");
            std::shared_ptr<SoundState> sound;
            if (global) {
                sound = GetGlobalSoundState(Module1::RemoveFirst(name, "globalsound_"));
                if (!sound) {
                    platform::ReportMistake(fileName, "names the unknown global sound \"" + name + "\"; it is skipped");
                    return;
                }
            } else {
                sound = std::make_shared<SoundState>();
                sound->LetName(name);
            }
            // Duplicates are checked by the sound's own name, which for a global sound is the
            // global state's name.
            if (m_cSoundStates.Contains(sound->GetName())) {
                DataRecords::ReportDuplicate(fileName, "sound", sound->GetName());
                return;
            }
            // A global sound is shared as it is: its path, loop and option lines are not applied
            // to it.
            if (!global) {
                std::string path = g_strAppPath + LoadCurrentDirectory(record[1]);
                // The parent is set before Initialize, and the loop state and options only after
                // it.
                sound->SetParent(KeepAlive());
                sound->Initialize(path, SoundScope::Local);
                sound->SetLoopState(record[2]);
                ApplySoundOptions(sound, record[3]);
            }
            m_cSoundStates.Add(sound, sound->GetName());
        });
    file->Close();
}

// Each space-separated word whose first "_" part is "load" loads the sound, so "load" or
// "load_now" loads it; each such word calls LoadSound again, and other words do nothing.
void BaseGameObject::ApplySoundOptions(const std::shared_ptr<SoundState>& sound, const std::string& options)
{
    for (const std::string& word : SplitWords(options, " ")) {
        const std::vector<std::string> parts = SplitWords(word, "_");
        if (!parts.empty() && Text::EqualsNoCase(parts[0], "load"))
            sound->LoadSound();
    }
}

void BaseGameObject::LoadScriptStates(const std::string& fileName)
{
    m_LoadedFiles.scripts = fileName;
    auto file = OpenTextStream(fileName, OpenMode::ForReading, Create::No);
    DataRecords::ReadRecords(
        *file, kScriptRecordLines, fileName, DataRecords::NothingForm::NotAllowed,
        [&](const DataRecords::Record& record) {
            // A global script is keyed by its name without the prefix, a local one by its full
            // name. The duplicate check comes before any lookup or parse, so a repeated record is
            // never parsed.
            const bool global = Text::ContainsNoCase(record[0], "globalscript_");
            const std::string key = global ? Module1::RemoveFirst(record[0], "globalscript_") : record[0];
            if (m_cScriptStates.Contains(key)) {
                DataRecords::ReportDuplicate(fileName, "script", key);
                return;
            }
            std::shared_ptr<ScriptState> script;
            if (global) {
                script = GetGlobalScriptState(key);
                if (!script) {
                    platform::ReportMistake(fileName,
                                            "names the unknown global script \"" + record[0] + "\"; it is skipped");
                    return;
                }
            } else {
                script = std::make_shared<ScriptState>();
                script->LetName(record[0]);
                const std::string scriptPath = g_strAppPath + LoadCurrentDirectory(record[1]);
                auto scriptFile = OpenTextStream(scriptPath, OpenMode::ForReading, Create::No);
                // Includes are opened through OpenSubscript, so their macros are expanded against
                // this object's directories.
                ParseScriptFile(*script, *scriptFile, scriptPath,
                                [this](const std::string& include) { return OpenSubscript(include); });
                scriptFile->Close();
                // Verbs that the parsed script uses but Interpret does not know are reported after
                // the whole file is parsed.
                ReportUnknownVerbs(*script, scriptPath);
            }
            m_cScriptStates.Add(script, key);
        });
    file->Close();
}

std::unique_ptr<platform::TextStream> BaseGameObject::OpenSubscript(const std::string& fileName)
{
    return OpenTextStream(g_strAppPath + LoadCurrentDirectory(fileName), OpenMode::ForReading, Create::No);
}

void BaseGameObject::ApplyPreferences(const std::string& preferences, const GameObjectPtr& target)
{
    // A null target means this object; when KeepAlive gives nothing, nothing is applied.
    const GameObjectPtr object = target ? target : GameObjectPtr(KeepAlive());
    if (!object)
        return;
    Preferences wanted;
    // Words are applied left to right, so a later word wins: "state_a state_b" starts in "b".
    for (const std::string& word : SplitWords(preferences, " "))
        ApplyPreferenceWord(*object, word, wanted);
    // The start state runs first and the runstate message after it, sent without verify mode.
    object->ProcessState(wanted.startState);
    if (wanted.runState)
        MessageCalls::Send(*object, "runstate_" + *wanted.runState, nullptr, VerifyMode::Off);
    if (!wanted.hasVisibilityWord)
        object->LetVisible(true);
}

std::string BaseGameObject::GetRootObjectName() { return GetBaseItemName(m_strObjectName); }
