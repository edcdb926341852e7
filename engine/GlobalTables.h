#pragma once
// Lookups in the global tables of module GlobalVariables.

#include <string>

namespace GlobalVariables {

// Whether g_cGlobalGameObjects holds an object of that name (any case).
// False for every name while the globals are being released at shutdown.
bool DoesGlobalObjectExist(const std::string& name);

}  // namespace GlobalVariables
