/*
 * Defines the data's word for none, matched without regard to case.
 */
#include "engine/globals/Text.h"

namespace Text {

bool IsNothing(std::string_view word) { return EqualsNoCase(word, "nothing"); }

}  // namespace Text
