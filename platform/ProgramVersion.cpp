#include "platform/ProgramVersion.h"

namespace platform {

// TW_VERSION comes from the project's version (the top CMakeLists.txt).
std::string_view ProgramVersion() { return TW_VERSION; }

}  // namespace platform
