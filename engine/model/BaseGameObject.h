#pragma once
// BaseGameObject: the one implementation of the GameObject interface. Every
// object kind owns one (its inner object) and forwards to it; the base keeps a
// weak back reference to its kind and calls through it only where a change
// must reach the whole object: adding children, setting the children's Parent
// in TurnOn, state changes asked for by messages and scripts, "mtp" and the
// scripts' object. Everything else it does to itself, so that its calls to
// itself never reach a kind's own handling.
//
// The implementation is split by subject over the files BaseGameObject*.cpp
// (and AnimationFiles.cpp for the animation files); the folder's map,
// engine/model/README.md, says which holds what.
//
// Ownership: children are held strongly in Children; Parent and the kind are
// weak, so no strong cycle exists. Walks over children that can run scripts
// or send messages walk a snapshot that keeps each child alive.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/model/AnimationFrame.h"
#include "engine/model/GameObject.h"
#include "engine/globals/KeyedCollection.h"
#include "engine/model/Region.h"
#include "platform/graphics/DrawnRevision.h"

class ScriptState;
// Tests reach the private fields through this class; the game never does.
class BaseGameObjectTestAccess;

class BaseGameObject final : public GameObject, public std::enable_shared_from_this<BaseGameObject> {
public:
    BaseGameObject();
    ~BaseGameObject() override;
    BaseGameObject(const BaseGameObject&) = delete;
    BaseGameObject& operator=(const BaseGameObject&) = delete;

    // --- The GameObject interface, in its order ---
    std::shared_ptr<DShowObj> GetDShowObj() override;
    std::shared_ptr<GameObjectCollection> GetChildren() override;
    void SetChildren(const std::shared_ptr<GameObjectCollection>& objs) override;
    std::shared_ptr<platform::DirectDrawSurface7> GetDirectDrawingSurface() override;
    std::string GetCurrentState() override;
    std::shared_ptr<ParentObject> GetParent() override;
    void SetParent(const std::shared_ptr<ParentObject>& obj) override;
    std::int32_t GetCurrentTextureYCoord() override;
    void LetCurrentTextureYCoord(std::int32_t value) override;
    std::int32_t GetCurrentTextureXCoord() override;
    void LetCurrentTextureXCoord(std::int32_t value) override;
    std::int32_t GetTimerID() override;
    void LetTimerID(std::int32_t value) override;
    GdiHandle GetDrawingSurface() override;
    void AddAnimationState(const std::shared_ptr<AnimationState>& a, const std::string& k) override;
    void LetDrawingSurface(GdiHandle value) override;
    std::shared_ptr<Picture> GetPicture() override;
    GdiHandle GetPictureHandle() override;
    void LetPictureHandle(GdiHandle val) override;
    void LetPictureName(const std::string& value) override;
    std::string GetPictureName() override;
    void LetObjectName(const std::string& value) override;
    std::string GetObjectName() override;
    void LetObjectType(const std::string& value) override;
    std::string GetObjectType() override;
    void LetVisible(bool value) override;
    bool GetVisible() override;
    void LetObjectOn(bool value) override;
    bool GetObjectOn() override;
    void Letxpos(std::int16_t xval) override;
    std::int16_t Getxpos() override;
    void Letypos(std::int16_t yval) override;
    std::int16_t Getypos() override;
    void Letheight(std::int16_t heightVal) override;
    std::int16_t Getheight() override;
    std::int16_t Getwidth() override;
    void Letwidth(std::int16_t WidthValue) override;
    bool AreWeOnTheObject(std::int16_t X, std::int16_t Y) override;
    std::string ProcessState(const std::string& state) override;
    std::shared_ptr<ObjState> QueryObjState(const std::string& state) override;
    std::shared_ptr<SoundState> QuerySoundState(const std::string& state) override;
    std::shared_ptr<AnimationState> QueryAnimationState(const std::string& state) override;
    std::shared_ptr<AnimationFrame> QueryFrameState(const std::string& state) override;
    std::string PeekCurrentState(std::int16_t X, std::int16_t Y, const std::string& action) override;
    void UpdateGameObject(std::int16_t X, std::int16_t Y, const std::string& action) override;
    void LoadObject(const std::string& objType, const std::string& objName, const std::string& dataFileName,
                    std::int16_t depth, const std::shared_ptr<ParentObject>& Parent, std::int16_t& width,
                    std::int16_t& height, const std::string& Children, const GameObjectPtr& derivedObject,
                    const std::string& preferences, GdiHandle DrawingSurfaceNew) override;
    void Refresh(GdiHandle surface, std::int16_t offsetX, std::int16_t offsetY) override;
    void RefreshDirectX(const std::shared_ptr<platform::DirectDrawSurface7>& surface, std::int16_t offsetX,
                        std::int16_t offsetY) override;
    void TurnOn() override;
    void TurnOff() override;
    std::shared_ptr<BitmapObject> GetFrameAsObject(const std::string& framename) override;
    void AddChildObject(const GameObjectPtr& newObject) override;
    void UpdateAnimationState() override;
    void NotifyChild(const std::string& message, const std::string& className) override;
    void NotifyParent(const std::string& message, bool verifyMode, bool& isValid) override;
    void HandleMessage(const std::string& message, const GameObjectPtr& child, bool verifyMode, bool& isValid) override;
    void Interpret(const std::string& statement, bool verifyMode, bool& isValid) override;
    std::string LoadCurrentDirectory(const std::string& fileName) override;
    void Release(bool finalRelease) override;
    void RemoveChild(const std::string& Name) override;
    void LoadChildrenObjects(const std::string& fileName, GdiHandle surface) override;
    std::string GetObjHeader(platform::TextStream& savedFile) override;
    void CreateMemento(GameObjectMemento& memento) override;
    void LoadMemento(GameObjectMemento& memento) override;
    void Verify() override;

    // The frame-position rule: code -1 is position itself, another negative
    // code -n is position + n, 0 or more is the code. A sum beyond the 32-bit
    // range saturates.
    static std::int32_t GetFramePosition(std::int32_t position, std::int32_t code);

    // Reports, once per verb, each action line of a script whose verb no
    // object knows (the line is skipped when the script runs). fileName is
    // the script's file, for the report.
    static void ReportUnknownVerbs(const ScriptState& script, const std::string& fileName);

private:
    friend class BaseGameObjectTestAccess;

    // Sets a field that drawing reads; a new value counts as a change of
    // what is drawn (DrawnRevision.h).
    template <class T>
    static void SetDrawn(T& field, T value)
    {
        if (field == value)
            return;
        field = value;
        platform::DrawnStateChanged();
    }

    // --- Object tree and life (BaseGameObject.cpp) ---
    // The whole object: the kind, or this base object when it has none.
    GameObjectPtr Outer();
    // A strong reference to this object while a walk may drop the last other one.
    std::shared_ptr<BaseGameObject> KeepAlive();
    // Whether object is this object (its kind or the base) or holds it below.
    bool WouldContainItself(const GameObjectPtr& object);
    // Whether this object is the global game object of its name and the
    // globals are not being released.
    bool IsSparedGlobalObject();
    // Kills and forgets the animation timer and its g_cAnimatedObjects entry.
    void KillAnimationTimer();

    // --- Loading (BaseGameObjectLoading.cpp) ---
    void LoadDataFile(const std::string& fileName);
    void LoadObjectStates(const std::string& fileName);
    void LoadSoundStates(const std::string& fileName);
    void ApplySoundOptions(const std::shared_ptr<SoundState>& sound, const std::string& options);
    void LoadScriptStates(const std::string& fileName);
    // The include file a script line names, for reading.
    std::unique_ptr<platform::TextStream> OpenSubscript(const std::string& fileName);
    void CheckPicture();
    // Applies a preferences line to target (this base object when none).
    void ApplyPreferences(const std::string& preferences, const GameObjectPtr& target);
    // ObjectName without its first "tool", then without its first "cursor".
    std::string GetRootObjectName();
    void LoadAnimationFile(const std::string& fileName);
    void LoadAnimationFrames(const std::string& fileName);
    // The regions of one frame; an empty list when the file holds none.
    std::shared_ptr<RegionList> LoadRegions(const std::string& fileName);
    // Loads PictureName as the object's picture in the current graphics mode.
    void LoadPicture();

    // --- States and animation (BaseGameObjectStates.cpp) ---
    void RunState(const std::string& state);
    void FinishCurrentState();
    void StartAnimationState(const std::string& name);
    void PlaySoundState(const std::string& name);
    // Stops the object's sound of that name, if it has one.
    void StopSoundState(const std::string& name);
    void SetCurrentFrameSet(const std::vector<std::string>& frameNames);
    // Whether the sound played last has come to its end (a missing file
    // counts as ended; a sound the object does not have, as not ended).
    bool SoundPlayedLastHasEnded();

    // --- Drawing and hit tests (BaseGameObjectDrawing.cpp) ---
    std::string FindCurrentRegion(std::int16_t X, std::int16_t Y);
    bool IsWithinSpan(std::int16_t start, std::int16_t length, std::int16_t value);

    // --- The picture (BaseGameObjectPicture.cpp) ---
    // Makes (restore false) or restores the DirectDraw surface of the picture.
    void CreateSurfaceFromPicture(bool restore);
    // Deletes the picture's device context and bitmap, zeroing both handles.
    void FreePictureHandles();

    // --- Messages and scripts (BaseGameObjectMessages.cpp) ---
    // The rows of HandleMessage and the verbs of Interpret, as tables.
    struct MessageHandling;
    void RunScript(const std::string& scriptName);
    void RunCurrentStateScript(const std::string& action);
    std::string IncrementStateName(const std::string& stateName);
    std::string GetCurrentRootState();

    // Whether word is a verb of the script statements (any case).
    static bool KnowsVerb(std::string_view word);

    // --- Reports (BaseGameObjectReports.cpp) ---
    // The kinds of name an object can be asked for.
    enum class NameKind { State, Sound, Animation, Script, Frame };
    // Reports a name the object was asked for and does not have, once per
    // kind and name, naming the file that should hold it.
    void ReportMissingName(NameKind kind, const std::string& name);
    // Reports, once per frame, a frame left undrawn because the part of the
    // picture it would copy reaches past the picture.
    void ReportFramePastPicture(const AnimationFrame& frame, int pictureWidth, int pictureHeight);

    // --- Self-check (BaseGameObjectVerify.cpp) ---
    bool VerifySoundState(const std::string& name);
    bool VerifyAnimationFrame(const std::string& name);
    bool VerifyAnimationState(const std::string& name);
    bool VerifyScriptState(const std::string& name);
    bool VerifyObjectState(const std::string& name);
    bool VerifyInfoState(const std::string& name);
    bool StateExists(const std::string& name);
    bool StateHasNoScript(const std::string& name);
    bool StateAnimationEnds(const std::string& name);
    void VerifyAllSoundStates();
    void VerifyAllAnimationStates();

    // --- Fields ---
    std::shared_ptr<ObjState> m_ptrCurrObjState;
    // Folder of the data file below the program folder, with its leading and
    // trailing backslash.
    std::string m_strObjectDirectory;
    // The running animation; empty when none.
    std::string m_strCurrAnimationState;
    std::int32_t m_nCurrentTextureXCoord = 0;
    std::int32_t m_nCurrentTextureYCoord = 0;
    // The running animation timer; 0 when none.
    std::int32_t m_nTimerID = 0;
    KeyedCollection<std::shared_ptr<AnimationState>> m_cAnimationStates;
    KeyedCollection<std::shared_ptr<ObjState>> m_cObjStates;
    KeyedCollection<std::shared_ptr<SoundState>> m_cSoundStates;
    KeyedCollection<std::shared_ptr<ScriptState>> m_cScriptStates;
    KeyedCollection<std::shared_ptr<AnimationFrame>> m_cAnimationFrames;
    KeyedCollection<std::shared_ptr<RegionList>> m_cFrameRegions;
    GdiHandle m_hDrawingSurface = 0;
    std::int16_t m_nXPos = 0;
    std::int16_t m_nYPos = 0;
    std::int16_t m_nHeight = 0;
    std::int16_t m_nWidth = 0;
    std::string m_strObjectName;
    std::string m_strObjectType;
    std::shared_ptr<Picture> m_ptrPicture;
    // Memory device context holding the picture in GDI window mode.
    GdiHandle m_hPictureHandle = 0;
    std::string m_strPictureName;
    // Read from the description file and preferences; nothing uses it.
    std::int16_t m_vDepth = 0;
    bool m_bVisible = true;
    std::weak_ptr<ParentObject> m_ptrParent;
    std::shared_ptr<platform::DirectDrawSurface7> m_ptrDirectDrawingSurface;
    std::string m_strPrevSoundState = "nothing";
    std::string m_strCurrSoundState;
    std::shared_ptr<GameObjectCollection> m_cChildren;
    GdiHandle m_hPictureBitmap = 0;
    std::weak_ptr<GameObject> m_ptrDerivedObject;
    FrameList m_cCurrentFrameSet;
    // The state to go back to after a "runstate": at most one entry.
    std::vector<std::string> m_cReturnStates;
    std::string m_strCurrentRegion;
    bool m_bObjectOn = false;
    std::shared_ptr<DShowObj> m_ptrDShowObj;
    // The files the object was loaded from, for reports; empty when it has none.
    struct LoadedFiles {
        std::string data, states, animations, frames, sounds, scripts;
    };
    LoadedFiles m_LoadedFiles;
    // Kind and folded name of every missing name reported already.
    std::set<std::string> m_cReportedNames;
};
