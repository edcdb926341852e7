#pragma once
// GameObject: the one interface through which the engine handles every
// on-screen thing. Each object kind implements it by owning one base object
// (BaseGameObject) and forwarding to it; the operations stand here in the
// interface's order. Properties are get/let (values) or get/set (references)
// pairs. Arguments are read-only except isValid and LoadObject's width and
// height, which the callee writes back.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/globals/GameObjectCollection.h"
#include "engine/globals/KeyedCollection.h"
#include "engine/scripts/ScriptObject.h"
#include "engine/sound/SoundParent.h"

class GameObject;
class DShowObj;
class ObjState;
class SoundState;
class AnimationState;
class AnimationFrame;
class BitmapObject;
class GameObjectMemento;
class Picture;  // no operation ever makes one

namespace platform {
class DirectDrawSurface7;
class TextStream;
}  // namespace platform

using GameObjectPtr = std::shared_ptr<GameObject>;

// A GDI handle (device context or bitmap) as a 32-bit number; 0 is none.
using GdiHandle = std::int32_t;

// What can be an object's parent: an object kind, or the game logic layer
// for a screen. Messages climb through it.
class ParentObject {
public:
    virtual ~ParentObject() = default;
    // child is the sender (a kind's inner base object), or none.
    virtual void HandleMessage(const std::string& message, const GameObjectPtr& child, bool verifyMode,
                               bool& isValid) = 0;
};

// ScriptObject and SoundParent are what a script and a sound see of it.
class GameObject : public ParentObject, public ScriptObject, public SoundParent {
public:
    ~GameObject() override = default;

    std::shared_ptr<DShowObj> GetDShowObj() override = 0;
    virtual std::shared_ptr<GameObjectCollection> GetChildren() = 0;
    virtual void SetChildren(const std::shared_ptr<GameObjectCollection>& objs) = 0;
    virtual std::shared_ptr<platform::DirectDrawSurface7> GetDirectDrawingSurface() = 0;
    virtual std::string GetCurrentState() = 0;
    virtual std::shared_ptr<ParentObject> GetParent() = 0;
    virtual void SetParent(const std::shared_ptr<ParentObject>& obj) = 0;
    virtual std::int32_t GetCurrentTextureYCoord() = 0;
    virtual void LetCurrentTextureYCoord(std::int32_t value) = 0;
    virtual std::int32_t GetCurrentTextureXCoord() = 0;
    virtual void LetCurrentTextureXCoord(std::int32_t value) = 0;
    virtual std::int32_t GetTimerID() = 0;
    virtual void LetTimerID(std::int32_t value) = 0;
    virtual GdiHandle GetDrawingSurface() = 0;
    virtual void AddAnimationState(const std::shared_ptr<AnimationState>& a, const std::string& k) = 0;
    virtual void LetDrawingSurface(GdiHandle value) = 0;
    virtual std::shared_ptr<Picture> GetPicture() = 0;
    virtual GdiHandle GetPictureHandle() = 0;
    virtual void LetPictureHandle(GdiHandle val) = 0;
    virtual void LetPictureName(const std::string& value) = 0;
    virtual std::string GetPictureName() = 0;
    virtual void LetObjectName(const std::string& value) = 0;
    virtual std::string GetObjectName() = 0;
    virtual void LetObjectType(const std::string& value) = 0;
    virtual std::string GetObjectType() = 0;
    virtual void LetVisible(bool value) = 0;
    virtual bool GetVisible() = 0;
    virtual void LetObjectOn(bool value) = 0;
    virtual bool GetObjectOn() = 0;
    virtual void Letxpos(std::int16_t xval) = 0;
    virtual std::int16_t Getxpos() = 0;
    virtual void Letypos(std::int16_t yval) = 0;
    virtual std::int16_t Getypos() = 0;
    virtual void Letheight(std::int16_t heightVal) = 0;
    virtual std::int16_t Getheight() = 0;
    virtual std::int16_t Getwidth() = 0;
    virtual void Letwidth(std::int16_t WidthValue) = 0;
    virtual bool AreWeOnTheObject(std::int16_t X, std::int16_t Y) = 0;
    virtual std::string ProcessState(const std::string& state) = 0;
    virtual std::shared_ptr<ObjState> QueryObjState(const std::string& state) = 0;
    virtual std::shared_ptr<SoundState> QuerySoundState(const std::string& state) = 0;
    virtual std::shared_ptr<AnimationState> QueryAnimationState(const std::string& state) = 0;
    virtual std::shared_ptr<AnimationFrame> QueryFrameState(const std::string& state) = 0;
    virtual std::string PeekCurrentState(std::int16_t X, std::int16_t Y, const std::string& action) = 0;
    virtual void UpdateGameObject(std::int16_t X, std::int16_t Y, const std::string& action) = 0;
    virtual void LoadObject(const std::string& objType, const std::string& objName, const std::string& dataFileName,
                            std::int16_t depth, const std::shared_ptr<ParentObject>& Parent, std::int16_t& width,
                            std::int16_t& height, const std::string& Children, const GameObjectPtr& derivedObject,
                            const std::string& preferences, GdiHandle DrawingSurfaceNew) = 0;
    virtual void Refresh(GdiHandle surface, std::int16_t offsetX, std::int16_t offsetY) = 0;
    virtual void RefreshDirectX(const std::shared_ptr<platform::DirectDrawSurface7>& surface, std::int16_t offsetX,
                                std::int16_t offsetY) = 0;
    virtual void TurnOn() = 0;
    virtual void TurnOff() = 0;
    virtual std::shared_ptr<BitmapObject> GetFrameAsObject(const std::string& framename) = 0;
    virtual void AddChildObject(const GameObjectPtr& newObject) = 0;
    virtual void UpdateAnimationState() = 0;
    virtual void NotifyChild(const std::string& message, const std::string& className) = 0;
    virtual void NotifyParent(const std::string& message, bool verifyMode, bool& isValid) = 0;
    // HandleMessage comes from ParentObject and keeps its place here.
    void Interpret(const std::string& statement, bool verifyMode, bool& isValid) override = 0;
    virtual std::string LoadCurrentDirectory(const std::string& fileName) = 0;
    virtual void Release(bool finalRelease) = 0;
    virtual void RemoveChild(const std::string& Name) = 0;
    virtual void LoadChildrenObjects(const std::string& fileName, GdiHandle surface) = 0;
    virtual std::string GetObjHeader(platform::TextStream& savedFile) = 0;
    virtual void CreateMemento(GameObjectMemento& memento) = 0;
    virtual void LoadMemento(GameObjectMemento& memento) = 0;
    virtual void Verify() = 0;
};
