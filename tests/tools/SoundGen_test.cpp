// The sound generator's recipes, synths and mix, and the demo game's sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include "engine/globals/PathUtilities.h"
#include "platform/CaseFolding.h"
#include "platform/files/Files.h"
#include "support/SoundFixtures.h"
#include "tools/soundgen/Notes.h"
#include "tools/soundgen/RecipeFile.h"
#include "tools/soundgen/SoundMix.h"

#ifdef TW_WITH_FFMPEG
#include "platform/sound/MixerMedia.h"
#include "platform/sound/ffmpeg/FfmpegSoundDecoder.h"
#include "support/CheckedInList.h"
#include "tools/soundgen/Loudness.h"
#include "tools/soundgen/RecipeWriter.h"
#include "tools/soundgen/Synth.h"
#endif

namespace {

using soundgen::ParseRecipes;
using soundgen::RecipeFile;
using soundgen::SynthKind;

struct PitchCase {
    const char* text;
    double hertz;  // -1: not a pitch
};

TEST(SoundGenNotes, NamesNumbersAndRests)
{
    const PitchCase cases[] = {
        {"A4", 440.0},  {"C4", 261.6256}, {"A#3", 233.0819}, {"Bb2", 116.5409}, {"C6", 1046.502}, {"R", 0.0},
        {"440", 440.0}, {"261.5", 261.5}, {"H4", -1},        {"C", -1},         {"C#", -1},       {"c4", -1},
        {"C4x", -1},    {"C+4", -1},      {"10", -1},        {"9000", -1},      {"nan", -1},      {"", -1},
    };
    for (const PitchCase& c : cases) {
        const std::optional<double> hertz = soundgen::NoteFrequency(c.text);
        if (c.hertz < 0) {
            EXPECT_FALSE(hertz) << c.text;
        } else {
            ASSERT_TRUE(hertz) << c.text;
            EXPECT_NEAR(*hertz, c.hertz, 0.001) << c.text;
        }
    }
}

TEST(SoundGenRecipes, GoodLinesGroupVoicesByFileInAnyCaseAndSeparator)
{
    const RecipeFile file = ParseRecipes(
        "# a comment\n"
        "\n"
        "Info/a.wma chime C4:100 A#3:50 R:20 440:10\r\n"
        "  INFO\\A.WMA\tnoise R:80 C4:120  \r"
        "Info/sounds/b.wma Bass Bb2:200\n"
        "info/a.wma peak -24");
    ASSERT_TRUE(file.ok()) << soundgen::DescribeError(file.errors.front());
    ASSERT_EQ(file.sounds.size(), 2u);
    const soundgen::SoundRecipe& a = file.sounds[0];
    EXPECT_EQ(a.outputPath, "Info/a.wma");
    ASSERT_EQ(a.voices.size(), 2u);
    EXPECT_EQ(a.voices[0].synth, SynthKind::Chime);
    EXPECT_EQ(a.voices[0].lineNumber, 3);
    ASSERT_EQ(a.voices[0].notes.size(), 4u);
    EXPECT_NEAR(a.voices[0].notes[1].hertz, 233.0819, 0.001);
    EXPECT_EQ(a.voices[0].notes[1].milliseconds, 50);
    EXPECT_EQ(a.voices[0].notes[2].hertz, soundgen::kRestHz);
    EXPECT_EQ(a.voices[1].synth, SynthKind::Noise);
    EXPECT_EQ(a.voices[1].lineNumber, 4);
    EXPECT_EQ(a.peakDb, -24);
    EXPECT_EQ(file.sounds[1].peakDb, std::nullopt);
    EXPECT_EQ(file.sounds[1].voices.at(0).synth, SynthKind::Bass);
    EXPECT_EQ(file.sounds[1].voices.at(0).lineNumber, 5);
}

struct BadRecipeCase {
    const char* text;
    int line;
    const char* problem;
};

TEST(SoundGenRecipes, BadLinesAreNamedWithTheirProblem)
{
    const BadRecipeCase cases[] = {
        {"", 0, "the file names no sounds"},
        {"# only a comment\n\n", 0, "the file names no sounds"},
        {"\n# x\nx.wma lead H4:100", 3, "bad note \"H4\""},
        {"x.wma lead C4:0", 1, "bad length \"0\" of note \"C4\""},
        {"x.wma lead C4:12.5", 1, "bad length \"12.5\""},
        {"x.wma lead C4:-5", 1, "bad length \"-5\""},
        {"x.wma lead C4:99999999999", 1, "bad length"},
        {"x.wma lead C4", 1, "note \"C4\" needs a length"},
        {"x.wma C4:100", 1, "unknown synth \"C4:100\""},
        {"x.wma", 1, "no synth after the output file"},
        {"x.wma chime", 1, "no notes after the synth"},
        {"x.wav chime C4:100", 1, "must be named .wma"},
        {"Info\\..\\..\\x.wma chime C4:100", 1, "outside the game folder"},
        {"x.wma speak", 1, "no words after \"speak\""},
        {"x.wma speak R:500", 1, "no words after \"speak\""},
        {"x.wma speak Hello R:0", 1, "bad length \"0\""},
        {"x.wma chime C4:100\nx.wma peak", 2, "a peak needs one level in whole decibels, from -60 to -2"},
        {"x.wma chime C4:100\nx.wma peak -1", 2, "a peak needs one level"},
        {"x.wma chime C4:100\nx.wma peak -61", 2, "a peak needs one level"},
        {"x.wma chime C4:100\nx.wma peak -24.5", 2, "a peak needs one level"},
        {"x.wma chime C4:100\nx.wma peak -24 -30", 2, "a peak needs one level"},
        {"x.wma chime C4:100\nx.wma peak -24\nX.WMA peak -30", 3, "given on line 2 already"},
        {"x.wav peak -24", 1, "must be named .wma"},
        {"x.wma chime C4:100\n\ny.wma peak -24", 3, "a peak for \"y.wma\", which has no voices"},
    };
    for (const BadRecipeCase& c : cases) {
        const RecipeFile file = ParseRecipes(c.text);
        ASSERT_EQ(file.errors.size(), 1u) << c.text;
        EXPECT_EQ(file.errors[0].lineNumber, c.line) << c.text;
        EXPECT_NE(file.errors[0].problem.find(c.problem), std::string::npos)
            << c.text << " gave: " << soundgen::DescribeError(file.errors[0]);
    }
}

TEST(SoundGenRecipes, EveryBadLineIsReportedAndTheGoodOnesKept)
{
    const RecipeFile file = ParseRecipes("a.wma chime C4:100\nb.wma drum C4:100\nc.wma lead Q:1\n");
    ASSERT_EQ(file.errors.size(), 2u);
    EXPECT_EQ(soundgen::DescribeError(file.errors[0]),
              "line 2: unknown synth \"drum\" (chime, blip, voice, noise, lead, bass or speak)");
    EXPECT_EQ(file.errors[1].lineNumber, 3);
    ASSERT_EQ(file.sounds.size(), 1u);
    EXPECT_EQ(file.sounds[0].outputPath, "a.wma");
}

// A spoken line keeps its words together up to each rest.
TEST(SoundGenRecipes, ASpokenLineHoldsItsWordsAndRestsInOrder)
{
    const RecipeFile file = ParseRecipes("hi.wma speak Hello, doctor! R:300 Well done. r:1000\n");
    ASSERT_TRUE(file.ok());
    const std::vector<soundgen::SpokenPart>& spoken = file.sounds.at(0).voices.at(0).spoken;
    ASSERT_EQ(spoken.size(), 4u);
    EXPECT_EQ(spoken[0].words, "Hello, doctor!");
    EXPECT_EQ(spoken[1].words, "");
    EXPECT_EQ(spoken[1].restMs, 300);
    EXPECT_EQ(spoken[2].words, "Well done.");
    EXPECT_EQ(spoken[3].restMs, 1000);
    EXPECT_TRUE(file.sounds[0].voices[0].notes.empty());
}

constexpr std::size_t kRate = 44100;

float Peak(const std::vector<float>& samples)
{
    float peak = 0.0f;
    for (float value : samples)
        peak = std::max(peak, std::abs(value));
    return peak;
}

// The largest step from one sample to the next within a few samples of a
// frame: where a note is cut off or starts at full level, it is a click.
float LargestStepNear(const std::vector<float>& samples, std::size_t frame)
{
    const std::size_t reach = 4;
    float largest = 0.0f;
    for (std::size_t i = frame - reach; i < frame + reach; ++i)
        largest = std::max(largest, std::abs(samples[i + 1] - samples[i]));
    return largest;
}

TEST(SoundGenSynths, EverySynthJoinsNotesWithoutAClickAndStaysBelowItsPeak)
{
    const std::vector<soundgen::Note> notes = {{440.0, 200}, {659.26, 200}};
    const std::size_t boundary = kRate / 5;
    for (SynthKind synth :
         {SynthKind::Chime, SynthKind::Blip, SynthKind::Voice, SynthKind::Noise, SynthKind::Lead, SynthKind::Bass}) {
        const soundgen::Samples voice = soundgen::RenderVoice(synth, notes, kRate);
        const int id = static_cast<int>(synth);
        ASSERT_EQ(voice.data.size(), static_cast<std::size_t>(kRate * 2 / 5)) << id;
        EXPECT_LE(Peak(voice.data), soundgen::kVoicePeak + 1e-6) << id;
        EXPECT_GT(Peak(voice.data), 0.05f) << id;  // something sounds
        // Both notes meet at silence, and the wave moves smoothly around it.
        EXPECT_LT(std::abs(voice.data[boundary - 1]), 1e-3f) << id;
        EXPECT_LT(std::abs(voice.data[boundary]), 1e-3f) << id;
        EXPECT_LT(LargestStepNear(voice.data, boundary), 0.01f) << id;
        EXPECT_LT(std::abs(voice.data.front()), 1e-3f) << id;
        EXPECT_LT(std::abs(voice.data.back()), 1e-3f) << id;
        // The top of the pitch range still sounds, if only as its fundamental.
        EXPECT_GT(Peak(soundgen::RenderVoice(synth, {{soundgen::kHighestHz, 100}}, kRate).data), 0.05f) << id;
    }
}

TEST(SoundGenMix, VoicesAreSummedAndNormalisedBelowFullScale)
{
    const RecipeFile file = ParseRecipes(
        "tune.wma lead C5:500 E5:500 G5:500\n"
        "tune.wma bass C3:1000 G3:1000\n"
        "tune.wma chime C6:500 E6:500 G6:500\n");
    ASSERT_TRUE(file.ok());
    const soundgen::Samples mix = soundgen::RenderSound(file.sounds.at(0), kRate);
    ASSERT_EQ(mix.data.size(), static_cast<std::size_t>(kRate * 2));  // the longest voice
    EXPECT_NEAR(Peak(mix.data), soundgen::kMixPeak, 1e-4);
    for (std::size_t boundary : {kRate / 2, kRate, kRate * 3 / 2})
        EXPECT_LT(LargestStepNear(mix.data, boundary), 0.02f) << boundary;
    // The bass goes on alone after the melody ends.
    EXPECT_GT(Peak({mix.data.begin() + kRate * 8 / 5, mix.data.begin() + kRate * 9 / 5}), 0.05f);
}

#ifdef TW_WITH_FFMPEG
// Words are spoken, then the rest after them is silent; the same words give
// the same sound every time, so the build makes the same files.
TEST(SoundGenMix, SpokenWordsSoundAndTheirRestIsSilent)
{
    const RecipeFile file = ParseRecipes("hi.wma speak Try again! R:500\n");
    ASSERT_TRUE(file.ok());
    const soundgen::Samples said = soundgen::RenderSound(file.sounds.at(0), kRate);
    const std::size_t rest = kRate / 2;
    ASSERT_GT(said.data.size(), rest + kRate / 4);  // a quarter of a second of words at least
    const std::vector<float> words(said.data.begin(), said.data.end() - static_cast<std::ptrdiff_t>(rest));
    EXPECT_NEAR(Peak(words), soundgen::kMixPeak, 1e-4);
    EXPECT_EQ(Peak({said.data.end() - static_cast<std::ptrdiff_t>(rest), said.data.end()}), 0.0f);
    EXPECT_EQ(soundgen::RenderSound(file.sounds.at(0), kRate).data, said.data);
}
#endif

// The game paths of the sounds the demo's data names, as the engine plays
// them: the music and the ".wma" of every ".wav".
std::set<std::string> SoundsTheDemoNames()
{
    const std::filesystem::path data = std::filesystem::path(TW_DEMO_SOURCE_DIR) / "data";
    std::set<std::string> sounds = {"\\info\\doodle.wma"};
    const std::regex wav(R"([^\s]*\.wav)", std::regex::icase);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
        if (entry.path().extension() != ".txt")
            continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string content = text.str();
        for (auto it = std::sregex_iterator(content.begin(), content.end(), wav); it != std::sregex_iterator(); ++it) {
            std::string path = GlobalVariables::UseWmaExtension(it->str());
            const std::string global = "<GlobalDirectory>\\";
            if (path.starts_with(global))
                path = "\\Info\\GlobalReferences\\" + path.substr(global.size());
            EXPECT_TRUE(path.starts_with("\\")) << "cannot place " << it->str() << " of " << entry.path();
            sounds.insert(path);
        }
    }
    return sounds;
}

std::string Folded(std::string path)
{
    std::replace(path.begin(), path.end(), '/', '\\');
    if (!path.starts_with("\\"))
        path.insert(0, "\\");
    return platform::Fold(path);
}

// The demo's sound recipes, as the build reads them.
RecipeFile DemoRecipes()
{
    std::ifstream in(std::filesystem::path(TW_DEMO_SOURCE_DIR) / "sounds.txt");
    std::stringstream text;
    text << in.rdbuf();
    return ParseRecipes(text.str());
}

TEST(DemoSounds, EverySoundTheDataNamesHasARecipe)
{
    const RecipeFile recipes = DemoRecipes();
    ASSERT_TRUE(recipes.ok()) << soundgen::DescribeError(recipes.errors.front());
    std::set<std::string> made;
    for (const soundgen::SoundRecipe& sound : recipes.sounds)
        made.insert(Folded(sound.outputPath));
    const std::set<std::string> named = SoundsTheDemoNames();
    EXPECT_GT(named.size(), 20u);
    for (const std::string& sound : named)
        EXPECT_TRUE(made.contains(Folded(sound))) << sound << " has no recipe";
}

#ifdef TW_WITH_FFMPEG

TEST(DemoSounds, TheBuildWritesEverySoundTheDataNames)
{
    for (const std::string& sound : SoundsTheDemoNames())
        EXPECT_TRUE(std::filesystem::is_regular_file(platform::ResolvePath(TW_DEMO_GAME_DIR + sound))) << sound;
}

// The length of every sound the build synthesised, decoded as the game plays
// it, against the lengths kept in the tree: the walkthrough's timing rests on
// them. The encoder's float maths may differ in its last bits from one
// processor to another, so the bytes are not compared. Each passes the check
// of its header that opening it makes, or the game would refuse it unplayed.
TEST(DemoSounds, EverySynthesisedSoundKeepsItsKeptLength)
{
    const RecipeFile recipes = DemoRecipes();
    ASSERT_TRUE(recipes.ok());
    const int rate = platform::MixerSettings{}.sampleRate;
    auto decoder = platform::MakeFfmpegSoundDecoder();
    checkedlist::Entries made;
    for (const soundgen::SoundRecipe& sound : recipes.sounds) {
        const std::string path = soundgen::OutputHostPath(TW_DEMO_GAME_DIR, sound.outputPath);
        const std::optional<platform::SoundCheck> check = decoder->Check(path);
        ASSERT_TRUE(check.has_value());
        EXPECT_TRUE(check->ok) << sound.outputPath << ": " << check->errorText;
        const platform::DecodeResult decoded = decoder->Decode(path, rate, platform::KeepSamples::No);
        ASSERT_TRUE(decoded.ok) << sound.outputPath << ": " << decoded.errorText;
        std::string name = sound.outputPath;
        std::replace(name.begin(), name.end(), '\\', '/');
        made[name] = std::to_string(decoded.sound.frameCount);
    }
    checkedlist::ExpectSameAsList(std::filesystem::path(TW_FIXTURES_DIR) / "demo-media" / "sound-frames.txt", made);
}

// The left channel of a decoded sound (the decoder doubles mono), as the
// meter takes it.
soundgen::Samples HeardSound(const platform::DecodedSound& decoded)
{
    soundgen::Samples heard{decoded.sampleRate, 1, {}};
    for (std::size_t i = 0; i < decoded.samples.size(); i += platform::DecodedSound::kChannels)
        heard.data.push_back(static_cast<float>(decoded.samples[i]) / 32768.0f);
    return heard;
}

// The meter is FFmpeg's, read as EBU R128 reads a mono sound: a 1 kHz sine
// 23 dB below full scale (its mean square) is heard at -23 LUFS; a click
// shorter than the meter's block is heard over one block.
TEST(SoundGenLoudness, TheMeterHearsAsTheStandardReckons)
{
    std::string error;
    const std::optional<double> sine = soundgen::MeasureLoudness(soundgen::Tone(1000, 2, 0.1, kRate), error);
    ASSERT_TRUE(sine) << error;
    EXPECT_NEAR(*sine, -23.0, 0.1);
    const std::optional<double> louder = soundgen::MeasureLoudness(soundgen::Tone(1000, 2, 0.2, kRate), error);
    ASSERT_TRUE(louder) << error;
    EXPECT_NEAR(*louder - *sine, 6.02, 0.05);
    const std::optional<double> click =
        soundgen::MeasureLoudness(soundgen::Tone(1000, 0.1, 0.1, kRate, soundgen::Envelope{0.001}), error);
    ASSERT_TRUE(click) << error;
    EXPECT_NEAR(*click, -23.0 + 10 * std::log10(0.1 / 0.4), 0.3);  // a quarter of the block's energy
    EXPECT_FALSE(soundgen::MeasureLoudness(soundgen::Silence(1, kRate), error));
    EXPECT_NE(error.find("hears nothing"), std::string::npos) << error;
}

// Sounds of any length and level come out at the loudness asked for; one
// whose peaks stand too far above its loudness is refused and kept as it was.
TEST(SoundGenLoudness, EverySoundIsSetToTheLoudnessAskedForOrRefused)
{
    struct Case {
        const char* what;
        soundgen::Samples sound;
        bool levelled;
    };
    // 5 ms in two seconds of silence: its peak stands 22 dB above its loudness
    soundgen::Samples burst = soundgen::Silence(1, kRate);
    soundgen::Append(burst, soundgen::Tone(1000, 0.005, 0.5, kRate, soundgen::Envelope{0.001}));
    soundgen::Append(burst, soundgen::Silence(1, kRate));
    const Case cases[] = {
        {"a loud tone", soundgen::Tone(440, 1, 0.7, kRate), true},
        {"a quiet tone", soundgen::Tone(440, 1, 0.01, kRate), true},
        {"a click", soundgen::Tone(880, 0.06, 0.5, kRate), true},
        {"a short burst", burst, false},
    };
    for (const Case& c : cases) {
        soundgen::Samples sound = c.sound;
        const std::string error = soundgen::SetLoudness(sound, soundgen::kSoundLoudness);
        EXPECT_EQ(error.empty(), c.levelled) << c.what << ": " << error;
        if (!c.levelled) {
            EXPECT_EQ(sound.data, c.sound.data) << c.what;
            continue;
        }
        std::string measureError;
        const std::optional<double> lufs = soundgen::MeasureLoudness(sound, measureError);
        ASSERT_TRUE(lufs) << c.what << ": " << measureError;
        EXPECT_NEAR(*lufs, soundgen::kSoundLoudness, 0.05) << c.what;
        EXPECT_LE(Peak(sound.data), soundgen::kLevelledPeak) << c.what;
    }
}

// A sound under the peak asked for is set to the loudness; one the loudness
// would lift above it is set to that peak, and heard quieter.
TEST(SoundGenLoudness, ASoundUnderAPeakIsSetNoHigherThanThePeak)
{
    constexpr float kPeak = 0.15f;
    const struct {
        const char* what;
        soundgen::Samples sound;
        bool atLoudness;
    } cases[] = {
        {"a long tone", soundgen::Tone(440, 1, 0.3, kRate), true},
        {"a click", soundgen::Tone(880, 0.06, 0.5, kRate), false},
    };
    for (const auto& c : cases) {
        soundgen::Samples sound = c.sound;
        ASSERT_EQ(soundgen::SetLoudnessUnderPeak(sound, soundgen::kSoundLoudness, kPeak), "") << c.what;
        std::string error;
        const std::optional<double> lufs = soundgen::MeasureLoudness(sound, error);
        ASSERT_TRUE(lufs) << c.what << ": " << error;
        if (c.atLoudness) {
            EXPECT_NEAR(*lufs, soundgen::kSoundLoudness, 0.05) << c.what;
            EXPECT_LT(Peak(sound.data), kPeak) << c.what;
        } else {
            EXPECT_LT(*lufs, soundgen::kSoundLoudness - 1) << c.what;
            EXPECT_NEAR(Peak(sound.data), kPeak, 1e-4) << c.what;
        }
    }
}

// A sound is levelled under the lower of a short effect's peak and its own
// "peak" line's; a long sound with no such line only under the encoder's.
TEST(SoundGenWriter, ASoundIsLevelledUnderItsOwnPeakAndAShortEffectsPeak)
{
    const double minus24 = std::pow(10.0, -24 / 20.0);
    const struct {
        const char* recipe;
        double highest;
        bool reached;  // the loudness would lift the sound higher: it peaks there
    } cases[] = {
        {"a.wma blip A5:60", soundgen::kEffectPeak, true},
        {"a.wma blip A5:60\na.wma peak -24", minus24, true},
        {"a.wma peak -6\na.wma blip A5:60", soundgen::kEffectPeak, true},
        {"a.wma lead C5:1500", soundgen::kLevelledPeak, false},
        {"a.wma lead C5:1500\nA.WMA peak -40", 0.01, true},
    };
    for (const auto& c : cases) {
        const RecipeFile recipes = ParseRecipes(c.recipe);
        ASSERT_TRUE(recipes.ok()) << c.recipe;
        ASSERT_EQ(recipes.sounds.size(), 1u) << c.recipe;
        soundgen::Samples sound = soundgen::RenderSound(recipes.sounds[0], 44100);
        EXPECT_NEAR(soundgen::HighestPeak(recipes.sounds[0], sound), c.highest, 1e-9) << c.recipe;
        ASSERT_EQ(soundgen::LevelSound(recipes.sounds[0], sound, soundgen::kSoundLoudness), "") << c.recipe;
        if (c.reached)
            EXPECT_NEAR(Peak(sound.data), c.highest, 1e-4) << c.recipe;
        else
            EXPECT_LT(Peak(sound.data), c.highest) << c.recipe;
    }
}

TEST(SoundGenWriter, WritesARecipeFileIntoExistingAndNewFoldersAndDecodesBack)
{
    soundtest::TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "INFO");
    const RecipeFile recipes = ParseRecipes(
        "Info\\sounds\\press.wma blip A5:60\n"
        "Info/doodle.wma lead C5:500 E5:500\n"
        "info/DOODLE.wma bass C3:1500\n");
    ASSERT_TRUE(recipes.ok());
    const std::vector<std::string> errors = soundgen::WriteRecipeSounds(recipes, folder.Path().string());
    ASSERT_TRUE(errors.empty()) << errors.front();

    // The existing folder keeps its spelling; new ones take the recipe's.
    const std::filesystem::path press = folder.Path() / "INFO" / "sounds" / "press.wma";
    const std::filesystem::path doodle = folder.Path() / "INFO" / "doodle.wma";
    ASSERT_TRUE(std::filesystem::is_regular_file(press));
    ASSERT_TRUE(std::filesystem::is_regular_file(doodle));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);

    auto decoder = platform::MakeFfmpegSoundDecoder();
    const platform::DecodeResult music = decoder->Decode(doodle.string(), 44100, platform::KeepSamples::Yes);
    ASSERT_TRUE(music.ok) << music.errorText;
    // The longest voice sets the length; the encoder rounds up to whole frames of 2048 samples.
    EXPECT_GE(music.sound.DurationSeconds(), 1.5);
    EXPECT_LE(music.sound.DurationSeconds(), 1.5 + 2048.0 / 44100);
    // Written at the sound tool's loudness: the peak that levelling gave it,
    // within what the lossy encoder adds or takes, and below full scale.
    soundgen::Samples levelled = soundgen::RenderSound(recipes.sounds.at(1), 44100);
    ASSERT_EQ(soundgen::SetLoudness(levelled, soundgen::kSoundLoudness), "");
    std::int16_t loudest = 0;
    for (std::int16_t value : music.sound.samples)
        loudest = std::max<std::int16_t>(loudest, static_cast<std::int16_t>(std::abs(value)));
    EXPECT_NEAR(loudest / 32767.0, Peak(levelled.data), 0.1 * Peak(levelled.data));
    EXPECT_LT(loudest, 32767 * 0.95);  // headroom survives the encoder

    const platform::DecodeResult click = decoder->Decode(press.string(), 44100, platform::KeepSamples::No);
    ASSERT_TRUE(click.ok) << click.errorText;
    EXPECT_GE(click.sound.DurationSeconds(), 0.06);
}

// A sound comes back from its file from its first sample on: the decoder
// leaves out the first frame it is sent, which took the first 46 ms of every
// sound with it, the whole of a short click but its fading tail.
TEST(SoundGenWriter, ASoundComesBackFromItsFirstSampleOn)
{
    soundtest::TempFolder folder;
    const RecipeFile recipes = ParseRecipes("click.wma blip A5:60\n");
    ASSERT_TRUE(recipes.ok());
    ASSERT_EQ(soundgen::WriteRecipeSounds(recipes, folder.Path().string()), std::vector<std::string>{});
    soundgen::Samples written = soundgen::RenderSound(recipes.sounds.at(0), 44100);
    ASSERT_EQ(soundgen::LevelSound(recipes.sounds.at(0), written, soundgen::kSoundLoudness), "");

    auto decoder = platform::MakeFfmpegSoundDecoder();
    const platform::DecodeResult click =
        decoder->Decode((folder.Path() / "click.wma").string(), 44100, platform::KeepSamples::Yes);
    ASSERT_TRUE(click.ok) << click.errorText;
    const soundgen::Samples heard = HeardSound(click.sound);
    ASSERT_GE(heard.data.size(), written.data.size());
    // Sample by sample in each stretch of 5 ms: as loud as it was written.
    for (std::size_t start = 0; start + 220 <= written.data.size(); start += 220) {
        const float was = Peak({written.data.begin() + static_cast<std::ptrdiff_t>(start),
                                written.data.begin() + static_cast<std::ptrdiff_t>(start + 220)});
        const float is = Peak({heard.data.begin() + static_cast<std::ptrdiff_t>(start),
                               heard.data.begin() + static_cast<std::ptrdiff_t>(start + 220)});
        EXPECT_NEAR(is, was, 0.15 * was + 0.01) << "at sample " << start;
    }
}

// Every sound the build made, decoded from its file as the game plays it,
// with whether it is a short effect.
struct BuiltSound {
    std::string path;
    bool effect = false;
    double highestPeak = 0;  // as the sound was levelled
    soundgen::Samples heard;
};

std::vector<BuiltSound> BuiltDemoSounds()
{
    const RecipeFile recipes = DemoRecipes();
    EXPECT_TRUE(recipes.ok());
    auto decoder = platform::MakeFfmpegSoundDecoder();
    std::vector<BuiltSound> built;
    for (const soundgen::SoundRecipe& sound : recipes.sounds) {
        const std::string path = soundgen::OutputHostPath(TW_DEMO_GAME_DIR, sound.outputPath);
        const platform::DecodeResult decoded =
            decoder->Decode(path, platform::MixerSettings{}.sampleRate, platform::KeepSamples::Yes);
        EXPECT_TRUE(decoded.ok) << sound.outputPath << ": " << decoded.errorText;
        if (!decoded.ok)
            continue;
        const soundgen::Samples rendered = soundgen::RenderSound(sound, 44100);
        built.push_back({sound.outputPath, soundgen::IsShortEffect(sound, rendered),
                         soundgen::HighestPeak(sound, rendered), HeardSound(decoded.sound)});
    }
    return built;
}

// Every sound is heard at the one loudness the sound tool sets (within 1 dB,
// after the lossy encoder): so the doctor's words are heard above the music
// they go on under, which plays 4 dB below its file. A short effect (or a
// sound with a "peak" line) whose peak would stand too high there is heard
// as loud as its peak allows.
TEST(DemoSounds, EverySoundIsHeardAtOneLoudness)
{
    const std::vector<BuiltSound> sounds = BuiltDemoSounds();
    ASSERT_GT(sounds.size(), 20u);
    for (const BuiltSound& sound : sounds) {
        std::string error;
        const std::optional<double> lufs = soundgen::MeasureLoudness(sound.heard, error);
        ASSERT_TRUE(lufs) << sound.path << ": " << error;
        if (sound.highestPeak < soundgen::kLevelledPeak && *lufs < soundgen::kSoundLoudness - 1.0) {
            EXPECT_NEAR(Peak(sound.heard.data), sound.highestPeak, 0.1 * sound.highestPeak) << sound.path;
            EXPECT_GT(*lufs,
                      soundgen::kSoundLoudness - 8.0 + 20 * std::log10(sound.highestPeak / soundgen::kEffectPeak))
                << sound.path;
        } else {
            EXPECT_NEAR(*lufs, soundgen::kSoundLoudness, 1.0) << sound.path;
        }
    }
}

// Short effects start together: the brick game's ball and the bricks it
// meets, a press and the pickup it makes. Any two of them started at
// the same sample, the same one twice among them, stay below full scale,
// with room left for the music under them; so do three of the bounce.
TEST(DemoSounds, ShortEffectsStartedTogetherStayBelowFullScale)
{
    std::vector<const BuiltSound*> effects;
    const std::vector<BuiltSound> sounds = BuiltDemoSounds();
    for (const BuiltSound& sound : sounds)
        if (sound.effect)
            effects.push_back(&sound);
    ASSERT_GE(effects.size(), 10u);
    auto peakOf = [](const std::vector<const BuiltSound*>& together) {
        float peak = 0.0f;
        for (std::size_t i = 0;; ++i) {
            float sum = 0.0f;
            bool any = false;
            for (const BuiltSound* sound : together) {
                if (i < sound->heard.data.size()) {
                    sum += sound->heard.data[i];
                    any = true;
                }
            }
            if (!any)
                return peak;
            peak = std::max(peak, std::abs(sum));
        }
    };
    constexpr float kRoomForTheMusic = 0.8f;
    for (std::size_t a = 0; a < effects.size(); ++a)
        for (std::size_t b = a; b < effects.size(); ++b)
            EXPECT_LT(peakOf({effects[a], effects[b]}), kRoomForTheMusic)
                << effects[a]->path << " with " << effects[b]->path;
    const auto bounce = std::find_if(effects.begin(), effects.end(),
                                     [](const BuiltSound* sound) { return sound->path.ends_with("games/bounce.wma"); });
    ASSERT_NE(bounce, effects.end());
    EXPECT_LT(peakOf({*bounce, *bounce, *bounce}), 1.0f);
    // The demo's bricks overlap: as a child plays, the ball takes up to nine in
    // one tick (the model of bricks-search.py, over a thousand games), each
    // brick's pop starting with the ball's bounce.
    const auto pop = std::find_if(effects.begin(), effects.end(),
                                  [](const BuiltSound* sound) { return sound->path.ends_with("games/brick.wma"); });
    ASSERT_NE(pop, effects.end());
    std::vector<const BuiltSound*> tick(9, *pop);
    tick.push_back(*bounce);
    EXPECT_LT(peakOf(tick), 1.0f);
}

TEST(SoundGenWriter, AFolderThatCannotBeMadeIsNamedAndTheOtherSoundsStillWritten)
{
    soundtest::TempFolder folder;
    folder.Write("Info/blocked", "a file where a folder should be");
    const RecipeFile recipes = ParseRecipes("Info/blocked/a.wma blip A5:60\nInfo/b.wma blip A5:60\n");
    ASSERT_TRUE(recipes.ok());
    const std::vector<std::string> errors = soundgen::WriteRecipeSounds(recipes, folder.Path().string());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("blocked"), std::string::npos) << errors[0];
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path() / "Info" / "b.wma"));
}

#endif

}  // namespace
