// The deployment's links file: whatever it holds, every address kept is one
// of the plain forms, and an address left empty was reported.

#include <cstdlib>
#include <string>
#include <vector>

#include "frontend/Links.h"
#include "fuzz/FuzzSupport.h"
#include "platform/headless/HeadlessDesktop.h"

namespace {

bool HasForbidden(const std::string& address)
{
    for (const char c : address) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || (byte >= 0x7F && byte <= 0x9F) || c == '"' || c == '\'' || c == '<' || c == '>' ||
            c == '\\')
            return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::QuietEngine engine;
    static const fuzz::ScratchFolder folder("links");
    static platform::HeadlessDesktop desktop;
    engine.Reset();
    platform::SetDesktop(&desktop);
    folder.Write("Info/FrontEnd/links.txt", fuzz::AsText(data, size));

    const frontend::Links links = frontend::ReadLinks(folder.Path());
    // The name line is kept as written, and a plain first line too: an input
    // that never reached the reader would leave them empty.
    const std::vector<std::string> lines = fuzz::LinesOf(fuzz::AsText(data, size));
    if (lines.size() >= 4)
        fuzz::Check(links.WebSiteName == lines[3], "the links file was not read");
    if (!lines.empty() && frontend::IsPlainWebAddress(lines[0]))
        fuzz::Check(links.WebPageAddress == lines[0], "a plain web address was not kept");
    for (const std::string* web : {&links.WebPageAddress, &links.HomePageAddress}) {
        fuzz::Check(web->empty() || frontend::IsPlainWebAddress(*web), "a web address kept that is not plain");
        fuzz::Check(!HasForbidden(*web), "a web address kept with a character that must not be in it");
        fuzz::Check(web->size() <= frontend::kLongestAddress, "a web address kept that is too long");
    }
    const std::string& mail = links.SupportMailAddress;
    fuzz::Check(mail.empty() || frontend::IsPlainMailAddress(mail), "a mail address kept that is not plain");
    fuzz::Check(mail.find_first_of("?&=:,; \r\n") == std::string::npos, "a mail address that could add headers");
    frontend::OpenWebPage(links.WebPageAddress);
    frontend::OpenMail(mail);
    return 0;
}
