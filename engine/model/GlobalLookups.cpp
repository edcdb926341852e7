// Lookups by name in the global tables: the first entry in table order whose
// name matches without regard to case. Walked in order rather than found by
// key, because an entry's own name, not its key, is what counts.
#include <memory>
#include <string_view>

#include "engine/model/GlobalTables.h"
#include "engine/globals/GlobalVariables.h"
#include "engine/scripts/ScriptState.h"
#include "engine/sound/SoundState.h"
#include "engine/globals/Text.h"

namespace GlobalVariables {

GameObjectPtr GetGlobalObject(std::string_view name)
{
    if (!g_cGlobalGameObjects)
        return nullptr;
    for (const GameObjectPtr& object : *g_cGlobalGameObjects)
        if (object && Text::EqualsNoCase(object->GetObjectName(), name))
            return object;
    return nullptr;
}

std::shared_ptr<SoundState> GetGlobalSoundState(std::string_view name)
{
    if (!g_cGlobalSoundStates)
        return nullptr;
    for (const std::shared_ptr<SoundState>& sound : *g_cGlobalSoundStates)
        if (sound && Text::EqualsNoCase(sound->GetName(), name))
            return sound;
    return nullptr;
}

std::shared_ptr<ScriptState> GetGlobalScriptState(std::string_view name)
{
    if (!g_cGlobalScriptStates)
        return nullptr;
    for (const std::shared_ptr<ScriptState>& script : *g_cGlobalScriptStates)
        if (script && Text::EqualsNoCase(script->GetName(), name))
            return script;
    return nullptr;
}

}  // namespace GlobalVariables
