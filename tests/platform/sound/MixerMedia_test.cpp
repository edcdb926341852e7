// The software mixer behind the real audio output: what it renders from the
// running players, with their volume, balance and ends.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/sound/MixerMedia.h"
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

    a->SetVolume(-600);  // -6 dB: about half the amplitude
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

TEST_F(MixerMediaTest, LoudMixIsClippedNotWrapped)
{
    std::vector<std::unique_ptr<platform::MediaPlayer>> players;
    for (int i = 0; i < 5; ++i)
        players.push_back(RunningPlayer());
    EXPECT_EQ(Render(1)[0], 32767);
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

}  // namespace
