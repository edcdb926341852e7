// MenuObject adds nothing to the forwarding yet.
#include "objects/MenuObject.h"
