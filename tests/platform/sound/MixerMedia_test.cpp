// The software mixer behind the real audio output: what it renders from the
// running players, with their volume, balance and ends.
#include <gtest/gtest.h>

#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <numbers>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/time/Clock.h"
#include "platform/sound/MixerMedia.h"
#include "platform/sound/PeakLimiter.h"
#include "platform/Trace.h"
#include "support/SoundFixtures.h"

namespace {

constexpr int kRate = 48000;
constexpr std::int16_t kLevel = 10000;

// Every file is a constant level on both channels lasting 0.1 s.
class ConstantDecoder final : public platform::SoundDecoder {
public:
    platform::DecodeResult Decode(const std::string&, int sampleRate, platform::KeepSamples keep) override
    {
        platform::DecodeResult result;
        result.ok = true;
        result.sound.sampleRate = sampleRate;
        result.sound.frameCount = sampleRate / 10;
        if (keep == platform::KeepSamples::Yes)
            result.sound.samples.assign(static_cast<std::size_t>(result.sound.frameCount) * 2, kLevel);
        return result;
    }
};

class MixerMediaTest : public ::testing::Test {
protected:
    void SetUp() override { platform::SetSoundDecoder(&m_decoder); }
    void TearDown() override { platform::SetSoundDecoder(nullptr); }

    std::unique_ptr<platform::MediaPlayer> RunningPlayer()
    {
        auto player = m_mixer.CreatePlayer();
        EXPECT_TRUE(player->Open(m_folder.Write("a.wma").string()).ok);
        player->Run();
        return player;
    }
    std::vector<std::int16_t> Render(std::size_t frames)
    {
        std::vector<std::int16_t> out(frames * 2, -1);
        m_mixer.Render(out.data(), frames);
        return out;
    }

    ConstantDecoder m_decoder;
    soundtest::TempFolder m_folder;
    platform::MixerMedia m_mixer{{kRate, platform::MixerTime::FollowOutput, platform::KeepSamples::Yes}};
};

TEST_F(MixerMediaTest, RunningPlayersAreMixedWithTheirVolumeAndBalance)
{
    auto a = RunningPlayer();
    EXPECT_EQ(Render(4), (std::vector<std::int16_t>(8, kLevel)));

    a->SetVolume(-600);    // -6 dB: about half the amplitude
    a->SetBalance(10000);  // right only
    std::vector<std::int16_t> out = Render(1);
    EXPECT_EQ(out[0], 0);
    EXPECT_NEAR(out[1], kLevel * std::pow(10.0, -0.3), 1.0);

    auto b = RunningPlayer();
    a->SetBalance(0);
    a->SetVolume(0);
    EXPECT_EQ(Render(1)[0], 2 * kLevel);
    b->Pause();
    EXPECT_EQ(Render(1)[0], kLevel);
    a->SetVolume(-10000);
    EXPECT_EQ(Render(1)[0], 0) << "-10000 is silent";
}

TEST_F(MixerMediaTest, LoudMixIsTurnedDownNotWrapped)
{
    std::vector<std::unique_ptr<platform::MediaPlayer>> players;
    for (int i = 0; i < 5; ++i)
        players.push_back(RunningPlayer());
    const std::int16_t first = Render(1)[0];
    EXPECT_GT(first, 2 * kLevel);
    EXPECT_LE(first, platform::PeakLimiter::kCeiling);
}

// Sine tones of 440 Hz on both channels: "full" at full scale for 0.3 s,
// "short" the same for 0.1 s, "normal" for 1.5 s peaking at -1.6 dBFS, as
// the loudest of the game's own sounds do.
class ToneDecoder final : public platform::SoundDecoder {
public:
    static double Amplitude(const std::string& name) { return name == "normal.wma" ? 32767 * 0.8318 : 32767; }
    static double Seconds(const std::string& name)
    {
        return name == "normal.wma" ? 1.5 : name == "short.wma" ? 0.1 : 0.3;
    }
    static std::int16_t Sample(const std::string& name, std::int64_t frame)
    {
        return static_cast<std::int16_t>(std::lround(
            Amplitude(name) * std::sin(2.0 * std::numbers::pi * 440.0 * static_cast<double>(frame) / kRate)));
    }

    platform::DecodeResult Decode(const std::string& hostPath, int sampleRate, platform::KeepSamples) override
    {
        const std::string name = std::filesystem::path(hostPath).filename().string();
        platform::DecodeResult result;
        result.ok = true;
        result.sound.sampleRate = sampleRate;
        result.sound.frameCount = std::llround(Seconds(name) * sampleRate);
        for (std::int64_t frame = 0; frame < result.sound.frameCount; ++frame)
            result.sound.samples.insert(result.sound.samples.end(), 2, Sample(name, frame));
        return result;
    }
};

class MixedToneTest : public ::testing::Test {
protected:
    void SetUp() override { platform::SetSoundDecoder(&m_decoder); }
    void TearDown() override { platform::SetSoundDecoder(nullptr); }

    void Start(const std::string& name)
    {
        m_players.push_back(m_mixer.CreatePlayer());
        ASSERT_TRUE(m_players.back()->Open(m_folder.Write(name).string()).ok);
        m_players.back()->Run();
    }
    // The left channel of so many frames, rendered in blocks of the size given.
    std::vector<std::int16_t> Heard(std::size_t frames, std::size_t block)
    {
        std::vector<std::int16_t> left;
        std::vector<std::int16_t> out;
        while (left.size() < frames) {
            const std::size_t count = std::min(block, frames - left.size());
            out.assign(count * 2, 0);
            m_mixer.Render(out.data(), count);
            for (std::size_t frame = 0; frame < count; ++frame)
                left.push_back(out[frame * 2]);
        }
        return left;
    }

    ToneDecoder m_decoder;
    soundtest::TempFolder m_folder;
    platform::MixerMedia m_mixer{{kRate, platform::MixerTime::FollowOutput, platform::KeepSamples::Yes}};
    std::vector<std::unique_ptr<platform::MediaPlayer>> m_players;
};

// Two bounces at once: twice full scale, turned down under full scale, the
// waves kept round. A clipped wave would show as a gain that falls and rises
// within every wave; here it glides, a small step a frame at most.
TEST_F(MixedToneTest, TwoSoundsAtFullScaleTogetherStayUnderFullScaleWithTheirShape)
{
    for (const std::size_t block : {std::size_t{1}, std::size_t{480}, std::size_t{4096}}) {
        m_players.clear();
        Start("full.wma");
        Start("full.wma");
        const std::vector<std::int16_t> heard = Heard(kRate / 4, block);
        int loudest = 0;
        std::optional<double> lastGain;
        double largestStep = 0.0;
        for (std::size_t frame = 0; frame < heard.size(); ++frame) {
            loudest = std::max(loudest, std::abs(int{heard[frame]}));
            // The gain is read from frame to frame where the waves are high.
            const double sum = 2.0 * ToneDecoder::Sample("full.wma", static_cast<std::int64_t>(frame));
            if (std::abs(sum) < 32767 * 0.5) {
                lastGain.reset();
                continue;
            }
            const double gain = heard[frame] / sum;
            if (lastGain)
                largestStep = std::max(largestStep, std::abs(gain - *lastGain));
            lastGain = gain;
        }
        EXPECT_LE(loudest, platform::PeakLimiter::kCeiling) << "blocks of " << block;
        EXPECT_LT(loudest, 32767) << "blocks of " << block;
        EXPECT_GT(loudest, platform::PeakLimiter::kCeiling * 0.97) << "not silenced; blocks of " << block;
        EXPECT_LT(largestStep, 0.02) << "blocks of " << block;
    }
}

// One sound at the game's level is heard as it is, its whole length: nothing
// turns it down and up. After a loud moment the sound left is heard as it
// is again.
TEST_F(MixedToneTest, OneSoundAtItsLevelIsHeardAsItIsAlsoAfterALoudMoment)
{
    Start("normal.wma");
    std::vector<std::int16_t> heard = Heard(kRate, 480);
    for (std::size_t frame = 0; frame < heard.size(); ++frame)
        ASSERT_EQ(heard[frame], ToneDecoder::Sample("normal.wma", static_cast<std::int64_t>(frame))) << frame;

    m_players.clear();
    Start("normal.wma");
    Start("short.wma");
    heard = Heard(kRate * 3 / 2, 480);
    int loudest = 0;
    for (const std::int16_t sample : heard)
        loudest = std::max(loudest, std::abs(int{sample}));
    EXPECT_LE(loudest, platform::PeakLimiter::kCeiling);
    // The gain is all the way back a second after the loud moment.
    for (std::size_t frame = kRate * 12 / 10; frame < heard.size(); ++frame)
        ASSERT_EQ(heard[frame], ToneDecoder::Sample("normal.wma", static_cast<std::int64_t>(frame))) << frame;
}

TEST_F(MixerMediaTest, PositionFollowsRenderedFramesUpToTheEnd)
{
    auto a = RunningPlayer();
    Render(kRate / 20);
    EXPECT_DOUBLE_EQ(a->GetPosition(), 0.05);
    EXPECT_FALSE(a->HasEnded());

    // The end falls inside this block: the rest of it is silence.
    std::vector<std::int16_t> out = Render(kRate / 10);
    EXPECT_EQ(out[0], kLevel);
    EXPECT_EQ(out.back(), 0);
    EXPECT_TRUE(a->HasEnded());
    EXPECT_DOUBLE_EQ(a->GetPosition(), a->GetDuration());

    a->SetPosition(0.0);
    EXPECT_FALSE(a->HasEnded()) << "rewinding clears the end";
    EXPECT_EQ(Render(1)[0], kLevel);
}

TEST_F(MixerMediaTest, PlayerOutlivingItsMediaIsHarmless)
{
    auto mixer = std::make_unique<platform::MixerMedia>(
        platform::MixerSettings{kRate, platform::MixerTime::FollowOutput, platform::KeepSamples::Yes});
    auto player = mixer->CreatePlayer();
    mixer.reset();
    player->Run();
    EXPECT_FALSE(player->HasEnded());
}

// Checks headers as the game's decoder does, and decodes only once the test
// lets it: every file a constant level lasting 0.1 s, but those named broken
// (refused by the check) or damaged (passing it, failing to decode); only
// the header of one named declared tells its length, 0.25 s.
class GatedDecoder final : public platform::SoundDecoder {
public:
    std::optional<platform::SoundCheck> Check(const std::string& hostPath) override
    {
        if (Name(hostPath) == "broken.wma")
            return platform::SoundCheck{false, "it is not a Windows Media file"};
        return platform::SoundCheck{true, {}, Name(hostPath) == "declared.wma" ? 0.25 : 0.0};
    }
    void Prepare() override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        preparedOn.insert(std::this_thread::get_id());
        m_changed.notify_all();
    }
    void AwaitPrepared()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [this] { return !preparedOn.empty(); });
    }
    platform::DecodeResult Decode(const std::string& hostPath, int sampleRate, platform::KeepSamples keep) override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        decoded.push_back(Name(hostPath));
        threads.insert(std::this_thread::get_id());
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_open; });
        platform::DecodeResult result;
        if (Name(hostPath) == "damaged.wma") {
            result.errorText = "Invalid data found when processing input";
            return result;
        }
        result.ok = true;
        result.sound.sampleRate = sampleRate;
        result.sound.frameCount = sampleRate / 10;
        if (keep == platform::KeepSamples::Yes)
            result.sound.samples.assign(static_cast<std::size_t>(result.sound.frameCount) * 2, kLevel);
        return result;
    }
    void Open()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    // Waits until so many decodes have begun.
    void AwaitStarted(std::size_t count)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] { return decoded.size() >= count; });
    }
    std::vector<std::string> Decoded()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return decoded;
    }

    std::vector<std::string> decoded;
    std::set<std::thread::id> threads;
    std::set<std::thread::id> preparedOn;

private:
    static std::string Name(const std::string& path) { return std::filesystem::path(path).filename().string(); }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
};

class TraceLines final : public platform::TraceSink {
public:
    void Line(std::string_view kind, std::string_view text) override
    {
        lines.push_back(std::string(kind) + " " + std::string(text));
    }
    std::vector<std::string> lines;
};

class LaterDecodingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetSoundDecoder(&m_decoder);
        platform::SetClock(&m_clock);
        platform::SetTraceSink(&m_trace);
    }
    void TearDown() override
    {
        m_decoder.Open();  // a decode still waiting ends, so the mixer can go
        m_mixer.reset();
        platform::SetTraceSink(nullptr);
        platform::SetClock(nullptr);
        platform::SetSoundDecoder(nullptr);
    }
    void Use(platform::MixerTime time, platform::KeepSamples keep,
             platform::SoundLengths lengths = platform::SoundLengths::Decoded)
    {
        m_mixer = std::make_unique<platform::MixerMedia>(platform::MixerSettings{kRate, time, keep, lengths});
    }
    std::unique_ptr<platform::MediaPlayer> Opened(const std::string& name)
    {
        auto player = m_mixer->CreatePlayer();
        const platform::MediaOpenResult opened = player->Open(m_folder.Write(name).string());
        EXPECT_TRUE(opened.ok) << name << ": " << opened.errorText;
        return player;
    }

    GatedDecoder m_decoder;
    soundtest::ManualClock m_clock;
    TraceLines m_trace;
    soundtest::TempFolder m_folder;
    std::unique_ptr<platform::MixerMedia> m_mixer;
};

TEST_F(LaterDecodingTest, OpeningChecksTheHeaderAndTheSoundIsDecodedOnAnotherThread)
{
    Use(platform::MixerTime::FollowClock, platform::KeepSamples::No);
    auto broken = m_mixer->CreatePlayer();
    const std::string brokenPath = m_folder.Write("broken.wma").string();
    const platform::MediaOpenResult refused = broken->Open(brokenPath);
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.errorText.find("it is not a Windows Media file"), std::string::npos) << refused.errorText;
    const platform::MediaOpenResult again = broken->Open(brokenPath);
    EXPECT_FALSE(again.ok) << "refused at every opening";
    EXPECT_EQ(again.errorText, refused.errorText);

    auto player = Opened("a.wma");
    m_decoder.Open();
    EXPECT_DOUBLE_EQ(player->GetDuration(), 0.1) << "the length waits for the decode";
    EXPECT_EQ(m_decoder.Decoded(), std::vector<std::string>{"a.wma"}) << "the broken file is not decoded";
    EXPECT_EQ(m_decoder.threads.count(std::this_thread::get_id()), 0u);
    Opened("a.wma");
    EXPECT_EQ(m_decoder.Decoded().size(), 1u) << "decoded once";
}

// On the clock, a sound ends on the millisecond its length gives, though the
// clock passed it before the length was known.
TEST_F(LaterDecodingTest, OnTheClockTheEndFallsWhereTheLengthPutsIt)
{
    Use(platform::MixerTime::FollowClock, platform::KeepSamples::No);
    auto player = Opened("a.wma");
    player->Run();
    m_clock.Advance(99);
    auto late = Opened("b.wma");
    late->Run();
    m_clock.Advance(400);
    m_decoder.Open();
    EXPECT_TRUE(player->HasEnded()) << "100 ms long, 499 ms on";
    EXPECT_DOUBLE_EQ(player->GetPosition(), 0.1);
    EXPECT_DOUBLE_EQ(late->GetPosition(), 0.1);

    auto again = Opened("c.wma");
    again->Run();
    m_clock.Advance(99);
    EXPECT_FALSE(again->HasEnded());
    m_clock.Advance(1);
    EXPECT_TRUE(again->HasEnded());
}

TEST_F(LaterDecodingTest, FollowingTheOutputASoundStartsFromItsBeginningOnceDecoded)
{
    Use(platform::MixerTime::FollowOutput, platform::KeepSamples::Yes);
    auto player = Opened("a.wma");
    player->Run();
    std::vector<std::int16_t> out(2 * 480, -1);
    m_mixer->Render(out.data(), 480);
    EXPECT_EQ(out[0], 0) << "silent until decoded";
    EXPECT_FALSE(player->HasEnded()) << "the game is not held up";
    EXPECT_DOUBLE_EQ(player->GetPosition(), 0.0);

    m_decoder.Open();
    EXPECT_DOUBLE_EQ(player->GetDuration(), 0.1);
    m_mixer->Render(out.data(), 480);
    EXPECT_EQ(out[0], kLevel);
    EXPECT_DOUBLE_EQ(player->GetPosition(), 0.01);
}

// Nothing is decoded until a sound is played; then that one first, the
// others after it in the order they were opened.
TEST_F(LaterDecodingTest, DecodingStartsWithTheFirstSoundPlayed)
{
    Use(platform::MixerTime::FollowOutput, platform::KeepSamples::No);
    auto a = Opened("a.wma");
    auto b = Opened("b.wma");
    auto c = Opened("c.wma");
    EXPECT_TRUE(m_decoder.Decoded().empty());
    c->Run();
    m_decoder.AwaitStarted(1);
    auto d = Opened("d.wma");
    d->Run();  // while c is being decoded
    m_decoder.Open();
    m_decoder.AwaitStarted(4);  // asking for a length would put that file first
    EXPECT_EQ(m_decoder.Decoded(), (std::vector<std::string>{"c.wma", "d.wma", "a.wma", "b.wma"}));
}

// Each player holding it finds out once, at a poll of its end (on the clock
// only once the clock has moved, whenever the decode ended), and from then
// holds nothing: it never ends, and the file no longer opens.
TEST_F(LaterDecodingTest, AFileThatOpenedButCannotBeDecodedLeavesEachPlayerHoldingNothingWithTheReasonOnce)
{
    const std::string reason = "Cannot play the file " + (m_folder.Path() / "damaged.wma").string() +
                               ": Invalid data found when processing input";
    for (const platform::MixerTime time : {platform::MixerTime::FollowClock, platform::MixerTime::FollowOutput}) {
        Use(time, platform::KeepSamples::No);
        auto player = Opened("damaged.wma");
        auto other = Opened("damaged.wma");
        player->Run();
        other->Run();
        m_decoder.Open();
        m_decoder.AwaitStarted(1);
        if (time == platform::MixerTime::FollowClock) {
            EXPECT_FALSE(player->HasEnded());
            EXPECT_EQ(player->TakeFailure(), "") << "not before the clock moved";
            m_clock.Advance(10);
        } else {
            EXPECT_DOUBLE_EQ(other->GetDuration(), 0.0) << "waits for the decode";
        }
        EXPECT_FALSE(player->HasEnded());
        EXPECT_EQ(player->TakeFailure(), reason);
        EXPECT_EQ(player->TakeFailure(), "") << "once";
        m_clock.Advance(10);
        EXPECT_FALSE(player->HasEnded()) << "a player holding nothing never ends";
        EXPECT_DOUBLE_EQ(player->GetDuration(), 0.0);
        EXPECT_FALSE(other->HasEnded());
        EXPECT_EQ(other->TakeFailure(), reason);

        const platform::MediaOpenResult again =
            m_mixer->CreatePlayer()->Open((m_folder.Path() / "damaged.wma").string());
        EXPECT_FALSE(again.ok);
        EXPECT_EQ(again.errorText, reason);
        EXPECT_TRUE(m_trace.lines.empty()) << "the player's owner tells it";
        player.reset();
        other.reset();
        m_mixer.reset();
    }
}

// Where nothing is heard, a sound whose header declares its length is that
// long and is never decoded; one whose header does not is decoded as before.
TEST_F(LaterDecodingTest, WhereNothingIsHeardTheDeclaredLengthStandsForTheDecode)
{
    Use(platform::MixerTime::FollowClock, platform::KeepSamples::No, platform::SoundLengths::Declared);
    auto declared = Opened("declared.wma");
    declared->Run();
    m_clock.Advance(249);
    EXPECT_FALSE(declared->HasEnded());
    m_clock.Advance(1);
    EXPECT_TRUE(declared->HasEnded());
    EXPECT_DOUBLE_EQ(declared->GetDuration(), 0.25);
    EXPECT_TRUE(m_decoder.Decoded().empty());

    auto undeclared = Opened("a.wma");
    m_decoder.Open();
    EXPECT_DOUBLE_EQ(undeclared->GetDuration(), 0.1);
    EXPECT_EQ(m_decoder.Decoded(), std::vector<std::string>{"a.wma"});
}

// Prepared while the launcher is shown: the decoder readies itself on the
// mixer's own thread, and nothing is decoded before a sound is played. A
// mixer that takes lengths from the headers prepares nothing.
TEST_F(LaterDecodingTest, PreparingReadiesTheDecoderOnTheMixersThread)
{
    Use(platform::MixerTime::FollowClock, platform::KeepSamples::No, platform::SoundLengths::Declared);
    m_mixer->Prepare();
    Opened("declared.wma")->Run();
    m_mixer.reset();
    EXPECT_TRUE(m_decoder.preparedOn.empty());

    Use(platform::MixerTime::FollowOutput, platform::KeepSamples::Yes);
    Opened("a.wma");
    m_mixer->Prepare();
    m_decoder.AwaitPrepared();
    EXPECT_EQ(m_decoder.preparedOn.count(std::this_thread::get_id()), 0u);
    EXPECT_TRUE(m_decoder.Decoded().empty());
}

}  // namespace
