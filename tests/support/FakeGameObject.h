/*
 * A GameObject in which every method does nothing or answers a default, such as null, zero, false
 * or an empty string. Only the name, type, position, size, visibility, on flag, children and
 * parent are stored, and each of those getters returns what its setter last stored. Tests derive
 * from it and override only the methods they observe.
 */
#pragma once
// A GameObject that does nothing: every operation answers a default (name,
// type, position, size, visibility and the on flag are kept as set). Tests
// derive spies from it and override what they watch.

#include <memory>
#include <string>

#include "engine/model/GameObject.h"

class FakeGameObject : public GameObject {
public:
    std::shared_ptr<DShowObj> GetDShowObj() override { return nullptr; }
    // The same children collection is returned each time; it starts empty, never null, until
    // SetChildren replaces it.
    std::shared_ptr<GameObjectCollection> GetChildren() override { return m_children; }
    void SetChildren(const std::shared_ptr<GameObjectCollection>& objs) override { m_children = objs; }
    std::shared_ptr<platform::DirectDrawSurface7> GetDirectDrawingSurface() override { return nullptr; }
    std::string GetCurrentState() override { return {}; }
    // The parent is held weakly, so this gives null once the parent is gone, and the fake never
    // keeps its parent alive.
    std::shared_ptr<ParentObject> GetParent() override { return m_parent.lock(); }
    void SetParent(const std::shared_ptr<ParentObject>& obj) override { m_parent = obj; }
    std::int32_t GetCurrentTextureYCoord() override { return 0; }
    void LetCurrentTextureYCoord(std::int32_t) override {}
    std::int32_t GetCurrentTextureXCoord() override { return 0; }
    void LetCurrentTextureXCoord(std::int32_t) override {}
    std::int32_t GetTimerID() override { return 0; }
    void LetTimerID(std::int32_t) override {}
    GdiHandle GetDrawingSurface() override { return 0; }
    void AddAnimationState(const std::shared_ptr<AnimationState>&, const std::string&) override {}
    void LetDrawingSurface(GdiHandle) override {}
    std::shared_ptr<Picture> GetPicture() override { return nullptr; }
    GdiHandle GetPictureHandle() override { return 0; }
    void LetPictureHandle(GdiHandle) override {}
    void LetPictureName(const std::string&) override {}
    std::string GetPictureName() override { return {}; }
    void LetObjectName(const std::string& value) override { m_name = value; }
    std::string GetObjectName() override { return m_name; }
    void LetObjectType(const std::string& value) override { m_type = value; }
    std::string GetObjectType() override { return m_type; }
    void LetVisible(bool value) override { m_visible = value; }
    bool GetVisible() override { return m_visible; }
    void LetObjectOn(bool value) override { m_on = value; }
    bool GetObjectOn() override { return m_on; }
    void Letxpos(std::int16_t xval) override { m_x = xval; }
    std::int16_t Getxpos() override { return m_x; }
    void Letypos(std::int16_t yval) override { m_y = yval; }
    std::int16_t Getypos() override { return m_y; }
    void Letheight(std::int16_t heightVal) override { m_height = heightVal; }
    std::int16_t Getheight() override { return m_height; }
    std::int16_t Getwidth() override { return m_width; }
    void Letwidth(std::int16_t WidthValue) override { m_width = WidthValue; }
    // The hit test always answers false, whatever the coordinates.
    bool AreWeOnTheObject(std::int16_t, std::int16_t) override { return false; }
    std::string ProcessState(const std::string&) override { return {}; }
    std::shared_ptr<ObjState> QueryObjState(const std::string&) override { return nullptr; }
    std::shared_ptr<SoundState> QuerySoundState(const std::string&) override { return nullptr; }
    std::shared_ptr<AnimationState> QueryAnimationState(const std::string&) override { return nullptr; }
    std::shared_ptr<AnimationFrame> QueryFrameState(const std::string&) override { return nullptr; }
    std::string PeekCurrentState(std::int16_t, std::int16_t, const std::string&) override { return {}; }
    void UpdateGameObject(std::int16_t, std::int16_t, const std::string&) override {}
    void LoadObject(const std::string&, const std::string&, const std::string&, std::int16_t,
                    const std::shared_ptr<ParentObject>&, std::int16_t&, std::int16_t&, const std::string&,
                    const GameObjectPtr&, const std::string&, GdiHandle) override
    {
    }
    void Refresh(GdiHandle, std::int16_t, std::int16_t) override {}
    void RefreshDirectX(const std::shared_ptr<platform::DirectDrawSurface7>&, std::int16_t, std::int16_t) override {}
    // Turning on or off does not touch the on flag; only LetObjectOn changes it.
    void TurnOn() override {}
    void TurnOff() override {}
    std::shared_ptr<BitmapObject> GetFrameAsObject(const std::string&) override { return nullptr; }
    void AddChildObject(const GameObjectPtr&) override {}
    void UpdateAnimationState() override {}
    void NotifyChild(const std::string&, const std::string&) override {}
    void NotifyParent(const std::string&, bool, bool&) override {}
    void HandleMessage(const std::string&, const GameObjectPtr&, bool, bool&) override {}
    void Interpret(const std::string&, bool, bool&) override {}
    // The file name is returned unchanged, with no folder resolved.
    std::string LoadCurrentDirectory(const std::string& fileName) override { return fileName; }
    void Release(bool) override {}
    void RemoveChild(const std::string&) override {}
    void LoadChildrenObjects(const std::string&, GdiHandle) override {}
    std::string GetObjHeader(platform::TextStream&) override { return {}; }
    void CreateMemento(GameObjectMemento&) override {}
    void LoadMemento(GameObjectMemento&) override {}
    void Verify() override {}

private:
    std::shared_ptr<GameObjectCollection> m_children = std::make_shared<GameObjectCollection>();
    std::weak_ptr<ParentObject> m_parent;
    std::string m_name;
    std::string m_type;
    // An object starts visible but off, with name and type empty and position and size zero.
    bool m_visible = true;
    bool m_on = false;
    std::int16_t m_x = 0;
    std::int16_t m_y = 0;
    std::int16_t m_width = 0;
    std::int16_t m_height = 0;
};
