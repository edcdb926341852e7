// CoordObject is a plain record; SetParams lives in the header.
#include "engine/model/CoordObject.h"
