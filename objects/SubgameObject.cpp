// SubgameObject adds nothing to the forwarding yet.
#include "objects/SubgameObject.h"
