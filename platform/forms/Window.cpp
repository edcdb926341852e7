/*
 * Gives the default window procedure, which ignores its message and answers 0.
 */
#include "platform/forms/Window.h"

namespace platform {

std::int32_t DefaultWindowProcedure(GameWindow*, const WindowMessage&) { return 0; }

}  // namespace platform
