/*
 * Builds the one-variable collection each started script receives, keyed "action".
 */
#include "engine/scripts/ScriptVariable.h"

ScriptVariables MakeActionVariables(std::string_view actionValue)
{
    ScriptVariables variables;
    variables.Add(variable{"action", "string", std::string(actionValue)}, "action");
    return variables;
}
