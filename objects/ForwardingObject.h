/*
 * Declares a GameObject that holds one inner BaseGameObject and answers every operation of the
 * interface by calling the same operation on it, so a kind derives from this class and overrides
 * only what it changes. This class keeps nothing of its own but the pointer; position, size,
 * pictures, states, children and parent are all asked of the inner object. Calls run one way, from
 * outer to inner, so an override in a kind affects only calls that arrive through the outer
 * object. The inner object exists from construction onward, and copying is ruled out, so no two
 * outer objects can share one inner object by a copy.
 */
#pragma once
// ForwardingObject: the forwarding written once for every object kind. A kind
// owns one inner base object and passes each operation to it with the same
// arguments; a kind that adds behaviour overrides a few operations. The inner
// object's calls to itself never reach the kind: it reaches the kind only
// through its back reference, where a change must reach the whole object.

#include <memory>
#include <string>

#include "engine/model/BaseGameObject.h"
#include "engine/model/GameObject.h"

// Every override below is a one-line pass-through; a kind that changes an operation overrides it
// again and can still call the ForwardingObject version to keep the inner behaviour for the cases
// it does not handle.
class ForwardingObject : public GameObject {
public:
    // Builds the inner object at once, so every pass-through can call through the pointer without
    // a null check from the first call on.
    ForwardingObject();
    ~ForwardingObject() override;
    // A default copy would duplicate only the shared pointer, leaving two outer objects driving
    // one inner object; deleting copy and assignment rules that out.
    ForwardingObject(const ForwardingObject&) = delete;
    ForwardingObject& operator=(const ForwardingObject&) = delete;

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
    // width and height are non-const references handed straight on, so whatever size the inner
    // object writes into them reaches the caller unchanged.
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
    // The flag is taken to match GameObject but is not passed on; the definition always hands the
    // inner object false.
    void Release(bool finalRelease) override;
    void RemoveChild(const std::string& Name) override;
    void LoadChildrenObjects(const std::string& fileName, GdiHandle surface) override;
    std::string GetObjHeader(platform::TextStream& savedFile) override;
    void CreateMemento(GameObjectMemento& memento) override;
    void LoadMemento(GameObjectMemento& memento) override;
    void Verify() override;
    // The inner object, for tests and for kinds that act on it directly.
    const std::shared_ptr<BaseGameObject>& BaseObject() const { return m_ptrBaseObject; }

protected:
    // Protected so kinds that add behaviour can call the inner object directly; replacing it would
    // leave behind all the state the old inner object had built up.
    std::shared_ptr<BaseGameObject> m_ptrBaseObject;
};
