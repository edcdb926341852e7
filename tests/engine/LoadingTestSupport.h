#pragma once
// What the loading tests share: a program folder to write data files into,
// the global tables made, and a recording object kind.

#include <memory>
#include <string>
#include <vector>

#include "engine/globals/GlobalVariables.h"
#include "engine/globals/KeyedCollection.h"
#include "engine/model/ObjectFactory.h"
#include "engine/scripts/ScriptState.h"
#include "engine/sound/SoundState.h"
#include "objects/ForwardingObject.h"
#include "tests/engine/EngineTestSupport.h"

namespace loadingtest {

// A kind that writes down what its creator and its parent's children file
// ask of it, and loads nothing itself.
class ProbeObject final : public ForwardingObject {
public:
    void LoadObject(const std::string& objType, const std::string& objName, const std::string& dataFileName,
                    std::int16_t depth, const std::shared_ptr<ParentObject>& Parent, std::int16_t& width,
                    std::int16_t& height, const std::string& Children, const GameObjectPtr&,
                    const std::string& preferences, GdiHandle) override
    {
        type = objType;
        dataFile = dataFileName;
        this->depth = depth;
        widthIn = width;
        heightIn = height;
        childrenFile = Children;
        this->preferences = preferences;
        parent = Parent;
        m_ptrBaseObject->LetObjectName(objName);
    }
    std::string ProcessState(const std::string& state) override
    {
        calls.push_back("state " + state);
        return "";
    }
    void HandleMessage(const std::string& message, const GameObjectPtr&, bool, bool&) override
    {
        calls.push_back("message " + message);
    }
    void LetVisible(bool value) override
    {
        calls.push_back(value ? "visible on" : "visible off");
        m_ptrBaseObject->LetVisible(value);
    }
    void Letxpos(std::int16_t x) override { calls.push_back("xpos " + std::to_string(x)); }
    void Letypos(std::int16_t y) override { calls.push_back("ypos " + std::to_string(y)); }

    std::string type, dataFile, childrenFile, preferences;
    std::int16_t depth = -99, widthIn = -99, heightIn = -99;
    std::weak_ptr<ParentObject> parent;  // weak: the parent holds this child
    std::vector<std::string> calls;
};

class LoadingTest : public enginetest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        GlobalVariables::g_strAppPath = folder.Path();
        GlobalVariables::g_strAppTitle = "Tumblewick";
        GlobalVariables::g_bUseDirectX = false;
        GlobalVariables::g_cGlobalGameObjects = std::make_unique<GameObjectCollection>();
        GlobalVariables::g_cGlobalSoundStates = std::make_unique<KeyedCollection<std::shared_ptr<SoundState>>>();
        GlobalVariables::g_cGlobalScriptStates = std::make_unique<KeyedCollection<std::shared_ptr<ScriptState>>>();
        GlobalVariables::g_cGlobalPictures = std::make_unique<KeyedCollection<std::shared_ptr<PictureReference>>>();
        GlobalVariables::g_cAnimatedObjects = std::make_unique<GameObjectCollection>();
        if (!GlobalVariables::IsObjectKindRegistered("probe"))
            GlobalVariables::RegisterObjectKind("probe", [] { return std::make_shared<ProbeObject>(); });
    }

    // A game path ("\Info\a.txt") as the full path the loaders take.
    std::string Full(const std::string& gamePath) const { return folder.Path() + gamePath; }
    // The same path as messages show it: the host path, "/" between folders.
    std::string Shown(const std::string& gamePath) const
    {
        std::string shown = Full(gamePath);
        for (char& c : shown)
            if (c == '\\')
                c = '/';
        return shown;
    }

    // Writes a file by game path; lines are joined with CR LF.
    void Write(const std::string& gamePath, const std::vector<std::string>& lines) const
    {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\r\n";
        std::string relative = gamePath.substr(1);
        for (char& c : relative)
            if (c == '\\')
                c = '/';
        folder.Put(relative, text);
    }

    // A nine-line description file.
    void WriteDescription(const std::string& gamePath, const std::string& type, const std::string& name,
                          const std::string& dataFile, const std::string& children = "nothing",
                          const std::string& preferences = "")
    {
        Write(gamePath, {type, name, "0", "0", "0", "0", dataFile, children, preferences});
    }

    GameObjectPtr Create(const std::string& gamePath)
    {
        return GlobalVariables::CreateGameObject(Full(gamePath), 0, nullptr);
    }

    // The "warn" lines of the trace (reports), and those that hold text.
    std::vector<std::string> Warnings(const std::string& text = "") const
    {
        std::vector<std::string> found;
        for (const std::string& line : trace.lines)
            if (line.rfind("warn ", 0) == 0 && line.find(text) != std::string::npos)
                found.push_back(line);
        return found;
    }
};

}  // namespace loadingtest
