// Every operation of a kind passed to its inner base object.
#include "objects/ForwardingObject.h"

// make_shared builds exactly a BaseGameObject, not a kind, so when the inner object calls its own
// virtual methods they run BaseGameObject's versions and never an outer kind's overrides.
ForwardingObject::ForwardingObject() : m_ptrBaseObject(std::make_shared<BaseGameObject>()) {}

// Dropping the inner object runs its Release once nothing else holds it.
ForwardingObject::~ForwardingObject() = default;

std::shared_ptr<DShowObj> ForwardingObject::GetDShowObj() { return m_ptrBaseObject->GetDShowObj(); }

std::shared_ptr<GameObjectCollection> ForwardingObject::GetChildren() { return m_ptrBaseObject->GetChildren(); }

// The collection goes to the inner object as given; the outer object keeps no pointer of its own,
// so GetChildren above can only answer with what the inner object holds.
void ForwardingObject::SetChildren(const std::shared_ptr<GameObjectCollection>& objs)
{
    m_ptrBaseObject->SetChildren(objs);
}

std::shared_ptr<platform::DirectDrawSurface7> ForwardingObject::GetDirectDrawingSurface()
{
    return m_ptrBaseObject->GetDirectDrawingSurface();
}

std::string ForwardingObject::GetCurrentState() { return m_ptrBaseObject->GetCurrentState(); }

std::shared_ptr<ParentObject> ForwardingObject::GetParent() { return m_ptrBaseObject->GetParent(); }

// The parent is held only inside the inner object, and GetParent reads it back from there, so the
// pair stays consistent with no state on this side.
void ForwardingObject::SetParent(const std::shared_ptr<ParentObject>& obj) { m_ptrBaseObject->SetParent(obj); }

std::int32_t ForwardingObject::GetCurrentTextureYCoord() { return m_ptrBaseObject->GetCurrentTextureYCoord(); }

// The texture coordinates, like the timer ID below, are plain values set and read on the same
// inner object, so each getter answers with what its setter last passed on.
void ForwardingObject::LetCurrentTextureYCoord(std::int32_t value) { m_ptrBaseObject->LetCurrentTextureYCoord(value); }

std::int32_t ForwardingObject::GetCurrentTextureXCoord() { return m_ptrBaseObject->GetCurrentTextureXCoord(); }

void ForwardingObject::LetCurrentTextureXCoord(std::int32_t value) { m_ptrBaseObject->LetCurrentTextureXCoord(value); }

std::int32_t ForwardingObject::GetTimerID() { return m_ptrBaseObject->GetTimerID(); }

void ForwardingObject::LetTimerID(std::int32_t value) { m_ptrBaseObject->LetTimerID(value); }

GdiHandle ForwardingObject::GetDrawingSurface() { return m_ptrBaseObject->GetDrawingSurface(); }

// AddAnimationState and QueryAnimationState both reach the same inner object, so whatever is
// recorded there under k is what a later query by name is asked about.
void ForwardingObject::AddAnimationState(const std::shared_ptr<AnimationState>& a, const std::string& k)
{
    m_ptrBaseObject->AddAnimationState(a, k);
}

void ForwardingObject::LetDrawingSurface(GdiHandle value) { m_ptrBaseObject->LetDrawingSurface(value); }

std::shared_ptr<Picture> ForwardingObject::GetPicture() { return m_ptrBaseObject->GetPicture(); }

GdiHandle ForwardingObject::GetPictureHandle() { return m_ptrBaseObject->GetPictureHandle(); }

void ForwardingObject::LetPictureHandle(GdiHandle val) { m_ptrBaseObject->LetPictureHandle(val); }

void ForwardingObject::LetPictureName(const std::string& value) { m_ptrBaseObject->LetPictureName(value); }

std::string ForwardingObject::GetPictureName() { return m_ptrBaseObject->GetPictureName(); }

void ForwardingObject::LetObjectName(const std::string& value) { m_ptrBaseObject->LetObjectName(value); }

std::string ForwardingObject::GetObjectName() { return m_ptrBaseObject->GetObjectName(); }

void ForwardingObject::LetObjectType(const std::string& value) { m_ptrBaseObject->LetObjectType(value); }

std::string ForwardingObject::GetObjectType() { return m_ptrBaseObject->GetObjectType(); }

void ForwardingObject::LetVisible(bool value) { m_ptrBaseObject->LetVisible(value); }

bool ForwardingObject::GetVisible() { return m_ptrBaseObject->GetVisible(); }

void ForwardingObject::LetObjectOn(bool value) { m_ptrBaseObject->LetObjectOn(value); }

bool ForwardingObject::GetObjectOn() { return m_ptrBaseObject->GetObjectOn(); }

// Position and size are int16 on both sides, so values pass through with no narrowing or widening.
void ForwardingObject::Letxpos(std::int16_t xval) { m_ptrBaseObject->Letxpos(xval); }

std::int16_t ForwardingObject::Getxpos() { return m_ptrBaseObject->Getxpos(); }

void ForwardingObject::Letypos(std::int16_t yval) { m_ptrBaseObject->Letypos(yval); }

std::int16_t ForwardingObject::Getypos() { return m_ptrBaseObject->Getypos(); }

void ForwardingObject::Letheight(std::int16_t heightVal) { m_ptrBaseObject->Letheight(heightVal); }

std::int16_t ForwardingObject::Getheight() { return m_ptrBaseObject->Getheight(); }

std::int16_t ForwardingObject::Getwidth() { return m_ptrBaseObject->Getwidth(); }

void ForwardingObject::Letwidth(std::int16_t WidthValue) { m_ptrBaseObject->Letwidth(WidthValue); }

// The hit test runs inside the inner object, which is a plain BaseGameObject, so a kind that
// overrides Getxpos, Getwidth or the like does not change what this test sees.
bool ForwardingObject::AreWeOnTheObject(std::int16_t X, std::int16_t Y)
{
    return m_ptrBaseObject->AreWeOnTheObject(X, Y);
}

std::string ForwardingObject::ProcessState(const std::string& state) { return m_ptrBaseObject->ProcessState(state); }

std::shared_ptr<ObjState> ForwardingObject::QueryObjState(const std::string& state)
{
    return m_ptrBaseObject->QueryObjState(state);
}

std::shared_ptr<SoundState> ForwardingObject::QuerySoundState(const std::string& state)
{
    return m_ptrBaseObject->QuerySoundState(state);
}

std::shared_ptr<AnimationState> ForwardingObject::QueryAnimationState(const std::string& state)
{
    return m_ptrBaseObject->QueryAnimationState(state);
}

std::shared_ptr<AnimationFrame> ForwardingObject::QueryFrameState(const std::string& state)
{
    return m_ptrBaseObject->QueryFrameState(state);
}

// X, Y and the action are passed unchanged; the outer object makes no check of its own before
// either PeekCurrentState or UpdateGameObject.
std::string ForwardingObject::PeekCurrentState(std::int16_t X, std::int16_t Y, const std::string& action)
{
    return m_ptrBaseObject->PeekCurrentState(X, Y, action);
}

void ForwardingObject::UpdateGameObject(std::int16_t X, std::int16_t Y, const std::string& action)
{
    m_ptrBaseObject->UpdateGameObject(X, Y, action);
}

// All eleven arguments go through in the same order; derivedObject goes on exactly as the caller
// gave it, and this method does not put itself in its place.
void ForwardingObject::LoadObject(const std::string& objType, const std::string& objName,
                                  const std::string& dataFileName, std::int16_t depth,
                                  const std::shared_ptr<ParentObject>& Parent, std::int16_t& width,
                                  std::int16_t& height, const std::string& Children, const GameObjectPtr& derivedObject,
                                  const std::string& preferences, GdiHandle DrawingSurfaceNew)
{
    m_ptrBaseObject->LoadObject(objType, objName, dataFileName, depth, Parent, width, height, Children, derivedObject,
                                preferences, DrawingSurfaceNew);
}

// The GDI and DirectDraw refresh paths are forwarded separately; the outer object draws nothing
// itself in either.
void ForwardingObject::Refresh(GdiHandle surface, std::int16_t offsetX, std::int16_t offsetY)
{
    m_ptrBaseObject->Refresh(surface, offsetX, offsetY);
}

void ForwardingObject::RefreshDirectX(const std::shared_ptr<platform::DirectDrawSurface7>& surface,
                                      std::int16_t offsetX, std::int16_t offsetY)
{
    m_ptrBaseObject->RefreshDirectX(surface, offsetX, offsetY);
}

void ForwardingObject::TurnOn() { m_ptrBaseObject->TurnOn(); }

void ForwardingObject::TurnOff() { m_ptrBaseObject->TurnOff(); }

std::shared_ptr<BitmapObject> ForwardingObject::GetFrameAsObject(const std::string& framename)
{
    return m_ptrBaseObject->GetFrameAsObject(framename);
}

void ForwardingObject::AddChildObject(const GameObjectPtr& newObject) { m_ptrBaseObject->AddChildObject(newObject); }

void ForwardingObject::UpdateAnimationState() { m_ptrBaseObject->UpdateAnimationState(); }

void ForwardingObject::NotifyChild(const std::string& message, const std::string& className)
{
    m_ptrBaseObject->NotifyChild(message, className);
}

// isValid is written through, never read or reset here, so its value on return is whatever the
// inner object leaves in it; HandleMessage and Interpret below treat it the same way.
void ForwardingObject::NotifyParent(const std::string& message, bool verifyMode, bool& isValid)
{
    m_ptrBaseObject->NotifyParent(message, verifyMode, isValid);
}

void ForwardingObject::HandleMessage(const std::string& message, const GameObjectPtr& child, bool verifyMode,
                                     bool& isValid)
{
    m_ptrBaseObject->HandleMessage(message, child, verifyMode, isValid);
}

// A kind that overrides Interpret and calls this version for statements it does not recognise gets
// the inner object's handling for those statements.
void ForwardingObject::Interpret(const std::string& statement, bool verifyMode, bool& isValid)
{
    m_ptrBaseObject->Interpret(statement, verifyMode, isValid);
}

std::string ForwardingObject::LoadCurrentDirectory(const std::string& fileName)
{
    return m_ptrBaseObject->LoadCurrentDirectory(fileName);
}

// Whatever flag the caller passes is dropped: even a final release of the outer object asks only
// for a non-final release of the inner one.
void ForwardingObject::Release(bool)
{
    // The inner object of a global object is released only while the
    // globals are released at shutdown, where it answers for any name.
    m_ptrBaseObject->Release(false);
}

// RemoveChild and LoadChildrenObjects act on the same inner object that GetChildren and
// AddChildObject reach.
void ForwardingObject::RemoveChild(const std::string& Name) { m_ptrBaseObject->RemoveChild(Name); }

void ForwardingObject::LoadChildrenObjects(const std::string& fileName, GdiHandle surface)
{
    m_ptrBaseObject->LoadChildrenObjects(fileName, surface);
}

// savedFile is passed by reference, so whatever the inner object reads advances the caller's own
// stream.
std::string ForwardingObject::GetObjHeader(platform::TextStream& savedFile)
{
    return m_ptrBaseObject->GetObjHeader(savedFile);
}

// CreateMemento fills the caller's memento and LoadMemento reads from one; since this class keeps
// only the inner pointer, nothing outside the inner object needs saving for it.
void ForwardingObject::CreateMemento(GameObjectMemento& memento) { m_ptrBaseObject->CreateMemento(memento); }

void ForwardingObject::LoadMemento(GameObjectMemento& memento) { m_ptrBaseObject->LoadMemento(memento); }

void ForwardingObject::Verify() { m_ptrBaseObject->Verify(); }
