// Loading a base object from its data files and the path macros of its
// data-file paths.
#include <string>
#include <vector>

#include "engine/BaseGameObject.h"
#include "platform/Files.h"

// FIXME: read the data file, pictures, preferences and children; this stub only takes the arguments.
void BaseGameObject::LoadObject(const std::string& objType, const std::string& objName, const std::string&,
                                std::int16_t depth, const std::shared_ptr<ParentObject>& Parent,
                                std::int16_t& width, std::int16_t& height, const std::string&,
                                const GameObjectPtr& derivedObject, const std::string&,
                                GdiHandle DrawingSurfaceNew)
{
    m_ptrDerivedObject = derivedObject;
    m_hDrawingSurface = DrawingSurfaceNew;
    m_strObjectType = objType;
    m_strObjectName = objName;
    m_vDepth = depth;
    m_nXPos = 0;
    m_nYPos = 0;
    m_ptrParent = Parent;
    m_strCurrAnimationState.clear();
    m_nWidth = 800;
    m_nHeight = 600;
    width = m_nWidth;
    height = m_nHeight;
}

// FIXME: create the children listed in the children file through the factory.
void BaseGameObject::LoadChildrenObjects(const std::string&, GdiHandle) {}

// FIXME: expand the directory and name macros.
std::string BaseGameObject::LoadCurrentDirectory(const std::string& fileName) { return fileName; }

// FIXME: read one line, drop it, answer the next.
std::string BaseGameObject::GetObjHeader(platform::TextStream&) { return ""; }

// FIXME: read the four file lines of the object data file.
void BaseGameObject::LoadDataFile(const std::string&) {}

// FIXME: read the six-line state records.
void BaseGameObject::LoadObjectStates(const std::string&) {}

// FIXME: read the four-line sound records and make the object's player.
void BaseGameObject::LoadSoundStates(const std::string&) {}

// FIXME: load the sound at once on a "load" option word.
void BaseGameObject::ApplySoundOptions(const std::shared_ptr<SoundState>&, const std::string&) {}

// FIXME: read the three-line script records and parse the scripts.
void BaseGameObject::LoadScriptStates(const std::string&) {}

// FIXME: append the lines of an included script file.
void BaseGameObject::LoadSubscript(const std::string&, std::vector<std::string>&) {}

// FIXME: zero PictureHandle when the picture is "nothing".
void BaseGameObject::CheckPicture() {}

// FIXME: apply the visible, state, runstate, xpos and ypos words to the target.
void BaseGameObject::ApplyPreferences(const std::string&, const GameObjectPtr&) {}

// FIXME: the name without its first "tool", then without its first "cursor".
std::string BaseGameObject::GetRootObjectName() { return m_strObjectName; }

// FIXME: read the picture, frames file and animation state records.
void BaseGameObject::LoadAnimationFile(const std::string&) {}

// FIXME: read the nine-line frame records.
void BaseGameObject::LoadAnimationFrames(const std::string&) {}

// FIXME: read the five-line region records of one frame.
std::shared_ptr<RegionList> BaseGameObject::LoadRegions(const std::string&)
{
    return std::make_shared<RegionList>();
}
