#include "app/CopyName.h"

#include <cstdint>
#include <string_view>

namespace app {

namespace {

// The start kept of a name too long, before the digest.
constexpr std::size_t kKeptStart = 180;

bool IsEscaped(unsigned char c) { return c < 0x20 || c == 0x7f || c == '%' || c == '-' || c == '.' || c == '\\'; }

void Escape(unsigned char c, std::string& into)
{
    constexpr const char* kHex = "0123456789ABCDEF";
    into += '%';
    into += kHex[c >> 4];
    into += kHex[c & 0xf];
}

// FNV-1a: the same digest on every machine and in every build.
std::uint64_t Digest(std::string_view text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string Hex(std::uint64_t value)
{
    std::string digits(16, '0');
    for (std::size_t i = digits.size(); i-- > 0; value >>= 4)
        digits[i] = "0123456789abcdef"[value & 0xf];
    return digits;
}

// Where a name may be cut at or before at: never inside an escape or inside
// the bytes of one UTF-8 character.
std::size_t CutAt(const std::string& name, std::size_t at)
{
    if (at >= 1 && name[at - 1] == '%')
        at -= 1;
    else if (at >= 2 && name[at - 2] == '%')
        at -= 2;
    while (at > 0 && (static_cast<unsigned char>(name[at]) & 0xc0) == 0x80)
        --at;
    return at;
}

}  // namespace

std::string CopyNameOf(const std::string& path)
{
    std::string name;
    bool betweenFolders = false;
    for (const char c : path) {
        if (c == '/') {
            betweenFolders = !name.empty();
            continue;
        }
        if (betweenFolders)
            name += '-';
        betweenFolders = false;
        if (IsEscaped(static_cast<unsigned char>(c)))
            Escape(static_cast<unsigned char>(c), name);
        else
            name += c;
    }
    if (name.empty())
        return "-";  // the root folder
    if (name.size() <= kLongestCopyName)
        return name;
    name.resize(CutAt(name, kKeptStart));
    return name + "." + Hex(Digest(path));
}

}  // namespace app
