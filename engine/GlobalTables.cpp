// Lookups in the global tables of module GlobalVariables.
#include "engine/GlobalTables.h"

#include "engine/GlobalVariables.h"

namespace GlobalVariables {

bool DoesGlobalObjectExist(const std::string& name)
{
    if (g_bReleasingGlobals || !g_cGlobalGameObjects)
        return false;
    return g_cGlobalGameObjects->Contains(name);
}

}  // namespace GlobalVariables
