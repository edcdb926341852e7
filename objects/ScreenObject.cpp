// ScreenObject adds nothing to the forwarding yet.
#include "objects/ScreenObject.h"
