// Reading an object's animation file, its frames file and the regions files
// of its frames.
#include "engine/model/AnimationFiles.h"

#include <memory>
#include <vector>

#include "engine/model/AnimationState.h"
#include "engine/model/BaseGameObject.h"
#include "engine/globals/DataRecords.h"
#include "engine/globals/FileUtilities.h"
#include "engine/globals/GlobalVariables.h"
#include "engine/globals/Numbers.h"
#include "engine/globals/PathUtilities.h"
#include "engine/globals/Text.h"
#include "platform/files/Files.h"
#include "platform/Trace.h"

using namespace GlobalVariables;

namespace {

// Only the first eight lines of a frame record are read here: name, regions file, X line, Y line,
// textureX, textureY, width and height.
constexpr std::size_t kFrameRecordLines = 9;
// A region record holds its name and then X1, Y1, X2 and Y2.
constexpr std::size_t kRegionRecordLines = 5;
// Name, interval, loop word and directive file; the frame-set lines follow.
constexpr std::size_t kAnimationHeaderLines = 4;

// Reads numbers for one coordinate line, noting the first fault.
class CoordinateReader {
public:
    // The reader keeps only a view of the line for its messages, so the line must outlive the
    // reader.
    explicit CoordinateReader(std::string_view line) : m_line(line) {}

    // A text that does not parse counts as 0 and notes a problem. The value is then rounded by
    // Numbers.
    std::int16_t Int16(std::string_view text) { return Numbers::RoundToInt16(Value(text)); }
    std::int32_t Int32(std::string_view text) { return Numbers::RoundToInt32(Value(text)); }
    // Only the first problem is kept, so each coordinate line reports at most one fault.
    void Note(std::string problem)
    {
        if (m_problem.empty())
            m_problem = std::move(problem);
    }
    // The problem is moved out, so take it once, after the last read.
    std::string TakeProblem() { return std::move(m_problem); }

private:
    double Value(std::string_view text)
    {
        if (const std::optional<double> value = Numbers::Parse(text))
            return *value;
        // The message quotes the whole line, not just the part that failed.
        Note("\"" + std::string(m_line) + "\" is not a number; 0 is used");
        return 0;
    }

    std::string_view m_line;
    std::string m_problem;
};

std::string WithoutFirstBlank(std::string_view line)
{
    std::string text(line);
    if (const std::size_t blank = text.find(' '); blank != std::string::npos)
        text.erase(blank, 1);
    return text;
}

// The word may appear anywhere and in any case, so "Stable" and "unstable" both match.
bool IsStable(std::string_view text) { return Text::ContainsNoCase(text, "stable"); }

// Example: "10\20" gives position 10 and frameSetSize 20. Any parts after the second are ignored.
FrameCoordinate ParsePair(std::string_view line, std::string_view separator)
{
    CoordinateReader reader(line);
    const std::vector<std::string> parts = SplitWords(WithoutFirstBlank(line), separator);
    const std::string first = parts.empty() ? std::string() : parts[0];
    FrameCoordinate coordinate;
    coordinate.position = IsStable(first) ? -1 : reader.Int16(first);
    // A pair with no second part still gives a size of 0 (not none), so it replaces the frame's
    // own default size.
    if (parts.size() < 2) {
        reader.Note("\"" + std::string(line) + "\" has no frame-set size after \"" + std::string(separator) +
                    "\"; 0 is used");
        coordinate.frameSetSize = 0;
    } else {
        coordinate.frameSetSize = reader.Int16(parts[1]);
    }
    coordinate.problem = reader.TakeProblem();
    return coordinate;
}

FrameCoordinate ParseSum(std::string_view line, FrameAxis axis)
{
    CoordinateReader reader(line);
    const std::vector<std::string> parts = SplitWords(WithoutFirstBlank(line), "+");
    const std::string first = parts.empty() ? std::string() : parts[0];
    // The second part is held as int32, so adding two int16 values cannot overflow.
    std::int32_t second = 0;
    if (parts.size() < 2)
        reader.Note("\"" + std::string(line) + "\" has nothing after \"+\"; 0 is used");
    else
        second = reader.Int16(parts[1]);
    FrameCoordinate coordinate;
    // A "stable" first part is never parsed, so it never notes a number problem.
    if (!IsStable(first)) {
        coordinate.position = reader.Int16(first) + second;
    } else if (second == 0 && axis == FrameAxis::X) {
        // -0 would put the frame at the left edge of the parent, which no
        // data means: the line is read as "stable".
        coordinate.position = -1;
        reader.Note("the X line \"" + std::string(line) + "\" cannot be 'stable+0'; it is read as \"stable\"");
    } else {
        // Example: "stable+7" on either axis gives -7, and "stable+0" on Y gives 0, a fixed
        // position at the parent's edge.
        coordinate.position = -second;
    }
    coordinate.problem = reader.TakeProblem();
    return coordinate;
}

// One animation state record up to its "statedone" line; none when the file
// ends first. Empty frame-set lines are reported and skipped.
std::shared_ptr<AnimationState> ReadAnimationState(platform::TextStream& file, const std::string& fileName,
                                                   BaseGameObject& object)
{
    // The header is the first four lines. If the file ends before a whole header, no state is
    // made.
    const std::optional<DataRecords::Record> header = DataRecords::ReadRecord(file, kAnimationHeaderLines, fileName);
    if (!header)
        return nullptr;
    const std::string& name = (*header)[0];
    auto state = std::make_shared<AnimationState>();
    state->LetName(name);
    state->LetInterval(DataRecords::ReadInt16((*header)[1], fileName, "the interval of animation " + name));
    state->SetLoopState((*header)[2]);
    // The directive file name passes through the object's LoadCurrentDirectory before the state
    // reads it.
    state->LoadFileDirective(object.LoadCurrentDirectory((*header)[3]));
    // Every line after the header, up to "statedone" in any case, is one frame set.
    while (true) {
        if (file.AtEndOfStream()) {
            platform::ReportMistake(fileName,
                                    "ends inside animation \"" + name + "\" (no \"statedone\"); it is dropped");
            // An animation without its end line is dropped whole, together with the frame sets
            // already read.
            return nullptr;
        }
        const std::string line = file.ReadLine();
        if (Text::EqualsNoCase(line, "statedone"))
            return state;
        // Each blank-separated word names one frame, so "a b c" makes a set of three frames.
        std::vector<std::string> frames = SplitWords(line, " ");
        if (frames.empty()) {
            platform::ReportMistake(fileName, "animation \"" + name + "\" has an empty frame-set line; it is skipped");
            continue;
        }
        state->AddFrameSet(std::make_shared<FrameSet>(std::move(frames)));
    }
}

}  // namespace

// The forms are tested in this order. For example, "2/3+1" reads as a pair, and "3+1" is handed to
// the number reader as the size.
FrameCoordinate ParseFrameCoordinate(std::string_view line, FrameAxis axis)
{
    if (line.find('\\') != std::string_view::npos)
        return ParsePair(line, "\\");
    if (line.find('/') != std::string_view::npos)
        return ParsePair(line, "/");
    if (line.find('+') != std::string_view::npos)
        return ParseSum(line, axis);
    // A bare "stable" gives -1, no size and no problem.
    if (IsStable(line))
        return FrameCoordinate{-1, std::nullopt, {}};
    CoordinateReader reader(line);
    FrameCoordinate coordinate;
    // A bare number is read as int32, which is wider than the int16 used by the other forms.
    coordinate.position = reader.Int32(line);
    coordinate.problem = reader.TakeProblem();
    return coordinate;
}

void BaseGameObject::LoadAnimationFile(const std::string& fileName)
{
    // The name is recorded before opening, so it is kept even when the file cannot be opened.
    m_LoadedFiles.animations = fileName;
    auto file = OpenTextStream(fileName, OpenMode::ForReading, Create::No);
    if (!file->IsOpen())
        return;
    m_strPictureName = LoadCurrentDirectory(file->ReadLine());
    // A picture line of "nothing" ends the read, and no picture, frames or animations are loaded.
    if (Text::IsNothing(m_strPictureName)) {
        file->Close();
        return;
    }
    LoadPicture();
    if (file->AtEndOfStream()) {
        platform::ReportMistake(fileName, "has no frames file line");
        file->Close();
        return;
    }
    // The frames path is the application path joined to the name with no separator added.
    LoadAnimationFrames(g_strAppPath + LoadCurrentDirectory(file->ReadLine()));
    while (!file->AtEndOfStream()) {
        std::shared_ptr<AnimationState> state = ReadAnimationState(*file, fileName, *this);
        // A null state means the file ended inside an animation, so this loop then ends too.
        if (!state)
            continue;
        // The first animation of a name is kept. Later ones with that name are reported and
        // dropped.
        if (m_cAnimationStates.Contains(state->GetName()))
            DataRecords::ReportDuplicate(fileName, "animation", state->GetName());
        else
            AddAnimationState(state, state->GetName());
    }
    file->Close();
}

void BaseGameObject::LoadAnimationFrames(const std::string& fileName)
{
    m_LoadedFiles.frames = fileName;
    auto file = OpenTextStream(fileName, OpenMode::ForReading, Create::No);
    while (!file->AtEndOfStream()) {
        const std::optional<DataRecords::Record> record = DataRecords::ReadRecord(*file, kFrameRecordLines, fileName);
        if (!record)
            continue;
        auto frame = std::make_shared<AnimationFrame>();
        frame->Name = DataRecords::TrimBlanks((*record)[0]);
        // A duplicate is dropped before its regions file is read, so only the first frame of a
        // name loads regions.
        if (m_cAnimationFrames.Contains(frame->Name)) {
            DataRecords::ReportDuplicate(fileName, "frame", frame->Name);
            continue;
        }
        const std::string regionsFile = LoadCurrentDirectory((*record)[1]);
        // A regions line of "nothing" gives RegionName "nothing" and no region list. Otherwise the
        // list is stored under the frame's name.
        if (Text::IsNothing(regionsFile)) {
            frame->RegionName = "nothing";
        } else {
            frame->RegionName = frame->Name;
            m_cFrameRegions.Add(LoadRegions(g_strAppPath + regionsFile), frame->Name);
        }
        const std::string frameWords = "frame \"" + frame->Name + "\": ";
        FrameCoordinate x = ParseFrameCoordinate((*record)[2], FrameAxis::X);
        FrameCoordinate y = ParseFrameCoordinate((*record)[3], FrameAxis::Y);
        // The problems of both lines are reported, X first, each prefixed with the frame's name.
        for (const FrameCoordinate* coordinate : {&x, &y})
            if (!coordinate->problem.empty())
                platform::ReportMistake(fileName, frameWords + coordinate->problem);
        frame->ScreenX = x.position;
        // Only the pair forms give a size; otherwise the frame keeps its default of 0. Example: X
        // "10\20" gives ScreenX 10 and FrameSetWidth 20.
        frame->FrameSetWidth = x.frameSetSize.value_or(frame->FrameSetWidth);
        frame->ScreenY = y.position;
        frame->FrameSetHeight = y.frameSetSize.value_or(frame->FrameSetHeight);
        frame->textureX = DataRecords::ReadInt32((*record)[4], fileName, frameWords + "textureX");
        frame->textureY = DataRecords::ReadInt32((*record)[5], fileName, frameWords + "textureY");
        frame->width = DataRecords::ReadInt32((*record)[6], fileName, frameWords + "width");
        frame->height = DataRecords::ReadInt32((*record)[7], fileName, frameWords + "height");
        m_cAnimationFrames.Add(frame, frame->Name);
    }
    file->Close();
}

// The result is the list of five-line region records read from the file.
std::shared_ptr<RegionList> BaseGameObject::LoadRegions(const std::string& fileName)
{
    auto regions = std::make_shared<RegionList>();
    auto file = OpenTextStream(fileName, OpenMode::ForReading, Create::No);
    DataRecords::ReadRecords(*file, kRegionRecordLines, fileName, DataRecords::NothingForm::Allowed,
                             [&](const DataRecords::Record& record) {
                                 // Each number's report names the region and the field that
                                 // failed.
                                 const std::string words = "region \"" + record[0] + "\": ";
                                 auto region = std::make_shared<Region>();
                                 region->LetName(record[0]);
                                 region->LetX1(DataRecords::ReadInt16(record[1], fileName, words + "X1"));
                                 region->LetY1(DataRecords::ReadInt16(record[2], fileName, words + "Y1"));
                                 region->LetX2(DataRecords::ReadInt16(record[3], fileName, words + "X2"));
                                 region->LetY2(DataRecords::ReadInt16(record[4], fileName, words + "Y2"));
                                 regions->push_back(std::move(region));
                             });
    file->Close();
    return regions;
}
