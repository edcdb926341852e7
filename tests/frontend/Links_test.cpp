/*
 * Tests the checks applied to the front end's links. IsPlainWebAddress takes only http or https
 * addresses with a host, an optional port of 1 to 5 digits within range, and no spaces, quotes,
 * angle brackets, backslashes, control bytes or user part. IsPlainMailAddress takes only a bare
 * local@domain. ReadLinks reports a refused line to the trace and leaves that field empty.
 */
#include "frontend/Links.h"

#include "tests/frontend/FrontEndTestSupport.h"

namespace {

TEST(Links, OnlyPlainWebAddressesPass)
{
    struct Case {
        std::string address;
        bool passes;
    };
    // The scheme is matched without regard to case, yet "https:" without "//", an empty host, an
    // empty port, port 99999 and a leading space are refused.
    const Case cases[] = {
        {"https://example.org", true},
        {"HTTP://Example.org/", true},
        {"http://shop-1.example.org:8080/games/pet?child=1#top", true},
        {"https://example.org?x=1", true},
        {"https://example.org#part", true},
        {"http://localhost", true},
        {"https://" + std::string(1992, 'a'), true},  // 2000 characters
        {"https://" + std::string(1993, 'a'), false},
        {"ftp://example.org", false},
        {"file:///etc/passwd", false},
        {"https:example.org", false},
        {"https://", false},
        {"https:///path", false},
        {"https://exa_mple.org", false},
        {"https://user@example.org", false},
        {"https://example.org:", false},
        {"https://example.org:99999", false},
        {"https://example.org:80x", false},
        {"https://example.org/a b", false},
        {"https://example.org/\"onclick", false},
        {"https://example.org/'x'", false},
        {"https://example.org/<script>", false},
        {"https://example.org\\..\\x", false},
        {"https://example.org/\ttab", false},
        {"https://example.org/\x7f", false},
        {"https://example.org/\x85", false},
        {"https://example.org/caf\xe9", true},
        {" https://example.org", false},
        {"", false},
    };
    // The address is streamed with a failure so the failing case can be told from the rest.
    for (const Case& c : cases)
        EXPECT_EQ(frontend::IsPlainWebAddress(c.address), c.passes) << c.address;
}

TEST(Links, OnlyBareMailAddressesPass)
{
    struct Case {
        const char* address;
        bool passes;
    };
    // The domain needs a dot, no empty label, no trailing dot and no underscore, while the local
    // part may hold dots, plus, underscore and hyphen; query text, CR LF, a mailto: prefix, a
    // space and quotes are refused.
    const Case cases[] = {
        {"help@example.org", true},
        {"first.last+games_1-a@mail.example.co.uk", true},
        {"help@example", false},
        {"help@@example.org", false},
        {"help@exa@mple.org", false},
        {"@example.org", false},
        {"help@.example.org", false},
        {"help@example..org", false},
        {"help@example.org.", false},
        {"help@exa_mple.org", false},
        {"help@example.org?cc=all@example.org", false},
        {"help@example.org\r\nBcc: all@example.org", false},
        {"mailto:help@example.org", false},
        {"he lp@example.org", false},
        {"\"help\"@example.org", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frontend::IsPlainMailAddress(c.address), c.passes) << c.address;
}

// The fixture supplies the recording desktop, the trace and the test folder.
class LinksFile : public frontendtest::FrontEndTest {};

TEST_F(LinksFile, RefusedAddressesAreReportedAndLeftEmptyMissingLinesAreEmpty)
{
    // Lines fill WebPageAddress, HomePageAddress and SupportMailAddress in that order; the missing
    // fourth line leaves WebSiteName empty, and "cmd.exe" on the second line is refused.
    folder.Put("Info/FrontEnd/links.txt", "https://example.org/page\r\ncmd.exe\r\nhelp@example.org\r\n");
    frontend::Links links = frontend::ReadLinks(folder.Path());
    EXPECT_EQ(links.WebPageAddress, "https://example.org/page");
    EXPECT_EQ(links.HomePageAddress, "");
    EXPECT_EQ(links.SupportMailAddress, "help@example.org");
    EXPECT_EQ(links.WebSiteName, "");
    // Only the refused line is traced; an absent line is not.
    ASSERT_EQ(trace.lines.size(), 1u);
    EXPECT_NE(trace.lines[0].find("links.txt: the HomePageAddress line is not a plain address"), std::string::npos);

    // An empty address opens nothing, and a mail address is opened with "mailto:" put before it.
    frontend::OpenWebPage(links.HomePageAddress);
    frontend::OpenWebPage(links.WebPageAddress);
    frontend::OpenMail(links.SupportMailAddress);
    EXPECT_EQ(desktop.OpenedLinks(), (std::vector<std::string>{"https://example.org/page", "mailto:help@example.org"}));

    // An empty file gives empty fields, and nothing in this test shows a box.
    folder.Put("Info/FrontEnd/links.txt", "");
    EXPECT_EQ(frontend::ReadLinks(folder.Path()).WebPageAddress, "");
    EXPECT_TRUE(Boxes().empty());
}

}  // namespace
