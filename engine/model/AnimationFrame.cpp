// AnimationFrame is a plain record of public fields.
#include "engine/model/AnimationFrame.h"
