/*
 * Parses recipe text line by line into sounds: each good voice line is added to the sound whose
 * path key it shares, making that sound the first time the path is named, and a "peak" line sets a
 * sound's peak limit once. A bad line becomes an error with its line number and is skipped, so
 * later lines still parse. At the end, sounds that only a peak line named are dropped with an
 * error, and errors are ordered by line number.
 */
#include "tools/soundgen/RecipeFile.h"

#include <algorithm>
#include <charconv>

#include "platform/CaseFolding.h"
#include "tools/common/Words.h"
#include "tools/soundgen/Notes.h"

namespace soundgen {

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The key under which voices of one file meet: separators and letter case
// do not matter, as for any game path.
std::string PathKey(std::string_view path)
{
    // Backslashes become slashes, characters pass through platform::FoldChar, and leading or
    // repeated slashes are dropped: "\\a\\\\b.wma" keys as "a/b.wma".
    std::string key;
    for (char c : path) {
        const char folded = c == '\\' ? '/' : platform::FoldChar(c);
        if (folded != '/' || (!key.empty() && key.back() != '/'))
            key.push_back(folded);
    }
    return key;
}

// Empty when the path can be written inside the game folder.
std::string CheckOutputPath(std::string_view path)
{
    const std::string key = PathKey(path);
    // The name must end in .wma with something before it, so ".wma" and "x/.wma" are refused.
    if (!key.ends_with(".wma") || key == ".wma" || key.ends_with("/.wma"))
        return "the output file " + Quoted(path) + " must be named .wma";
    std::size_t start = 0;
    // Checks each slash-separated segment, the last one included (hence <=); start = end + 1
    // passes the size to stop. "a/../b.wma" is refused, while "a..b.wma" passes.
    while (start <= key.size()) {
        const std::size_t end = std::min(key.find('/', start), key.size());
        if (key.substr(start, end - start) == "..")
            return "the output file " + Quoted(path) + " lies outside the game folder";
        start = end + 1;
    }
    return {};
}

std::string ParseNote(std::string_view word, Note& note)
{
    // The last colon separates pitch from length: "C4:200" gives about 261.6 Hz for 200 ms.
    const std::size_t colon = word.rfind(':');
    if (colon == std::string_view::npos)
        return "note " + Quoted(word) + " needs a length, as in C4:200";
    const std::string_view pitch = word.substr(0, colon);
    const std::string_view length = word.substr(colon + 1);
    const std::optional<double> hertz = NoteFrequency(pitch);
    if (!hertz)
        return "bad note " + Quoted(pitch) + " (a name such as C4 or A#3, a frequency of 20 to 8000 Hz, or R)";
    int ms = 0;
    const auto [end, error] = std::from_chars(length.data(), length.data() + length.size(), ms);
    if (length.empty() || error != std::errc{} || end != length.data() + length.size() || ms <= 0 ||
        ms > kLongestNoteMs)
        return "bad length " + Quoted(length) + " of note " + Quoted(pitch) + " (whole milliseconds from 1 to " +
               std::to_string(kLongestNoteMs) + ")";
    note = Note{*hertz, ms};
    return {};
}

// A rest is "R:" or "r:" with at least one character after it; a bare "R:" is taken as a spoken
// word.
bool IsRest(std::string_view word) { return word.size() > 2 && (word[0] == 'R' || word[0] == 'r') && word[1] == ':'; }

// The words and rests of a "speak" line, from its third word on.
std::string ParseSpokenParts(const std::vector<std::string_view>& words, RecipeVoice& voice)
{
    // Words next to each other join into one part with single spaces, and each rest is a part of
    // its own: "hello there R:300 doctor" gives "hello there", a 300 ms rest, then "doctor". A
    // line of rests only is refused.
    bool saysSomething = false;
    for (std::size_t i = 2; i < words.size(); ++i) {
        if (IsRest(words[i])) {
            Note rest;
            if (std::string problem = ParseNote(words[i], rest); !problem.empty())
                return problem;
            voice.spoken.push_back(SpokenPart{{}, rest.milliseconds});
            continue;
        }
        saysSomething = true;
        if (voice.spoken.empty() || voice.spoken.back().words.empty())
            voice.spoken.push_back(SpokenPart{std::string(words[i]), 0});
        else
            voice.spoken.back().words += " " + std::string(words[i]);
    }
    return saysSomething ? std::string() : "no words after \"speak\"";
}

// Empty when the line is a good voice, which it then fills in.
std::string ParseVoiceLine(const std::vector<std::string_view>& words, RecipeVoice& voice)
{
    // The path is checked first, so a bad path is reported even when the rest of the line is also
    // bad. A "speak" voice keeps the default synth and no notes.
    if (std::string problem = CheckOutputPath(words[0]); !problem.empty())
        return problem;
    if (words.size() < 2)
        return "no synth after the output file";
    if (words[1] == "speak")
        return ParseSpokenParts(words, voice);
    const std::optional<SynthKind> synth = FindSynth(words[1]);
    if (!synth)
        return "unknown synth " + Quoted(words[1]) + " (chime, blip, voice, noise, lead, bass or speak)";
    voice.synth = *synth;
    if (words.size() < 3)
        return "no notes after the synth";
    for (std::size_t i = 2; i < words.size(); ++i) {
        Note note;
        if (std::string problem = ParseNote(words[i], note); !problem.empty())
            return problem;
        voice.notes.push_back(note);
    }
    return {};
}

// The sound the path names, made when no line named it before.
SoundRecipe& SoundOf(RecipeFile& file, std::string_view path)
{
    // First match by path key, so the spelling kept is that of the first line naming the sound.
    // The returned reference points into file.sounds and is only good until the next sound is
    // added.
    const std::string key = PathKey(path);
    const auto sound = std::find_if(file.sounds.begin(), file.sounds.end(),
                                    [&](const SoundRecipe& s) { return PathKey(s.outputPath) == key; });
    if (sound != file.sounds.end())
        return *sound;
    SoundRecipe made;
    made.outputPath = std::string(path);
    file.sounds.push_back(std::move(made));
    return file.sounds.back();
}

// Empty when the "peak" line is good; its sound then has the peak.
std::string ParsePeakLine(const std::vector<std::string_view>& words, int lineNumber, RecipeFile& file)
{
    if (std::string problem = CheckOutputPath(words[0]); !problem.empty())
        return problem;
    int db = 0;
    // The line must have exactly three words; any other count leaves the value empty and fails the
    // check below.
    const std::string_view value = words.size() == 3 ? words[2] : std::string_view();
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), db);
    if (value.empty() || error != std::errc{} || end != value.data() + value.size() || db > kHighestPeakDb ||
        db < kLowestPeakDb)
        return "a peak needs one level in whole decibels, from " + std::to_string(kLowestPeakDb) + " to " +
               std::to_string(kHighestPeakDb) + ", as in -24";
    // Reached only for a valid level, so a bad peak line never makes a sound; a second peak line
    // for the same sound is refused, naming the line of the first.
    SoundRecipe& sound = SoundOf(file, words[0]);
    if (sound.peakDb)
        return "the peak of " + Quoted(words[0]) + " is given on line " + std::to_string(sound.peakLine) + " already";
    sound.peakDb = db;
    sound.peakLine = lineNumber;
    return {};
}

// A sound that only a "peak" line names is no sound: it is dropped and its
// line reported.
void DropSoundsWithoutVoices(RecipeFile& file)
{
    // Every sound here was made by a peak line, so peakLine is its line. These errors are appended
    // last; the stable sort puts them among the others by line number while keeping the order of
    // errors on the same line.
    for (const SoundRecipe& sound : file.sounds)
        if (sound.voices.empty())
            file.errors.push_back({sound.peakLine, "a peak for " + Quoted(sound.outputPath) + ", which has no voices"});
    std::erase_if(file.sounds, [](const SoundRecipe& sound) { return sound.voices.empty(); });
    std::stable_sort(file.errors.begin(), file.errors.end(),
                     [](const RecipeError& a, const RecipeError& b) { return a.lineNumber < b.lineNumber; });
}

}  // namespace

RecipeFile ParseRecipes(std::string_view text)
{
    RecipeFile file;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        const std::string_view line = text.substr(start, end - start);
        // A line ends at CR LF, LF or CR.
        start = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
        ++lineNumber;
        const std::vector<std::string_view> words = tools::SplitAtBlanks(line);
        if (words.empty() || words[0].starts_with('#'))
            continue;
        // A peak line is told apart by its second word before any voice parsing.
        if (words.size() >= 2 && words[1] == "peak") {
            if (std::string problem = ParsePeakLine(words, lineNumber, file); !problem.empty())
                file.errors.push_back({lineNumber, std::move(problem)});
            continue;
        }
        RecipeVoice voice;
        voice.lineNumber = lineNumber;
        if (std::string problem = ParseVoiceLine(words, voice); !problem.empty())
            file.errors.push_back({lineNumber, std::move(problem)});
        else
            SoundOf(file, words[0]).voices.push_back(std::move(voice));
    }
    DropSoundsWithoutVoices(file);
    if (file.sounds.empty() && file.errors.empty())
        file.errors.push_back({0, "the file names no sounds"});
    return file;
}

std::string DescribeError(const RecipeError& error)
{
    if (error.lineNumber == 0)
        return error.problem;
    return "line " + std::to_string(error.lineNumber) + ": " + error.problem;
}

}  // namespace soundgen
