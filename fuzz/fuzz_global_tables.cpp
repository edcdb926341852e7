// The global tables: the input holds the three lists of the folder Info
// (sounds, scripts, objects), a script file and an object description file
// one after another, each ended by a NUL byte; a file whose part is missing
// is not there. The tables are read as at start-up; each entry must be the
// one found by its name, and the objects are released as at shutdown.

#include <array>
#include <memory>
#include <string>

#include "engine/model/GlobalTables.h"
#include "engine/globals/GlobalVariables.h"
#include "engine/scripts/ScriptState.h"
#include "engine/sound/SoundState.h"
#include "fuzz/FuzzSupport.h"
#include "subgames/RegisterAllObjectKinds.h"

namespace {

constexpr std::array<const char*, 5> kFiles = {"globalsoundstates.txt", "globalscriptstates.txt",
                                               "globalgameobjects.txt", "script.txt", "object.txt"};

void CheckEachIsFoundByItsName()
{
    for (const std::shared_ptr<SoundState>& sound : *GlobalVariables::g_cGlobalSoundStates)
        fuzz::Check(GlobalVariables::GetGlobalSoundState(sound->GetName()) == sound,
                    "a global sound is not the one found by its name");
    for (const std::shared_ptr<ScriptState>& script : *GlobalVariables::g_cGlobalScriptStates)
        fuzz::Check(GlobalVariables::GetGlobalScriptState(script->GetName()) == script,
                    "a global script is not the one found by its name");
    for (const GameObjectPtr& object : *GlobalVariables::g_cGlobalGameObjects)
        fuzz::Check(GlobalVariables::GetGlobalObject(object->GetObjectName()) == object,
                    "a global object is not the one found by its name");
}

void ReleaseGlobalObjects()
{
    GlobalVariables::g_bReleasingGlobals = true;
    for (const GameObjectPtr& object : GlobalVariables::g_cGlobalGameObjects->Snapshot())
        object->Release(true);
    GlobalVariables::g_bReleasingGlobals = false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::QuietEngine engine;
    static const fuzz::ScratchFolder folder("global-tables");
    static const bool registered = (RegisterAllObjectKinds(), true);
    (void)registered;
    engine.Reset();
    fuzz::MakeGlobalTables(folder.Path());
    folder.WriteParts("Info", kFiles, fuzz::AsText(data, size));

    try {
        GlobalVariables::LoadGlobalSoundStates();
        GlobalVariables::LoadGlobalScriptStates();
        GlobalVariables::LoadGlobalGameObjects(0, nullptr);
        CheckEachIsFoundByItsName();
        ReleaseGlobalObjects();
    } catch (const fuzz::ProgramEnded&) {
        // A reader that ends the program on bad data has done its part.
    }
    engine.ForgetDialogs();
    return 0;
}
