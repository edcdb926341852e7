// PatientObject adds nothing to the forwarding.
#include "objects/PatientObject.h"
