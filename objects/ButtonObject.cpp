// ButtonObject adds nothing to the forwarding.
#include "objects/ButtonObject.h"
