#include "platform/sound/AsfHeader.h"

#include <algorithm>
#include <array>
#include <fstream>

#include "platform/sound/SoundLimits.h"

namespace platform {

namespace {

using Guid = std::array<unsigned char, 16>;

// The objects' identifiers as they lie in the file (the first three fields
// of each little-endian).
constexpr Guid kHeaderObject = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
constexpr Guid kFileProperties = {0xA1, 0xDC, 0xAB, 0x8C, 0x47, 0xA9, 0xCF, 0x11,
                                  0x8E, 0xE4, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
constexpr Guid kStreamProperties = {0x91, 0x07, 0xDC, 0xB7, 0xB7, 0xA9, 0xCF, 0x11,
                                    0x8E, 0xE6, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
constexpr Guid kHeaderExtension = {0xB5, 0x03, 0xBF, 0x5F, 0x2E, 0xA9, 0xCF, 0x11,
                                   0x8E, 0xE3, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
constexpr Guid kExtendedStreamProperties = {0xCB, 0xA5, 0xE6, 0x14, 0x72, 0xC6, 0x32, 0x43,
                                            0x83, 0x99, 0xA9, 0x69, 0x52, 0x06, 0x5B, 0x5A};
constexpr Guid kAudioMedia = {0x40, 0x9E, 0x69, 0xF8, 0x4D, 0x5B, 0xCF, 0x11,
                              0xA8, 0xFD, 0x00, 0x80, 0x5F, 0x5C, 0x44, 0x2B};

constexpr std::size_t kGuidBytes = 16;
constexpr std::size_t kObjectHeaderBytes = 24;      // identifier and size
constexpr std::size_t kHeaderObjectBytes = 30;      // and object count, two reserved bytes
constexpr std::size_t kFilePropertiesBytes = 80;    // after the object header
constexpr std::size_t kStreamPropertiesBytes = 54;  // after the object header, up to its type data
constexpr std::size_t kHeaderExtensionBytes = 22;   // after the object header, up to its objects
constexpr std::size_t kExtendedStreamFixedBytes = 64;
constexpr std::size_t kWaveFormatBytes = 16;

constexpr const char* kDamaged = "the file's header is damaged";

// Little-endian fields of a span of bytes, every read checked against it.
class Bytes {
public:
    explicit Bytes(std::string_view bytes) : m_bytes(bytes) {}

    std::size_t Size() const { return m_bytes.size(); }
    bool Has(std::size_t at, std::size_t count) const { return at <= m_bytes.size() && count <= m_bytes.size() - at; }
    std::uint64_t Number(std::size_t at, int count) const
    {
        std::uint64_t value = 0;
        for (int i = count - 1; i >= 0; --i)
            value = (value << 8) | static_cast<unsigned char>(m_bytes[at + static_cast<std::size_t>(i)]);
        return value;
    }
    bool IsGuid(std::size_t at, const Guid& guid) const
    {
        return Has(at, kGuidBytes) &&
               std::equal(guid.begin(), guid.end(), m_bytes.begin() + static_cast<std::ptrdiff_t>(at),
                          [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); });
    }
    Bytes Part(std::size_t at, std::size_t count) const { return Bytes(m_bytes.substr(at, count)); }

private:
    std::string_view m_bytes;
};

class HeaderReading {
public:
    // The objects of a list that fills `objects` whole; false when one does
    // not fit.
    bool ReadObjects(const Bytes& objects)
    {
        return EachObject(objects, [this](const Bytes& object) { return ReadObject(object); });
    }

    AsfHeader header;

private:
    // Hands each object of a list that fills `objects` whole to read; false
    // when one does not fit in what is left or read refuses it.
    template <class Read>
    static bool EachObject(const Bytes& objects, Read read)
    {
        std::size_t at = 0;
        while (at < objects.Size()) {
            if (!objects.Has(at, kObjectHeaderBytes))
                return false;
            const std::uint64_t size = objects.Number(at + kGuidBytes, 8);
            if (size < kObjectHeaderBytes || size > objects.Size() - at)
                return false;
            if (!read(objects.Part(at, static_cast<std::size_t>(size))))
                return false;
            at += static_cast<std::size_t>(size);
        }
        return true;
    }

    bool ReadObject(const Bytes& object)
    {
        const std::size_t data = kObjectHeaderBytes;
        if (object.IsGuid(0, kFileProperties)) {
            if (!object.Has(data, kFilePropertiesBytes))
                return false;
            // The play length in units of 100 ns, the preroll in milliseconds.
            const double play = static_cast<double>(object.Number(data + 40, 8)) / 1e7;
            const double preroll = static_cast<double>(object.Number(data + 56, 8)) / 1e3;
            header.declaredSeconds = std::max(play - preroll, 0.0);
            return true;
        }
        if (object.IsGuid(0, kStreamProperties))
            return ReadStream(object);
        if (object.IsGuid(0, kHeaderExtension)) {
            if (!object.Has(data, kHeaderExtensionBytes))
                return false;
            const std::uint64_t size = object.Number(data + 18, 4);
            const std::size_t objects = data + kHeaderExtensionBytes;
            return object.Has(objects, size) && ReadExtension(object.Part(objects, static_cast<std::size_t>(size)));
        }
        return true;  // any other object says nothing about the sound
    }

    bool ReadStream(const Bytes& object)
    {
        const std::size_t data = kObjectHeaderBytes;
        if (!object.Has(data, kStreamPropertiesBytes))
            return false;
        const std::uint64_t typeBytes = object.Number(data + 40, 4);
        const std::size_t type = data + kStreamPropertiesBytes;
        if (!object.Has(type, typeBytes))
            return false;
        if (!object.IsGuid(data, kAudioMedia))
            return true;
        if (typeBytes < kWaveFormatBytes)
            return false;
        header.sounds.push_back({static_cast<std::uint16_t>(object.Number(type, 2)),
                                 static_cast<std::uint16_t>(object.Number(type + 2, 2)),
                                 static_cast<std::uint32_t>(object.Number(type + 4, 4))});
        return true;
    }

    // The objects of the header extension; an extended stream may carry its
    // stream properties after its names and payload extensions.
    bool ReadExtension(const Bytes& objects)
    {
        return EachObject(objects, [this](const Bytes& object) {
            return !object.IsGuid(0, kExtendedStreamProperties) || ReadExtendedStream(object);
        });
    }

    bool ReadExtendedStream(const Bytes& object)
    {
        std::size_t at = kObjectHeaderBytes;
        if (!object.Has(at, kExtendedStreamFixedBytes))
            return false;
        const std::uint64_t names = object.Number(at + 60, 2);
        const std::uint64_t extensions = object.Number(at + 62, 2);
        at += kExtendedStreamFixedBytes;
        for (std::uint64_t i = 0; i < names; ++i) {
            if (!object.Has(at, 4))
                return false;
            at += 4;
            const std::uint64_t length = object.Number(at - 2, 2);
            if (!object.Has(at, length))
                return false;
            at += static_cast<std::size_t>(length);
        }
        for (std::uint64_t i = 0; i < extensions; ++i) {
            if (!object.Has(at, kGuidBytes + 6))
                return false;
            at += kGuidBytes + 6;
            const std::uint64_t length = object.Number(at - 4, 4);
            if (!object.Has(at, length))
                return false;
            at += static_cast<std::size_t>(length);
        }
        if (at == object.Size())
            return true;
        return ReadObjects(object.Part(at, object.Size() - at));
    }
};

// Reads on until bytes holds size of them or the file ends, a step at a
// time: a header may declare far more than the file holds.
void ReadOn(std::ifstream& file, std::string& bytes, std::size_t size)
{
    constexpr std::size_t kStep = 64 * 1024;
    while (bytes.size() < size && file) {
        const std::size_t had = bytes.size();
        bytes.resize(had + std::min(kStep, size - had));
        file.read(bytes.data() + had, static_cast<std::streamsize>(bytes.size() - had));
        bytes.resize(had + static_cast<std::size_t>(file.gcount()));
    }
}

}  // namespace

AsfHeaderRead ParseAsfHeader(std::string_view text)
{
    const Bytes bytes(text);
    if (!bytes.IsGuid(0, kHeaderObject))
        return {std::nullopt, "it is not a Windows Media file"};
    if (!bytes.Has(0, kHeaderObjectBytes))
        return {std::nullopt, "the file is cut short"};
    const std::uint64_t size = bytes.Number(kGuidBytes, 8);
    if (size < kHeaderObjectBytes)
        return {std::nullopt, kDamaged};
    if (size > bytes.Size())
        return {std::nullopt, "the file is cut short"};
    HeaderReading reading;
    if (!reading.ReadObjects(bytes.Part(kHeaderObjectBytes, static_cast<std::size_t>(size) - kHeaderObjectBytes)))
        return {std::nullopt, kDamaged};
    if (reading.header.sounds.empty())
        return {std::nullopt, "the file holds no sound"};
    return {reading.header, {}};
}

bool IsPlayableSoundFormat(std::uint16_t formatTag)
{
    // The Windows Media Audio family, and what else a Windows Media file
    // commonly carries: plain and floating-point samples, the two ADPCMs, MP3.
    constexpr std::uint16_t kPlayable[] = {0x0160, 0x0161, 0x0162, 0x0163, 0x000A,
                                           0x0001, 0x0003, 0x0002, 0x0011, 0x0055};
    return std::find(std::begin(kPlayable), std::end(kPlayable), formatTag) != std::end(kPlayable);
}

std::string WhyAsfFileCannotPlay(const std::string& hostPath) { return CheckAsfFile(hostPath).why; }

AsfFileCheck CheckAsfFile(const std::string& hostPath)
{
    std::ifstream file(hostPath, std::ios::binary);
    if (!file)
        return {"the file cannot be read"};
    std::string bytes(kHeaderObjectBytes, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    // The header object tells how much to read; a file that is no ASF file
    // or shorter than that is told as the parse tells it.
    if (bytes.size() == kHeaderObjectBytes && Bytes(bytes).IsGuid(0, kHeaderObject)) {
        const std::uint64_t size = Bytes(bytes).Number(kGuidBytes, 8);
        if (size > static_cast<std::uint64_t>(kMaxAsfHeaderBytes))
            return {"the file's header is too large"};
        ReadOn(file, bytes, static_cast<std::size_t>(size));
    }
    const AsfHeaderRead read = ParseAsfHeader(bytes);
    if (!read.header)
        return {read.errorText};
    for (const AsfSoundStream& sound : read.header->sounds)
        if (std::string beyond = SoundBeyondLimits(sound.sampleRate, sound.channels, read.header->declaredSeconds);
            !beyond.empty())
            return {beyond};
    const bool playable =
        std::any_of(read.header->sounds.begin(), read.header->sounds.end(),
                    [](const AsfSoundStream& sound) { return IsPlayableSoundFormat(sound.formatTag); });
    if (!playable)
        return {"no decoder for its sound"};
    return {{}, read.header->declaredSeconds};
}

}  // namespace platform
