// A tool switches state like every object; only its answer differs.
#include "objects/ToolObject.h"

std::string ToolObject::ProcessState(const std::string& state)
{
    m_ptrBaseObject->ProcessState(state);
    return "";
}
