// BodyViewObject adds nothing to the forwarding.
#include "objects/BodyViewObject.h"
