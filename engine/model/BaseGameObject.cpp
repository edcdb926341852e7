// The base object's core: construction, accessors, the object tree, turning
// on and off, releasing, and mementos.
#include "engine/model/BaseGameObject.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/model/GameObjectMemento.h"
#include "engine/model/GlobalTables.h"
#include "engine/globals/GlobalVariables.h"
#include "engine/globals/Numbers.h"
#include "engine/model/ObjState.h"
#include "engine/globals/Text.h"
#include "platform/time/Timers.h"
#include "platform/Trace.h"

namespace {

// The children of an object by their names folded, each name's in their
// order, as the list held them at one moment.
class ChildrenByName {
public:
    bool IsOf(const std::shared_ptr<GameObjectCollection>& children) const
    {
        return m_list == children && m_nChangeCount == children->ChangeCount();
    }
    void Take(const std::shared_ptr<GameObjectCollection>& children)
    {
        m_list = children;
        m_nChangeCount = children->ChangeCount();
        m_byName.clear();
        for (const GameObjectPtr& child : children->Snapshot())
            m_byName[Text::Fold(child->GetObjectName())].push_back(child);
    }
    const std::vector<GameObjectPtr>& Named(const std::string& name) const
    {
        static const std::vector<GameObjectPtr> none;
        const auto found = m_byName.find(Text::Fold(name));
        return found == m_byName.end() ? none : found->second;
    }

private:
    std::shared_ptr<GameObjectCollection> m_list;
    std::uint64_t m_nChangeCount = 0;
    std::unordered_map<std::string, std::vector<GameObjectPtr>> m_byName;
};

}  // namespace

BaseGameObject::BaseGameObject() : m_cChildren(std::make_shared<GameObjectCollection>()) {}

// A base object that is destroyed frees what it still holds; by then its
// kind is gone, so a global object's inner object is no longer spared.
BaseGameObject::~BaseGameObject() { Release(false); }

// --- Accessors ---

std::shared_ptr<DShowObj> BaseGameObject::GetDShowObj() { return m_ptrDShowObj; }
std::shared_ptr<GameObjectCollection> BaseGameObject::GetChildren() { return m_cChildren; }
void BaseGameObject::SetChildren(const std::shared_ptr<GameObjectCollection>& objs)
{
    m_cChildren = objs ? objs : std::make_shared<GameObjectCollection>();
    platform::DrawnStateChanged();
}
std::shared_ptr<platform::DirectDrawSurface7> BaseGameObject::GetDirectDrawingSurface()
{
    return m_ptrDirectDrawingSurface;
}
// An object that never entered a state has no state name.
std::string BaseGameObject::GetCurrentState() { return m_ptrCurrObjState ? m_ptrCurrObjState->GetName() : ""; }
std::shared_ptr<ParentObject> BaseGameObject::GetParent() { return m_ptrParent.lock(); }
void BaseGameObject::SetParent(const std::shared_ptr<ParentObject>& obj) { m_ptrParent = obj; }
std::int32_t BaseGameObject::GetCurrentTextureYCoord() { return m_nCurrentTextureYCoord; }
void BaseGameObject::LetCurrentTextureYCoord(std::int32_t value) { m_nCurrentTextureYCoord = value; }
std::int32_t BaseGameObject::GetCurrentTextureXCoord() { return m_nCurrentTextureXCoord; }
void BaseGameObject::LetCurrentTextureXCoord(std::int32_t value) { m_nCurrentTextureXCoord = value; }
std::int32_t BaseGameObject::GetTimerID() { return m_nTimerID; }
void BaseGameObject::LetTimerID(std::int32_t value) { m_nTimerID = value; }
GdiHandle BaseGameObject::GetDrawingSurface() { return m_hDrawingSurface; }
void BaseGameObject::AddAnimationState(const std::shared_ptr<AnimationState>& a, const std::string& k)
{
    m_cAnimationStates.Add(a, k);
}
void BaseGameObject::LetDrawingSurface(GdiHandle value) { m_hDrawingSurface = value; }
// No operation ever makes a picture object.
std::shared_ptr<Picture> BaseGameObject::GetPicture() { return nullptr; }
GdiHandle BaseGameObject::GetPictureHandle() { return m_hPictureHandle; }
void BaseGameObject::LetPictureHandle(GdiHandle val) { m_hPictureHandle = val; }
void BaseGameObject::LetPictureName(const std::string& value)
{
    if (value != m_strPictureName)
        platform::DrawnStateChanged();
    m_strPictureName = value;
}
std::string BaseGameObject::GetPictureName() { return m_strPictureName; }
void BaseGameObject::LetObjectName(const std::string& value) { m_strObjectName = value; }
std::string BaseGameObject::GetObjectName() { return m_strObjectName; }
void BaseGameObject::LetObjectType(const std::string& value) { m_strObjectType = value; }
std::string BaseGameObject::GetObjectType() { return m_strObjectType; }
void BaseGameObject::LetVisible(bool value) { SetDrawn(m_bVisible, value); }
bool BaseGameObject::GetVisible() { return m_bVisible; }
void BaseGameObject::LetObjectOn(bool value) { m_bObjectOn = value; }
bool BaseGameObject::GetObjectOn() { return m_bObjectOn; }
void BaseGameObject::Letxpos(std::int16_t xval) { SetDrawn(m_nXPos, xval); }
std::int16_t BaseGameObject::Getxpos() { return m_nXPos; }
void BaseGameObject::Letypos(std::int16_t yval) { SetDrawn(m_nYPos, yval); }
std::int16_t BaseGameObject::Getypos() { return m_nYPos; }
void BaseGameObject::Letheight(std::int16_t heightVal) { m_nHeight = heightVal; }
std::int16_t BaseGameObject::Getheight() { return m_nHeight; }
std::int16_t BaseGameObject::Getwidth() { return m_nWidth; }
void BaseGameObject::Letwidth(std::int16_t WidthValue) { m_nWidth = WidthValue; }

std::int32_t BaseGameObject::GetFramePosition(std::int32_t position, std::int32_t code)
{
    if (code == -1)
        return position;
    if (code < 0)
        return Numbers::SaturateToInt32(static_cast<std::int64_t>(position) - code);
    return code;
}

// --- Helpers ---

GameObjectPtr BaseGameObject::Outer()
{
    if (GameObjectPtr kind = m_ptrDerivedObject.lock())
        return kind;
    return weak_from_this().lock();
}

std::shared_ptr<BaseGameObject> BaseGameObject::KeepAlive() { return weak_from_this().lock(); }

bool BaseGameObject::WouldContainItself(const GameObjectPtr& object)
{
    if (!object)
        return false;
    const GameObject* kind = m_ptrDerivedObject.lock().get();
    if (object.get() == this || (kind && object.get() == kind))
        return true;
    std::shared_ptr<GameObjectCollection> children = object->GetChildren();
    if (!children)
        return false;
    for (const GameObjectPtr& child : children->Snapshot())
        if (WouldContainItself(child))
            return true;
    return false;
}

bool BaseGameObject::IsSparedGlobalObject()
{
    // Not any object that bears a global object's name: only the global
    // object itself (its kind, or this base object when it was registered).
    if (!GlobalVariables::DoesGlobalObjectExist(m_strObjectName))
        return false;
    const GameObject* kind = m_ptrDerivedObject.lock().get();
    for (const GameObjectPtr& global : *GlobalVariables::g_cGlobalGameObjects)
        if (global.get() == this || (kind && global.get() == kind))
            return true;
    return false;
}

void BaseGameObject::KillAnimationTimer()
{
    if (m_nTimerID == 0)
        return;
    platform::GetTimers().KillTimer(m_nTimerID);
    // The table is already gone when the globals are torn down.
    if (GlobalVariables::g_cAnimatedObjects)
        GlobalVariables::g_cAnimatedObjects->Remove(std::to_string(m_nTimerID));
    m_nTimerID = 0;
}

// --- On and off ---

void BaseGameObject::TurnOn()
{
    auto keepAlive = KeepAlive();
    m_bObjectOn = true;
    // Re-entering the current state starts its sound and animation again.
    ProcessState(GetCurrentState());
    GameObjectPtr outer = Outer();
    for (const GameObjectPtr& child : m_cChildren->Snapshot()) {
        child->SetParent(outer);
        child->TurnOn();
    }
}

void BaseGameObject::TurnOff()
{
    auto keepAlive = KeepAlive();
    m_bObjectOn = false;
    KillAnimationTimer();
    if (!m_strCurrSoundState.empty())
        StopSoundState(m_strCurrSoundState);
    m_strCurrAnimationState.clear();
    if (!m_cReturnStates.empty()) {
        std::string returnState = m_cReturnStates.front();
        ProcessState(returnState);
        m_cReturnStates.clear();
    }
    for (const GameObjectPtr& child : m_cChildren->Snapshot())
        child->TurnOff();
}

// --- The tree ---

void BaseGameObject::AddChildObject(const GameObjectPtr& newObject)
{
    if (!newObject)
        return;
    // An object inside its own subtree would make every walk of the tree
    // (TurnOn, drawing, mementos) recurse without end.
    if (WouldContainItself(newObject)) {
        platform::Report(m_strObjectName, "refused to add \"" + newObject->GetObjectName() +
                                              "\" as a child: it is the object itself or holds it");
        return;
    }
    auto keepAlive = KeepAlive();
    if (!m_cChildren->Add(newObject, newObject->GetObjectName()))
        return;
    if (m_bObjectOn)
        newObject->TurnOn();
}

void BaseGameObject::RemoveChild(const std::string& Name)
{
    auto keepAlive = KeepAlive();
    for (std::size_t i = 0; i < m_cChildren->Count(); ++i) {
        GameObjectPtr child = m_cChildren->At(i);
        if (!Text::EqualsNoCase(child->GetObjectName(), Name))
            continue;
        child->TurnOff();
        // Turning off may have changed the collection; remove the child itself.
        for (std::size_t j = 0; j < m_cChildren->Count(); ++j) {
            if (m_cChildren->At(j) == child) {
                m_cChildren->RemoveAt(j);
                break;
            }
        }
        return;
    }
}

void BaseGameObject::Release(bool finalRelease)
{
    // A global game object survives the release of the screens that show it,
    // until shutdown releases the globals.
    if (!finalRelease && IsSparedGlobalObject())
        return;
    KillAnimationTimer();
    std::shared_ptr<GameObjectCollection> children = std::move(m_cChildren);
    m_cChildren = std::make_shared<GameObjectCollection>();
    if (children)
        for (const GameObjectPtr& child : children->Snapshot())
            child->Release(false);
    FreePictureHandles();
    m_ptrPicture.reset();
    m_ptrParent.reset();
    m_ptrCurrObjState.reset();
    m_cAnimationStates.Clear();
    m_cObjStates.Clear();
    m_cSoundStates.Clear();
    m_cScriptStates.Clear();
    m_cAnimationFrames.Clear();
    m_cFrameRegions.Clear();
    m_ptrDirectDrawingSurface.reset();
    m_ptrDerivedObject.reset();
    m_cCurrentFrameSet.clear();
    platform::DrawnStateChanged();
    m_cReturnStates.clear();
    m_ptrDShowObj.reset();
}

// --- Mementos ---

void BaseGameObject::CreateMemento(GameObjectMemento& memento)
{
    // An object in the middle of a "runstate" is saved in the state it goes back to.
    memento.m_strCurrentState = m_cReturnStates.empty() ? GetCurrentState() : m_cReturnStates.front();
    memento.m_nCurrentX = m_nXPos;
    memento.m_nCurrentY = m_nYPos;
    memento.m_strObjectName = m_strObjectName;
    memento.m_bIsVisible = m_bVisible;
    for (const GameObjectPtr& child : m_cChildren->Snapshot()) {
        auto childMemento = std::make_shared<GameObjectMemento>();
        child->CreateMemento(*childMemento);
        std::string key = childMemento->m_strObjectName;
        memento.m_ptrMementoChildren.Add(std::move(childMemento), key);
    }
}

void BaseGameObject::LoadMemento(GameObjectMemento& memento)
{
    auto keepAlive = KeepAlive();
    ProcessState(memento.m_strCurrentState);
    m_strObjectName = memento.m_strObjectName;
    SetDrawn(m_nXPos, memento.m_nCurrentX);
    SetDrawn(m_nYPos, memento.m_nCurrentY);
    SetDrawn(m_bVisible, memento.m_bIsVisible);
    // The children as they are before each memento, by name: taken again
    // only when the list changed (a global object came back, a child's state
    // change sent a message), so a screen of many children is matched in
    // one pass.
    ChildrenByName children;
    for (const std::shared_ptr<GameObjectMemento>& childMemento : memento.m_ptrMementoChildren.Snapshot()) {
        if (!children.IsOf(m_cChildren))
            children.Take(m_cChildren);
        bool matched = false;
        for (const GameObjectPtr& child : children.Named(childMemento->m_strObjectName)) {
            child->LoadMemento(*childMemento);
            matched = true;
        }
        if (matched || !GlobalVariables::g_cGlobalGameObjects)
            continue;
        // A global object that was a child when the memento was made comes
        // back as a child, neither turned on nor given a new Parent.
        const GameObjectPtr* global = GlobalVariables::g_cGlobalGameObjects->Find(childMemento->m_strObjectName);
        if (!global || !*global)
            continue;
        GameObjectPtr globalObject = *global;
        globalObject->LoadMemento(*childMemento);
        if (WouldContainItself(globalObject)) {
            platform::Report(m_strObjectName, "refused to add \"" + globalObject->GetObjectName() +
                                                  "\" as a child: it is the object itself or holds it");
            continue;
        }
        m_cChildren->Add(globalObject, globalObject->GetObjectName());
    }
}
