// The memento record and its lines in the saved game.
#include "engine/GameObjectMemento.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/Numbers.h"
#include "engine/Text.h"
#include "platform/Files.h"

namespace {

// The next line, or nothing when the stream has ended: a record cut off by
// the end of the file must not read as empty fields.
std::optional<std::string> ReadRecordLine(platform::TextStream& savedFile)
{
    // Once the stream has ended it stays ended, so a missing field means every later field is
    // missing too.
    if (savedFile.AtEndOfStream())
        return std::nullopt;
    return savedFile.ReadLine();
}

// A decimal text rounded half to even, when it fits a 16-bit field.
std::optional<std::int16_t> ParseCoordinate(const std::string& line)
{
    // The range is tested on the rounded value before converting, so text such as 32767.6, which
    // rounds to 32768, is refused; the negated test also refuses NaN, for which both comparisons
    // are false.
    const std::optional<double> value = Numbers::Parse(line);
    if (!value)
        return std::nullopt;
    const double rounded = std::nearbyint(*value);
    if (!(rounded >= std::numeric_limits<std::int16_t>::min() && rounded <= std::numeric_limits<std::int16_t>::max()))
        return std::nullopt;
    return Numbers::RoundToInt16(*value);
}

// "True" or "False" in any case, or a number that is true when not zero.
std::optional<bool> ParseTruth(const std::string& line)
{
    // The words are tried first; otherwise "0" and "0.0" give false and "-2" gives true.
    if (Text::EqualsNoCase(line, "True"))
        return true;
    if (Text::EqualsNoCase(line, "False"))
        return false;
    if (const std::optional<double> value = Numbers::Parse(line))
        return *value != 0;
    return std::nullopt;
}

}  // namespace

bool GameObjectMemento::LoadFromFile(platform::TextStream& savedFile, std::string& problem)
{
    // The public entry starts at depth 1, so a record with 63 levels of children below it is
    // accepted and a 65th level is refused.
    return LoadFromFile(savedFile, problem, 1);
}

bool GameObjectMemento::LoadFromFile(platform::TextStream& savedFile, std::string& problem, int depth)
{
    if (depth > kMaxDepth) {
        problem = "records nested deeper than " + std::to_string(kMaxDepth);
        return false;
    }
    const auto name = ReadRecordLine(savedFile);
    const auto state = ReadRecordLine(savedFile);
    const auto x = ReadRecordLine(savedFile);
    const auto y = ReadRecordLine(savedFile);
    const auto visible = ReadRecordLine(savedFile);
    // Only the last field needs testing: if it was read, every field before it was read as well.
    if (!visible) {
        problem = "a record is cut off by the end of the file";
        return false;
    }
    // The name is stored before the numbers are checked so that the messages below can name the
    // object.
    m_strObjectName = *name;
    m_strCurrentState = *state;
    const auto currentX = ParseCoordinate(*x);
    const auto currentY = ParseCoordinate(*y);
    const auto isVisible = ParseTruth(*visible);
    if (!currentX || !currentY) {
        problem = "\"" + m_strObjectName + "\" has a position that is not a 16-bit number";
        return false;
    }
    if (!isVisible) {
        problem = "\"" + m_strObjectName + "\" has a visible line that is neither True, False nor a number";
        return false;
    }
    m_nCurrentX = *currentX;
    m_nCurrentY = *currentY;
    m_bIsVisible = *isVisible;

    for (;;) {
        const auto line = ReadRecordLine(savedFile);
        if (!line) {
            problem = "the record of \"" + m_strObjectName + "\" is cut off by the end of the file";
            return false;
        }
        // Any other line is taken as a child's opening line, and its text is not examined.
        if (Text::EqualsNoCase(*line, "end"))
            return true;
        auto child = std::make_shared<GameObjectMemento>();
        if (!child->LoadFromFile(savedFile, problem, depth + 1))
            return false;
        // The key is copied first because child is moved into the collection and is empty
        // afterwards.
        const std::string key = child->m_strObjectName;
        if (!m_ptrMementoChildren.Add(std::move(child), key)) {
            problem = "\"" + m_strObjectName + "\" holds two records named \"" + key + "\"";
            return false;
        }
    }
}

void GameObjectMemento::SaveToFile(platform::TextStream& savedFile) const
{
    // On reading, this opening line is consumed by the caller, such as the parent's loop, before
    // LoadFromFile runs.
    savedFile.WriteLine("begin");
    savedFile.WriteLine(m_strObjectName);
    savedFile.WriteLine(m_strCurrentState);
    savedFile.WriteLine(std::to_string(m_nCurrentX));
    savedFile.WriteLine(std::to_string(m_nCurrentY));
    savedFile.WriteLine(m_bIsVisible ? "True" : "False");
    for (const std::shared_ptr<GameObjectMemento>& child : m_ptrMementoChildren)
        child->SaveToFile(savedFile);
    savedFile.WriteLine("end");
}
