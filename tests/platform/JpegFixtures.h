#pragma once
// JPEG files made byte by byte for the photo tests, of any size: every
// block's DC difference is zero and its AC band ends at once, so every
// pixel is grey 128, and the coded data takes a bit or two a block. A
// progressive file may add AC scans that end every band again: a decoder
// takes a pass over every block for each scan, so many scans over a large
// declared picture cost it minutes however small the file.

#include <cstdint>
#include <string>

namespace jpegfixtures {

struct Jpeg {
    int width = 8;
    int height = 8;
    int components = 1;  // 1 (grey) or 3 (colour), none subsampled
    bool progressive = true;
    int acScans = 0;      // progressive: after the DC scan, on the first component
    int orientation = 0;  // an Exif orientation when not 0 (6: a quarter turn clockwise)
    // Each AC scan's data cut to a byte, for a file that is to be refused
    // unread (a decoder would go on past the cut as best it could).
    bool scansCut = false;
};

inline void PutBigEndian16(std::string& bytes, unsigned value)
{
    bytes += static_cast<char>((value >> 8) & 0xFFu);
    bytes += static_cast<char>(value & 0xFFu);
}

inline void PutSegment(std::string& bytes, unsigned char marker, const std::string& body)
{
    bytes += '\xFF';
    bytes += static_cast<char>(marker);
    PutBigEndian16(bytes, static_cast<unsigned>(body.size() + 2));
    bytes += body;
}

// A Huffman table of one code, "0", for symbol 0: a DC difference of zero,
// or the end of a block's band.
inline std::string OneCodeTable(unsigned char classAndId)
{
    std::string body(1, static_cast<char>(classAndId));
    body += '\x01';
    body += std::string(16, '\0');
    return body;
}

// count zero bits, the last byte filled with ones.
inline std::string ZeroBits(std::int64_t count)
{
    std::string bytes(static_cast<std::size_t>(count / 8), '\0');
    if (count % 8 != 0)
        bytes += static_cast<char>(0xFFu >> (count % 8));
    return bytes;
}

inline std::string ExifOrientation(unsigned orientation)
{
    std::string body("Exif\0\0", 6);
    body += std::string("II*\0\x08\0\0\0", 8);           // little-endian, first directory at 8
    body += std::string("\x01\0", 2);                    // one entry:
    body += std::string("\x12\x01\x03\0\x01\0\0\0", 8);  // the orientation, one short
    body += static_cast<char>(orientation);
    body += std::string(3, '\0');
    body += std::string(4, '\0');  // no next directory
    return body;
}

// The start of a scan of the first count components, each with tables 0,
// over coefficients first to last.
inline std::string ScanHeader(int count, int first, int last)
{
    std::string body(1, static_cast<char>(count));
    for (int component = 1; component <= count; ++component) {
        body += static_cast<char>(component);
        body += '\0';
    }
    body += static_cast<char>(first);
    body += static_cast<char>(last);
    body += '\0';
    return body;
}

inline std::string MakeJpeg(const Jpeg& jpeg)
{
    std::string bytes("\xFF\xD8", 2);
    if (jpeg.orientation != 0)
        PutSegment(bytes, 0xE1, ExifOrientation(static_cast<unsigned>(jpeg.orientation)));
    PutSegment(bytes, 0xDB, std::string(1, '\0') + std::string(64, '\x01'));
    std::string frame(1, '\x08');
    PutBigEndian16(frame, static_cast<unsigned>(jpeg.height));
    PutBigEndian16(frame, static_cast<unsigned>(jpeg.width));
    frame += static_cast<char>(jpeg.components);
    for (int component = 1; component <= jpeg.components; ++component)
        frame += std::string{static_cast<char>(component), '\x11', '\0'};
    PutSegment(bytes, jpeg.progressive ? 0xC2 : 0xC0, frame);
    PutSegment(bytes, 0xC4, OneCodeTable(0x00));
    PutSegment(bytes, 0xC4, OneCodeTable(0x10));
    const std::int64_t blocks = std::int64_t{(jpeg.width + 7) / 8} * ((jpeg.height + 7) / 8);
    if (!jpeg.progressive) {
        PutSegment(bytes, 0xDA, ScanHeader(jpeg.components, 0, 63));
        bytes += ZeroBits(blocks * jpeg.components * 2);
    } else {
        PutSegment(bytes, 0xDA, ScanHeader(jpeg.components, 0, 0));
        bytes += ZeroBits(blocks * jpeg.components);
        for (int scan = 0; scan < jpeg.acScans; ++scan) {
            PutSegment(bytes, 0xDA, ScanHeader(1, 1, 63));
            bytes += ZeroBits(jpeg.scansCut ? 1 : blocks);
        }
    }
    bytes += std::string("\xFF\xD9", 2);
    return bytes;
}

}  // namespace jpegfixtures
