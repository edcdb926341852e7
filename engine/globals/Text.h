#pragma once
// Comparisons without regard to case, as the engine names them; the folding
// itself is the platform's (platform/CaseFolding.h), so that the data's
// words and the game's paths fold the same way.

#include <string_view>

#include "platform/CaseFolding.h"

namespace Text {

using platform::ContainsNoCase;
using platform::EqualsNoCase;
using platform::FindNoCase;
using platform::Fold;
using platform::FoldChar;
using platform::StartsWithNoCase;

// Whether a word of the data is "nothing", its word for none.
bool IsNothing(std::string_view word);

}  // namespace Text
