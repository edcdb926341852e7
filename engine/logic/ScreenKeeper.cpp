// The screen keeper: screen list, cache, mementos and the saved game.
#include "engine/logic/ScreenKeeper.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/globals/FileUtilities.h"
#include "engine/globals/GlobalVariables.h"
#include "engine/globals/Module1.h"
#include "engine/model/ObjectFactory.h"
#include "engine/globals/Text.h"
#include "platform/files/Files.h"
#include "platform/files/GatheringTextStream.h"
#include "platform/Trace.h"

namespace {

// A screen cache holding this many or more drops a released screen before
// it takes a new one.
constexpr std::size_t kCacheSize = 5;

// Screens the saved game never holds: the cursor screen and the screens
// that always start from their data files.
constexpr std::array<std::string_view, 4> kNamesNeverSaved = {"tutorial", "cursors", "square", "shooter"};

bool IsNeverCached(const GameObjectPtr& screen)
{
    return Text::ContainsNoCase(screen->GetObjectName(), "tutorial") ||
           Text::EqualsNoCase(screen->GetObjectType(), "subgame");
}

bool IsNeverSaved(const GameObjectMemento& memento)
{
    for (std::string_view word : kNamesNeverSaved)
        if (Text::ContainsNoCase(memento.m_strObjectName, word))
            return true;
    return false;
}

// The tool bar and the cursor screen stay in the cache for the whole game.
bool IsNeverDropped(const GameObjectPtr& screen)
{
    return Text::EqualsNoCase(screen->GetObjectName(), "cursors") ||
           Text::EqualsNoCase(screen->GetObjectName(), "tools");
}

std::string SavedGamePath(const std::string& fileName) { return GlobalVariables::g_strAppPath + "\\" + fileName; }

}  // namespace

std::string DamagedCopyName(const std::string& fileName)
{
    const std::size_t dot = fileName.find_last_of('.');
    const std::size_t separator = fileName.find_last_of("\\/");
    if (dot == std::string::npos || (separator != std::string::npos && dot < separator))
        return fileName + ".damaged";
    return fileName.substr(0, dot) + ".damaged" + fileName.substr(dot);
}

ScreenKeeper::ScreenKeeper() : ScreenKeeper(GlobalVariables::CreateGameObject) {}

ScreenKeeper::ScreenKeeper(ScreenBuilder builder) : m_buildScreen(std::move(builder)) {}

ScreenKeeper::~ScreenKeeper() { Release(); }

// --- The screen list ---

void ScreenKeeper::InitializeScreenKeeper(const std::string& screenMasterFileName,
                                          const std::shared_ptr<ParentObject>& logicLayer, GdiHandle screenSurface,
                                          std::weak_ptr<ShownScreens> shownScreens)
{
    m_LogicLayer = logicLayer;
    m_ScreenSurface = screenSurface;
    m_shownScreens = std::move(shownScreens);
    // A missing list shows its message and gives an empty stream.
    auto list = GlobalVariables::OpenTextStream(GlobalVariables::g_strAppPath + screenMasterFileName,
                                                platform::OpenMode::ForReading, GlobalVariables::Create::No);
    while (!list->AtEndOfStream())
        ReadScreenListEntry(list->ReadLine());
    list->Close();
}

// Empty lines, missing description files and names listed twice are
// skipped; the first screen of a name is the one kept.
void ScreenKeeper::ReadScreenListEntry(const std::string& path)
{
    if (Module1::IsEmptyText(path))
        return;
    const std::string fullPath = GlobalVariables::g_strAppPath + path;
    auto description =
        GlobalVariables::OpenTextStream(fullPath, platform::OpenMode::ForReading, GlobalVariables::Create::No);
    if (!description->IsOpen())
        return;               // the missing file has shown its message
    description->ReadLine();  // the type word is the factory's business
    const bool hasName = !description->AtEndOfStream();
    const std::string name = description->ReadLine();
    description->Close();
    if (!hasName || name.empty()) {
        platform::Report(fullPath, "the screen has no name on line 2; it is left out of the screen list");
        return;
    }
    if (!m_ScreenList.Add(ScreenInfoEntry{path, name}, name))
        platform::Report(fullPath, "a screen named \"" + name + "\" is listed already; this one is left out");
}

bool ScreenKeeper::DoesScreenExist(const std::string& screenName) const { return m_ScreenList.Contains(screenName); }

void ScreenKeeper::EnumerateScreens(std::vector<std::string>& screenNames) const
{
    for (const ScreenInfoEntry& entry : m_ScreenList)
        if (!Text::EqualsNoCase(entry.m_strScreenName, "tools") &&
            !Text::EqualsNoCase(entry.m_strScreenName, "cursors"))
            screenNames.push_back(entry.m_strScreenName);
}

// --- The cache ---

GameObjectPtr ScreenKeeper::GetScreen(const std::string& screenName)
{
    GameObjectPtr hit;
    for (const std::shared_ptr<ScreenCacheEntry>& entry : m_ScreenCache.Snapshot()) {
        if (!hit && Text::EqualsNoCase(entry->m_ptrGameObject->GetObjectName(), screenName)) {
            ApplyMemento(entry->m_ptrGameObject);
            hit = entry->m_ptrGameObject;
            entry->m_bIsReleased = false;
            entry->m_nTimeStamp = 0;
        }
        ++entry->m_nTimeStamp;
    }
    if (hit)
        return hit;

    const ScreenInfoEntry* info = m_ScreenList.Find(screenName);
    if (!info || !m_buildScreen)
        return nullptr;
    GameObjectPtr screen =
        m_buildScreen(GlobalVariables::g_strAppPath + info->m_strScreenFilePath, m_ScreenSurface, m_LogicLayer.lock());
    if (!screen)
        return nullptr;
    ApplyMemento(screen);
    if (IsNeverCached(screen))
        return screen;

    if (m_ScreenCache.Count() >= kCacheSize)
        DropOneReleasedScreen();
    auto entry = std::make_shared<ScreenCacheEntry>();
    entry->m_ptrGameObject = screen;
    if (!m_ScreenCache.Add(entry, screen->GetObjectName()))
        platform::Report(GlobalVariables::g_strAppPath + info->m_strScreenFilePath,
                         "a screen named \"" + screen->GetObjectName() + "\" is cached already; this one is not");
    return screen;
}

// The released screen with the largest stamp goes; among equal stamps the
// one that entered the cache first. The shown screens are passed over even
// when marked free: the previous screen may be one that was current twice.
void ScreenKeeper::DropOneReleasedScreen()
{
    std::shared_ptr<ScreenCacheEntry> best;
    std::int64_t bestStamp = -1;
    for (const std::shared_ptr<ScreenCacheEntry>& entry : m_ScreenCache) {
        const GameObjectPtr& screen = entry->m_ptrGameObject;
        if (IsNeverDropped(screen) || !entry->m_bIsReleased || IsShown(screen))
            continue;
        if (entry->m_nTimeStamp > bestStamp) {
            best = entry;
            bestStamp = entry->m_nTimeStamp;
        }
    }
    if (best)
        ReleaseScreen(best->m_ptrGameObject);
}

bool ScreenKeeper::IsShown(const GameObjectPtr& screen)
{
    std::shared_ptr<ShownScreens> shown = m_shownScreens.lock();
    return shown && (shown->CurrentScreen() == screen || shown->PreviousScreen() == screen);
}

std::shared_ptr<ScreenCacheEntry> ScreenKeeper::FindCacheEntry(const GameObjectPtr& screen) const
{
    if (!screen)
        return nullptr;
    const std::string name = screen->GetObjectName();
    for (const std::shared_ptr<ScreenCacheEntry>& entry : m_ScreenCache)
        if (Text::EqualsNoCase(entry->m_ptrGameObject->GetObjectName(), name))
            return entry;
    return nullptr;
}

void ScreenKeeper::FreeToReleaseScreen(const GameObjectPtr& screen)
{
    if (std::shared_ptr<ScreenCacheEntry> entry = FindCacheEntry(screen))
        entry->m_bIsReleased = true;
}

void ScreenKeeper::ReleaseScreen(const GameObjectPtr& screen)
{
    std::shared_ptr<ScreenCacheEntry> entry = FindCacheEntry(screen);
    if (!entry)
        return;
    GameObjectPtr cached = entry->m_ptrGameObject;
    if (!Text::EqualsNoCase(cached->GetObjectType(), "subgame"))
        StoreMementoOf(cached);
    cached->Release(false);
    entry->m_ptrGameObject.reset();
    for (std::size_t i = 0; i < m_ScreenCache.Count(); ++i) {
        if (m_ScreenCache.At(i) == entry) {
            m_ScreenCache.RemoveAt(i);
            break;
        }
    }
}

void ScreenKeeper::SaveScreenByName(const std::string& name)
{
    for (const std::shared_ptr<ScreenCacheEntry>& entry : m_ScreenCache.Snapshot())
        if (Text::EqualsNoCase(entry->m_ptrGameObject->GetObjectName(), name))
            StoreMementoOf(entry->m_ptrGameObject);
}

void ScreenKeeper::LoadAllScreens()
{
    // The names first: building screens may drop others from the cache, but
    // never changes the list.
    std::vector<std::string> names;
    for (const ScreenInfoEntry& entry : m_ScreenList)
        names.push_back(entry.m_strScreenName);
    for (const std::string& name : names)
        FreeToReleaseScreen(GetScreen(name));
}

void ScreenKeeper::Release()
{
    for (const std::shared_ptr<ScreenCacheEntry>& entry : m_ScreenCache.Snapshot())
        if (entry->m_ptrGameObject)
            entry->m_ptrGameObject->Release(false);
    m_ScreenCache.Clear();
    m_ScreenList.Clear();
    m_LogicLayer.reset();
    m_shownScreens.reset();
    m_Mementos.Clear();
    m_savedGameDamaged = false;
}

// --- Mementos ---

void ScreenKeeper::SaveScreen(const GameObjectPtr& screen)
{
    if (!screen || Text::EqualsNoCase(screen->GetObjectType(), "subgame"))
        return;
    for (const std::shared_ptr<ScreenCacheEntry>& entry : m_ScreenCache.Snapshot()) {
        const GameObjectPtr& cached = entry->m_ptrGameObject;
        if (Text::EqualsNoCase(cached->GetObjectName(), screen->GetObjectName()) &&
            !Text::ContainsNoCase(cached->GetObjectName(), "tutorial"))
            StoreMementoOf(cached);
    }
}

void ScreenKeeper::LoadScreen(const GameObjectPtr& screen) { ApplyMemento(screen); }

void ScreenKeeper::RefreshScreen(const GameObjectPtr& screen) { ApplyMemento(screen); }

void ScreenKeeper::ApplyMemento(const GameObjectPtr& object)
{
    if (!object)
        return;
    if (std::shared_ptr<GameObjectMemento>* memento = m_Mementos.Find(object->GetObjectName()))
        object->LoadMemento(**memento);
}

// A memento stored anew replaces the one of its name and goes to the end.
void ScreenKeeper::StoreMemento(std::shared_ptr<GameObjectMemento> memento)
{
    const std::string name = memento->m_strObjectName;
    m_Mementos.Remove(name);
    m_Mementos.Add(std::move(memento), name);
}

void ScreenKeeper::StoreMementoOf(const GameObjectPtr& screen)
{
    auto memento = std::make_shared<GameObjectMemento>();
    screen->CreateMemento(*memento);
    StoreMemento(std::move(memento));
}

// --- The saved game ---

void ScreenKeeper::LoadGame(const std::string& fileName)
{
    const std::string path = SavedGamePath(fileName);
    if (!GlobalVariables::DoesFileExist(path))
        return;
    // The player's own file: however long it has grown, none of it is lost.
    auto stream = GlobalVariables::OpenTextStream(path, platform::OpenMode::ForReading, GlobalVariables::Create::No,
                                                  platform::ReadLength::Whole);
    if (!stream->IsOpen())
        return;
    stream->ReadLine();  // whatever the first line holds
    ReadMementos(*stream, path);
    stream->Close();
}

// Reads top-level records up to "end". A damaged record is left out with
// what it holds and every other record kept; the damage is reported once,
// and the file is kept as it is before the first save replaces it.
void ScreenKeeper::ReadMementos(platform::TextStream& stream, const std::string& path)
{
    SavedGameDamage damage;
    for (;;) {
        if (stream.AtEndOfStream()) {
            damage.Note("it has no final \"end\"");
            break;
        }
        if (Text::EqualsNoCase(stream.ReadLine(), "end"))
            break;
        auto memento = std::make_shared<GameObjectMemento>();
        if (!memento->LoadFromFile(stream, damage))
            continue;
        const std::string name = memento->m_strObjectName;
        if (!m_Mementos.Add(std::move(memento), name))
            damage.Note("two records are named \"" + name + "\"; the first is kept");
    }
    if (!damage.Any())
        return;
    m_savedGameDamaged = true;
    const std::string more =
        damage.problemCount > 1 ? " (and " + std::to_string(damage.problemCount - 1) + " more)" : "";
    platform::Report(path, "the saved game is damaged: " + damage.firstProblem + more +
                               "; what is damaged is left out and every whole record is kept");
}

bool ScreenKeeper::SaveGame(const std::string& fileName)
{
    SaveAllScreens();
    // Gathered first, so that the saved game is replaced in one crash-safe step.
    platform::GatheringTextStream saved;
    saved.WriteLine("begin");
    for (const std::shared_ptr<GameObjectMemento>& memento : m_Mementos)
        if (!IsNeverSaved(*memento))
            memento->SaveToFile(saved);
    saved.WriteLine("end");
    const std::string path = SavedGamePath(fileName);
    if (m_savedGameDamaged)
        KeepDamagedSavedGame(fileName);
    if (platform::ReplaceFileContents(path, saved.Text())) {
        m_savedGameDamaged = false;
        return true;
    }
    platform::Report(path, "the saved game could not be written; the previous one is kept");
    return false;
}

// What was left out of a damaged saved game may still be dug out of it by
// hand, so it is copied aside (over an older copy) before it is replaced.
void ScreenKeeper::KeepDamagedSavedGame(const std::string& fileName)
{
    const std::string path = SavedGamePath(fileName);
    const std::string copy = SavedGamePath(DamagedCopyName(fileName));
    if (GlobalVariables::DoesFileExist(path) && !platform::CopyFile(path, copy))
        platform::Report(copy, "could not be written; the damaged saved game is replaced without a copy");
}

void ScreenKeeper::SaveAllScreens()
{
    for (const std::shared_ptr<ScreenCacheEntry>& entry : m_ScreenCache.Snapshot())
        StoreMementoOf(entry->m_ptrGameObject);
}
