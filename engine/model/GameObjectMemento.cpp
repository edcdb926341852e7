// The memento record and its lines in the saved game.
#include "engine/model/GameObjectMemento.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/globals/Numbers.h"
#include "engine/globals/Text.h"
#include "platform/files/Files.h"

namespace {

// The next line, or nothing when the stream has ended: a record cut off by
// the end of the file must not read as empty fields.
std::optional<std::string> ReadRecordLine(platform::TextStream& savedFile)
{
    if (savedFile.AtEndOfStream())
        return std::nullopt;
    return savedFile.ReadLine();
}

// A decimal text rounded half to even, when it fits a 16-bit field.
std::optional<std::int16_t> ParseCoordinate(const std::string& line)
{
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
    if (Text::EqualsNoCase(line, "True"))
        return true;
    if (Text::EqualsNoCase(line, "False"))
        return false;
    if (const std::optional<double> value = Numbers::Parse(line))
        return *value != 0;
    return std::nullopt;
}

// A line of a damaged record opens a record inside it ("begin") or closes
// one ("end"); this is all that is trusted of it.
int RecordsOpenedBy(const std::string& line)
{
    if (Text::EqualsNoCase(line, "begin"))
        return 1;
    if (Text::EqualsNoCase(line, "end"))
        return -1;
    return 0;
}

// Reads past the rest of a damaged record while records are still open in
// it (itself and those its lines read so far opened). Answers false when
// the file ends first.
bool ReadPastRecord(platform::TextStream& savedFile, int open)
{
    while (open > 0) {
        const auto line = ReadRecordLine(savedFile);
        if (!line)
            return false;
        open += RecordsOpenedBy(*line);
    }
    return true;
}

std::string CutOffProblem(const std::string& name)
{
    return "the record of \"" + name + "\" is cut off by the end of the file";
}

}  // namespace

void SavedGameDamage::Note(std::string problem)
{
    if (problemCount++ == 0)
        firstProblem = std::move(problem);
}

bool GameObjectMemento::LoadFromFile(platform::TextStream& savedFile, SavedGameDamage& damage)
{
    return Load(savedFile, damage, 1) == Outcome::Kept;
}

GameObjectMemento::Outcome GameObjectMemento::Load(platform::TextStream& savedFile, SavedGameDamage& damage, int depth)
{
    if (depth > kMaxDepth) {
        damage.Note("records nested deeper than " + std::to_string(kMaxDepth));
        return ReadPastRecord(savedFile, 1) ? Outcome::LeftOut : Outcome::CutOff;
    }
    const Outcome fields = LoadFields(savedFile, damage);
    return fields == Outcome::Kept ? LoadChildren(savedFile, damage, depth) : fields;
}

GameObjectMemento::Outcome GameObjectMemento::LoadFields(platform::TextStream& savedFile, SavedGameDamage& damage)
{
    // Counts the records the lines read open, for reading past a damaged
    // record: a line lost or added in it must not swallow the records after it.
    int open = 1;
    auto next = [&]() {
        std::optional<std::string> line = ReadRecordLine(savedFile);
        if (line)
            open += RecordsOpenedBy(*line);
        return line;
    };
    auto leaveOut = [&](const std::string& problem) {
        damage.Note(problem);
        return ReadPastRecord(savedFile, open) ? Outcome::LeftOut : Outcome::CutOff;
    };
    auto cutOff = [&]() {
        damage.Note(CutOffProblem(m_strObjectName));
        return Outcome::CutOff;
    };

    const auto name = next();
    const auto state = next();
    if (!state) {
        damage.Note("a record is cut off by the end of the file");
        return Outcome::CutOff;
    }
    m_strObjectName = *name;
    m_strCurrentState = *state;
    const std::string position = "\"" + m_strObjectName + "\" has a position that is not a 16-bit number";
    const auto x = next();
    if (!x)
        return cutOff();
    const auto currentX = ParseCoordinate(*x);
    if (!currentX)
        return leaveOut(position);
    const auto y = next();
    if (!y)
        return cutOff();
    const auto currentY = ParseCoordinate(*y);
    if (!currentY)
        return leaveOut(position);
    const auto visible = next();
    if (!visible)
        return cutOff();
    const auto isVisible = ParseTruth(*visible);
    if (!isVisible)
        return leaveOut("\"" + m_strObjectName + "\" has a visible line that is neither True, False nor a number");
    m_nCurrentX = *currentX;
    m_nCurrentY = *currentY;
    m_bIsVisible = *isVisible;
    return Outcome::Kept;
}

GameObjectMemento::Outcome GameObjectMemento::LoadChildren(platform::TextStream& savedFile, SavedGameDamage& damage,
                                                           int depth)
{
    for (;;) {
        const auto line = ReadRecordLine(savedFile);
        if (!line) {
            damage.Note(CutOffProblem(m_strObjectName));
            return Outcome::CutOff;
        }
        if (Text::EqualsNoCase(*line, "end"))
            return Outcome::Kept;
        auto child = std::make_shared<GameObjectMemento>();
        const Outcome outcome = child->Load(savedFile, damage, depth + 1);
        if (outcome == Outcome::CutOff)
            return Outcome::CutOff;
        if (outcome == Outcome::LeftOut)
            continue;
        const std::string key = child->m_strObjectName;
        if (!m_ptrMementoChildren.Add(std::move(child), key))
            damage.Note("\"" + m_strObjectName + "\" holds a second record named \"" + key + "\"");
    }
}

void GameObjectMemento::SaveToFile(platform::TextStream& savedFile) const
{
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
