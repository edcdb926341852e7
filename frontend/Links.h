#pragma once
// The deployment's links: the web page and home page addresses, the support
// mail address and the web site's name, one a line in Info\FrontEnd\links.txt
// of the program folder (a missing file or line means empty). Only plain
// web and mail addresses are ever handed to the desktop; anything else could
// start a program or smuggle headers into a mail, so it is refused when the
// file is read and the link opens nothing.

#include <string>
#include <string_view>

namespace frontend {

struct Links {
    std::string WebPageAddress;
    std::string HomePageAddress;
    std::string SupportMailAddress;
    std::string WebSiteName;
};

inline constexpr const char* kLinksFile = "Info\\FrontEnd\\links.txt";
inline constexpr std::size_t kLongestAddress = 2000;
// The most of the file read: room for its three addresses at their longest
// and a name.
inline constexpr std::size_t kLongestLinksRead = 16 * 1024;

// "http://" or "https://" (any case), a host of letters, digits, dots and
// hyphens, an optional port, then nothing or a part starting with "/", "?"
// or "#"; no blank, control character, quote, angle bracket or backslash
// anywhere; at most kLongestAddress characters.
bool IsPlainWebAddress(std::string_view address);
// A bare mail address: letters, digits and "._+-", one "@", and a domain of
// two or more labels of letters, digits and hyphens.
bool IsPlainMailAddress(std::string_view address);

// Reads the links of programFolder; a refused address is reported and
// left empty.
Links ReadLinks(std::string_view programFolder);

// Hands the address to the desktop; an empty one opens nothing. When the
// desktop has no program to take it, a box tells so and shows the address.
void OpenWebPage(const std::string& address);
// Opens a new mail to the address, or tells as OpenWebPage does; an empty
// one opens nothing.
void OpenMail(const std::string& address);

}  // namespace frontend
