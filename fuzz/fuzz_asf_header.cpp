// The header of a .wma file, as opening a sound checks it: parsed from the
// input, and the input checked as a file. A header that parses has a sound
// stream and a length that is a number of seconds; a file the check lets
// through parses.
#include <cmath>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/sound/AsfHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const fuzz::ScratchFolder folder("asf_header");
    const std::string_view bytes = fuzz::AsText(data, size);
    const platform::AsfHeaderRead read = platform::ParseAsfHeader(bytes);
    if (read.header) {
        fuzz::Check(!read.header->sounds.empty(), "a header without a sound stream parsed");
        fuzz::Check(std::isfinite(read.header->declaredSeconds) && read.header->declaredSeconds >= 0,
                    "a header's length is no number of seconds");
    } else {
        fuzz::Check(!read.errorText.empty(), "a header that did not parse has no reason");
    }
    folder.Write("sound.wma", bytes);
    if (platform::WhyAsfFileCannotPlay(folder.File("sound.wma")).empty())
        fuzz::Check(read.header.has_value(), "a file the check lets through does not parse");
    return 0;
}
