#pragma once
// The header of a .wma file (an ASF file) read without the decoder: whether
// the file can be played, as far as its header tells. Opening a sound checks
// it here, so that a file that is no sound is told of when it is opened,
// while the decoder and its many libraries are loaded later and elsewhere.
//
// The header object leads the file: the file properties (the play length)
// and one stream properties object a stream, the sound's format in a wave
// format record; those of extended streams sit in the header extension.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Headers beyond this are refused unread; a game sound's is a few hundred
// bytes (long tags or a cover picture take more).
inline constexpr std::int64_t kMaxAsfHeaderBytes = 16 * 1024 * 1024;

struct AsfSoundStream {
    std::uint16_t formatTag = 0;  // 0x0161: Windows Media Audio 2
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
};

struct AsfHeader {
    // The play length the file declares less its preroll, in seconds.
    double declaredSeconds = 0.0;
    std::vector<AsfSoundStream> sounds;
};

struct AsfHeaderRead {
    std::optional<AsfHeader> header;
    std::string errorText;  // when there is no header
};

// The header from the first bytes of a file (at least the whole header).
AsfHeaderRead ParseAsfHeader(std::string_view bytes);

// Why the file at hostPath cannot be played, as far as its header tells:
// not an ASF file, cut short, no sound stream, a format no decoder here
// plays, or beyond the limits of SoundLimits.h. Empty when it can.
std::string WhyAsfFileCannotPlay(const std::string& hostPath);

// The same, with the play length the header declares (0 when it cannot be
// played).
struct AsfFileCheck {
    std::string why;
    double declaredSeconds = 0.0;
};
AsfFileCheck CheckAsfFile(const std::string& hostPath);

// Whether the decoder plays sound of this wave format tag.
bool IsPlayableSoundFormat(std::uint16_t formatTag);

}  // namespace platform
