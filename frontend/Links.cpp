/*
 * Checks the addresses read from the links file and opens them through the desktop. ReadLinks
 * reads up to four lines in a fixed order into a Links value and passes each address line through
 * IsPlainWebAddress or IsPlainMailAddress. A line that fails is reported and left empty, and
 * OpenWebPage and OpenMail do nothing on an empty address. Small helpers in the anonymous
 * namespace do the character, port and domain checks, and a failed open shows the address in a
 * message box.
 */
#include "frontend/Links.h"

#include <array>
#include <cctype>

#include "engine/globals/FileUtilities.h"
#include "engine/globals/GlobalVariables.h"
#include "engine/globals/Text.h"
#include "frontend/Settings.h"
#include "platform/forms/Desktop.h"
#include "platform/forms/Dialogs.h"
#include "platform/Trace.h"

namespace frontend {

namespace {

// The cast keeps bytes from 0x80 up non-negative where char is signed; std::isalnum has undefined
// behaviour on negative values other than EOF.
bool IsLetterOrDigit(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Blanks, control characters (also the 8-bit ones), quotes, angle brackets
// and backslashes.
bool IsForbiddenInAddress(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    // NUL, tab and space fall under the first test, and DEL and 0x80 to 0x9F under the second;
    // bytes from 0xA0 up pass here.
    return byte <= 0x20 || (byte >= 0x7F && byte <= 0x9F) || c == '"' || c == '\'' || c == '<' || c == '>' || c == '\\';
}

// Empty text passes, so each caller tests for emptiness itself where that matters.
bool HasOnly(std::string_view text, bool (*allowed)(char))
{
    for (const char c : text)
        if (!allowed(c))
            return false;
    return true;
}

// At most five digits, so value stays under 100000 and cannot overflow; "65535" passes, "65536"
// fails, and "00080" passes as 80.
bool IsPort(std::string_view digits)
{
    if (digits.empty() || digits.size() > 5)
        return false;
    long value = 0;
    for (const char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
        value = value * 10 + (c - '0');
    }
    return value <= 65535;
}

// "mail.example.org" gives three labels and passes; "localhost" has one label, and "a..b", ".a.b"
// and "a.b." each hold an empty label, so all of these fail.
bool IsDomain(std::string_view domain)
{
    int labels = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = domain.find('.', start);
        const std::string_view label = domain.substr(start, dot == std::string_view::npos ? dot : dot - start);
        if (label.empty() || !HasOnly(label, [](char c) { return IsLetterOrDigit(c) || c == '-'; }))
            return false;
        ++labels;
        if (dot == std::string_view::npos)
            return labels >= 2;
        start = dot + 1;
    }
}

}  // namespace

bool IsPlainWebAddress(std::string_view address)
{
    if (address.size() > kLongestAddress)
        return false;
    for (const char c : address)
        if (IsForbiddenInAddress(c))
            return false;
    std::size_t hostStart = 0;
    if (Text::StartsWithNoCase(address, "http://"))
        hostStart = 7;
    else if (Text::StartsWithNoCase(address, "https://"))
        hostStart = 8;
    else
        return false;
    // The host runs to the first of ":/?#", so a "user@" part before the host leaves '@' in the
    // host and fails the character test below.
    const std::size_t hostEnd = address.find_first_of(":/?#", hostStart);
    const std::string_view host =
        address.substr(hostStart, hostEnd == std::string_view::npos ? hostEnd : hostEnd - hostStart);
    if (host.empty() || !HasOnly(host, [](char c) { return IsLetterOrDigit(c) || c == '.' || c == '-'; }))
        return false;
    if (hostEnd == std::string_view::npos)
        return true;
    std::size_t restStart = hostEnd;
    if (address[hostEnd] == ':') {
        const std::size_t portEnd = address.find_first_of("/?#", hostEnd + 1);
        const std::size_t portLength = portEnd == std::string_view::npos ? portEnd : portEnd - hostEnd - 1;
        if (!IsPort(address.substr(hostEnd + 1, portLength)))
            return false;
        if (portEnd == std::string_view::npos)
            return true;
        restStart = portEnd;
    }
    const char first = address[restStart];
    return first == '/' || first == '?' || first == '#';
}

bool IsPlainMailAddress(std::string_view address)
{
    if (address.size() > kLongestAddress)
        return false;
    const std::size_t at = address.find('@');
    // Exactly one '@' and not first; an empty domain after it fails IsDomain on its empty label.
    if (at == std::string_view::npos || at == 0 || address.find('@', at + 1) != std::string_view::npos)
        return false;
    const std::string_view local = address.substr(0, at);
    if (!HasOnly(local, [](char c) { return IsLetterOrDigit(c) || c == '.' || c == '_' || c == '+' || c == '-'; }))
        return false;
    return IsDomain(address.substr(at + 1));
}

Links ReadLinks(std::string_view programFolder)
{
    Links links;
    const std::string path = ProgramFile(programFolder, kLinksFile);
    if (!GlobalVariables::DoesFileExist(path))
        return links;
    // At most kLongestLinksRead bytes are read, and start.cut tells whether the file went on past
    // them.
    const GlobalVariables::TextFileStart start = GlobalVariables::OpenTextStreamStart(path, kLongestLinksRead);
    platform::TextStream& stream = *start.stream;
    struct Line {
        std::string* value;
        const char* name;
        bool (*check)(std::string_view);
    };
    // The order here is the order of lines in the file; the site name has no check and may hold
    // any text.
    const std::array lines{
        Line{&links.WebPageAddress, "WebPageAddress", IsPlainWebAddress},
        Line{&links.HomePageAddress, "HomePageAddress", IsPlainWebAddress},
        Line{&links.SupportMailAddress, "SupportMailAddress", IsPlainMailAddress},
        Line{&links.WebSiteName, "WebSiteName", nullptr},
    };
    for (const Line& line : lines) {
        // A short file leaves the remaining fields empty; the cut is reported only when the read
        // stopped before the file's end.
        if (stream.AtEndOfStream()) {
            if (start.cut)
                GlobalVariables::ReportReadNoFurther(path, kLongestLinksRead);
            break;
        }
        std::string value = stream.ReadLine();
        // An empty line stays empty with no report.
        if (line.check && !value.empty() && !line.check(value)) {
            platform::Report(path, std::string("the ") + line.name +
                                       " line is not a plain address that may be opened; it is left empty");
            value.clear();
        }
        *line.value = std::move(value);
    }
    stream.Close();
    return links;
}

namespace {

// Nothing would show that the link did nothing; the box gives the address,
// so that it can be typed elsewhere.
void TellNotOpened(const std::string& text)
{
    platform::GetDialogs().MessageBox(text, GlobalVariables::g_strAppTitle, platform::MessageBoxButtons::Ok);
}

}  // namespace

void OpenWebPage(const std::string& address)
{
    // OpenLink returning true ends here; false falls through to the message.
    if (address.empty() || platform::GetDesktop().OpenLink(address))
        return;
    TellNotOpened("The page could not be opened: no web browser was found.\r\n\r\n" + address +
                  "\r\n\r\nYou can type this address into a web browser yourself.");
}

void OpenMail(const std::string& address)
{
    // Addresses from ReadLinks have passed IsPlainMailAddress, whose characters exclude '?' and
    // '&', so nothing can follow the address in the mailto link.
    if (address.empty() || platform::GetDesktop().OpenLink("mailto:" + address))
        return;
    TellNotOpened("A new mail could not be started: no mail program was found.\r\n\r\n" + address +
                  "\r\n\r\nYou can write to this address from a mail program yourself.");
}

}  // namespace frontend
