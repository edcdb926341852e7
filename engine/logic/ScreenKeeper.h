#pragma once
// ScreenKeeper: the game logic layer's store of screens. It knows every
// screen from the screen list, builds screens on demand through the object
// factory, keeps built screens in a small cache, keeps a memento of each
// screen it has left or dropped, and writes those mementos to the saved game
// at the end and reads them back at the next start.
//
// Sub-game screens and screens whose name contains "tutorial" are never
// cached and never keep a memento: they start from their data files each
// time they are built.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/model/GameObject.h"
#include "engine/model/GameObjectMemento.h"
#include "engine/globals/KeyedCollection.h"
#include "engine/logic/ScreenCacheEntry.h"
#include "engine/logic/ScreenInfoEntry.h"

namespace platform {
class TextStream;
}

// The saved game's file in the program folder.
inline constexpr const char* kSavedGameFile = "userdata.txt";
// The name of the copy a damaged saved game is kept as before it is
// replaced: "userdata.txt" gives "userdata.damaged.txt".
std::string DamagedCopyName(const std::string& fileName);

class ScreenKeeper {
public:
    // What the keeper asks of the layer that owns it: the screens shown now
    // and before. They are never dropped from the cache, even when they are
    // marked free, so that going back never turns on a released screen.
    class ShownScreens {
    public:
        virtual ~ShownScreens() = default;
        virtual GameObjectPtr CurrentScreen() = 0;
        virtual GameObjectPtr PreviousScreen() = 0;
    };

    // Builds a screen from its description file (the object factory's shape).
    using ScreenBuilder = std::function<GameObjectPtr(const std::string& fileName, GdiHandle surface,
                                                      const std::shared_ptr<ParentObject>& parent)>;

    // Builds screens with GlobalVariables::CreateGameObject.
    ScreenKeeper();
    // Builds screens with builder (tests, tools).
    explicit ScreenKeeper(ScreenBuilder builder);
    ~ScreenKeeper();
    ScreenKeeper(const ScreenKeeper&) = delete;
    ScreenKeeper& operator=(const ScreenKeeper&) = delete;

    // Reads the screen list g_strAppPath + screenMasterFileName; every screen
    // built gets logicLayer as its parent and screenSurface as its surface.
    // The layer is held weakly: it owns the keeper.
    void InitializeScreenKeeper(const std::string& screenMasterFileName,
                                const std::shared_ptr<ParentObject>& logicLayer, GdiHandle screenSurface,
                                std::weak_ptr<ShownScreens> shownScreens = {});

    // The screen of that name from the cache, or built anew, with its stored
    // memento applied; none when the name is not in the screen list. Every
    // call raises the time stamp of every cached screen.
    GameObjectPtr GetScreen(const std::string& screenName);
    // Marks the cached screen of that name free to release.
    void FreeToReleaseScreen(const GameObjectPtr& screen);
    // Applies the stored memento of that name, if there is one.
    void LoadScreen(const GameObjectPtr& screen);
    void RefreshScreen(const GameObjectPtr& screen);
    // Stores a fresh memento of the cached screen of that name.
    void SaveScreen(const GameObjectPtr& screen);
    // Stores a memento of the cached screen of that name (not for a sub-game
    // screen), releases it and removes it from the cache.
    void ReleaseScreen(const GameObjectPtr& screen);
    // Stores a fresh memento of every cached screen of that name, whatever
    // its name or type. Nothing in the game calls it.
    void SaveScreenByName(const std::string& name);
    // Builds (or fetches) every listed screen in list order, each marked
    // free to release at once, so that the cache keeps what fits. Nothing in
    // the game calls it.
    void LoadAllScreens();

    // Reads the mementos of g_strAppPath + "\" + fileName, if it exists. A
    // damaged file keeps every whole record (only the damaged ones and what
    // they hold are left out) and is reported once.
    void LoadGame(const std::string& fileName);
    // Stores a memento of every cached screen, then replaces the saved game
    // crash-safely. On a failure the old file stays as it was, the failure
    // is reported and false is answered. The first save over a damaged file
    // first copies it beside itself, "userdata.txt" to "userdata.damaged.txt".
    bool SaveGame(const std::string& fileName);

    bool DoesScreenExist(const std::string& screenName) const;
    // Releases every cached screen and drops everything the keeper holds.
    void Release();
    // Appends the listed screen names but "tools" and "cursors".
    void EnumerateScreens(std::vector<std::string>& screenNames) const;

    // What the keeper holds, in order.
    const KeyedCollection<std::shared_ptr<ScreenCacheEntry>>& ScreenCache() const { return m_ScreenCache; }
    const KeyedCollection<ScreenInfoEntry>& ScreenList() const { return m_ScreenList; }
    const KeyedCollection<std::shared_ptr<GameObjectMemento>>& Mementos() const { return m_Mementos; }

private:
    void ReadScreenListEntry(const std::string& path);
    std::shared_ptr<ScreenCacheEntry> FindCacheEntry(const GameObjectPtr& screen) const;
    // Drops the released screen that has waited longest, when there is one.
    void DropOneReleasedScreen();
    bool IsShown(const GameObjectPtr& screen);
    void ApplyMemento(const GameObjectPtr& object);
    void StoreMemento(std::shared_ptr<GameObjectMemento> memento);
    void StoreMementoOf(const GameObjectPtr& screen);
    void ReadMementos(platform::TextStream& stream, const std::string& path);
    void KeepDamagedSavedGame(const std::string& fileName);
    void SaveAllScreens();

    ScreenBuilder m_buildScreen;
    KeyedCollection<std::shared_ptr<ScreenCacheEntry>> m_ScreenCache;
    KeyedCollection<ScreenInfoEntry> m_ScreenList;
    std::weak_ptr<ParentObject> m_LogicLayer;
    std::weak_ptr<ShownScreens> m_shownScreens;
    GdiHandle m_ScreenSurface = 0;
    KeyedCollection<std::shared_ptr<GameObjectMemento>> m_Mementos;
    // The saved game read was damaged and has not been replaced since.
    bool m_savedGameDamaged = false;
};
