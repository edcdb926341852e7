// CoordObject is a plain record; SetParams lives in the header.
#include "engine/CoordObject.h"
