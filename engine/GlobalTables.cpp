#include "engine/GlobalTables.h"

#include "engine/GlobalVariables.h"
#include "engine/Text.h"

namespace GlobalVariables {

// FIXME: filled when the object factory and the global tables are built.
void InstallFirstPatientScriptSet(bool /*normalModeScripts*/) {}
void InstallSecondPatientScriptSet(bool /*normalModeScripts*/) {}
void LoadGlobalSoundStates() {}
void LoadGlobalScriptStates() {}
void LoadGlobalGameObjects(GdiHandle /*surface*/) {}

bool DoesGlobalObjectExist(std::string_view name)
{
    if (g_bReleasingGlobals || !g_cGlobalGameObjects)
        return false;
    for (const GameObjectPtr& object : *g_cGlobalGameObjects)
        if (object && Text::EqualsNoCase(object->GetObjectName(), name))
            return true;
    return false;
}

}  // namespace GlobalVariables
