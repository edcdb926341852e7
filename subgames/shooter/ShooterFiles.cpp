/*
 * Turns the text of the shooter's two data files into values. CutFormationFile trims an over-long
 * formation text back to white space. ReadFormations walks that text through a bounded tokenizer
 * and collects the formations that "*" closes. ReadCellList gathers the non-blank lines of a
 * cell-list stream. Each reader stops at its bound and hands back what it left out, as problem
 * texts in FormationsRead.leftOut or through the cut flag, so the caller decides what to report.
 */
#include "subgames/shooter/ShooterFiles.h"

#include <algorithm>
#include <optional>

#include "engine/globals/Numbers.h"

namespace shooter {

namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The tokens of a text one by one, no more than kMostFormationTokens.
class Tokens {
public:
    // m_start begins at the first non-white character; for an empty or all-blank text it is npos,
    // so the first Next answers nothing.
    explicit Tokens(std::string_view text) : m_text(text), m_start(text.find_first_not_of(kWhiteSpace)) {}

    // The next token, or nothing at the end of the text or past the bound.
    std::optional<std::string_view> Next()
    {
        if (m_start == std::string_view::npos)
            return std::nullopt;
        // The bound is checked only while a token remains, so a text of exactly
        // kMostFormationTokens tokens is never marked as stopped early.
        if (m_taken == kMostFormationTokens) {
            m_stoppedEarly = true;
            return std::nullopt;
        }
        // For the last token find_first_of gives npos, and min turns that into the text's size.
        // For "12 34" with m_start 3, end becomes 5, the token is "34", and m_start then becomes
        // npos.
        const std::size_t end = std::min(m_text.find_first_of(kWhiteSpace, m_start), m_text.size());
        const std::string_view token = m_text.substr(m_start, end - m_start);
        m_start = m_text.find_first_not_of(kWhiteSpace, end);
        ++m_taken;
        return token;
    }
    bool StoppedEarly() const { return m_stoppedEarly; }

private:
    std::string_view m_text;
    std::size_t m_start;
    std::size_t m_taken = 0;
    bool m_stoppedEarly = false;
};

bool IsBlank(std::string_view line) { return line.find_first_not_of(kWhiteSpace) == std::string_view::npos; }

}  // namespace

bool CutFormationFile(std::string& text)
{
    if (text.size() <= kLongestFormationFile)
        return false;
    // The search runs back from index kLongestFormationFile itself, so white space right at the
    // bound counts. With no white space in that part, the whole text is dropped rather than read
    // with a torn number.
    const std::size_t blank = text.find_last_of(kWhiteSpace, kLongestFormationFile);
    text.resize(blank == std::string::npos ? 0 : blank);
    return true;
}

FormationsRead ReadFormations(std::string_view text)
{
    // The mark some editors put at the start is skipped, as text streams skip it.
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    FormationsRead read;
    std::vector<Formation>& formations = read.formations;
    Tokens tokens(text);
    Formation current;
    bool currentTooLarge = false;
    bool enemiesLeftOut = false;
    while (const std::optional<std::string_view> token = tokens.Next()) {
        // Only a star standing alone closes a formation; a star joined to other characters is
        // taken as an x.
        if (*token == "*") {
            // The formation that would go past the bound is not kept, and nothing after it is
            // read.
            if (formations.size() == kMostFormations) {
                read.leftOut.push_back("holds more than " + std::to_string(kMostFormations) +
                                       " formations; those past the last of them are ignored");
                break;
            }
            formations.push_back(std::move(current));
            // Clearing after the move puts current back into a known empty state for the next
            // formation.
            current.clear();
            // Folded into one flag, so the too-large problem is reported once however many
            // formations went over.
            enemiesLeftOut = enemiesLeftOut || currentTooLarge;
            currentTooLarge = false;
            continue;
        }
        const std::optional<std::string_view> y = tokens.Next();
        // A lone x ends the reading. This also happens when the token bound falls between an x and
        // its y.
        if (!y)
            break;
        // Its y is already taken, so a pair past the bound is skipped whole and the later tokens
        // stay paired in step.
        if (current.size() == kMostFormationEnemies) {
            currentTooLarge = true;
            continue;
        }
        CoordObject point;
        point.X = Numbers::LeadingNumber(*token);
        point.Y = Numbers::LeadingNumber(*y);
        current.push_back(point);
    }
    if (tokens.StoppedEarly())
        read.leftOut.push_back("holds more than " + std::to_string(kMostFormationTokens) +
                               " numbers and stars; what follows them is ignored");
    if (enemiesLeftOut)
        read.leftOut.push_back("has a formation of more than " + std::to_string(kMostFormationEnemies) +
                               " enemies, more than a screen can show; those past the last of them are left out");
    return read;
}

std::vector<std::string> ReadCellList(platform::TextStream& stream, bool* cut)
{
    std::vector<std::string> lines;
    while (!stream.AtEndOfStream()) {
        std::string line = stream.ReadLine();
        if (IsBlank(line))
            continue;
        // Checked only on a non-blank line before it is kept, so a full list followed by nothing
        // but blank lines is not reported as cut.
        if (lines.size() == kMostCellListLines) {
            // Only ever set to true here; the caller starts it false.
            if (cut)
                *cut = true;
            break;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace shooter
