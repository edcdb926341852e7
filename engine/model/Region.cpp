// Region is a plain record; its accessors live in the header.
#include "engine/model/Region.h"
