// Counting the scans of a JPEG file by walking its markers, before any
// decoder sees it. Bytes between segments are skipped up to the next
// marker, as decoders skip them, so that padding cannot hide a scan.
#include <cstring>

#include "platform/graphics/PictureDecoding.h"

namespace platform::decoding {

namespace {

constexpr unsigned char kMarker = 0xFF;
constexpr unsigned char kStartOfScan = 0xDA;
constexpr unsigned char kEndOfImage = 0xD9;

// Markers that stand alone, without a length: the restarts and TEM.
bool StandsAlone(unsigned char marker) { return (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01; }

// Where the next 0xFF at or after at lies (the end when none).
std::size_t NextMarkerByte(const unsigned char* data, std::size_t at, std::size_t end)
{
    if (at >= end)
        return end;
    const void* found = std::memchr(data + at, kMarker, end - at);
    return found ? static_cast<std::size_t>(static_cast<const unsigned char*>(found) - data) : end;
}

// The end of a scan's coded data: the first marker other than a stuffed
// zero or a restart.
std::size_t EndOfCodedData(const unsigned char* data, std::size_t at, std::size_t end)
{
    for (;;) {
        at = NextMarkerByte(data, at, end);
        if (at + 1 >= end)
            return end;
        const unsigned char next = data[at + 1];
        if (next != 0x00 && next != kMarker && !StandsAlone(next))
            return at;
        at += next == kMarker ? 1 : 2;
    }
}

}  // namespace

int CountJpegScans(std::string_view bytes, int most)
{
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t end = bytes.size();
    int scans = 0;
    std::size_t at = 2;  // after the start of the image
    while (scans <= most) {
        at = NextMarkerByte(data, at, end);
        while (at < end && data[at] == kMarker)
            ++at;  // fill bytes before a marker
        if (at >= end)
            break;
        const unsigned char marker = data[at++];
        if (marker == kEndOfImage)
            break;
        if (marker == 0x00 || StandsAlone(marker))
            continue;
        if (at + 2 > end)
            break;
        const std::size_t length = (std::size_t{data[at]} << 8) | data[at + 1];
        if (length < 2)
            break;
        at += length;
        if (marker == kStartOfScan) {
            ++scans;
            at = EndOfCodedData(data, at, end);
        }
    }
    return scans;
}

}  // namespace platform::decoding
