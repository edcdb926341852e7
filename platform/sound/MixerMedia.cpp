#include "platform/sound/MixerMedia.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "platform/time/Clock.h"
#include "platform/files/Files.h"

namespace platform {

namespace {

constexpr std::int32_t kSilentVolume = -10000;
constexpr std::int32_t kFullBalance = 10000;

float DecibelHundredthsToAmplitude(std::int32_t level)
{
    if (level <= kSilentVolume)
        return 0.0f;
    return static_cast<float>(std::pow(10.0, std::min(level, 0) / 2000.0));
}

// One player's playback state.
struct Voice {
    enum class State { Stopped, Paused, Running };

    std::shared_ptr<const DecodedSound> sound;  // none when nothing is open
    double cursor = 0.0;                        // in frames of the sound
    double rate = 1.0;
    std::int32_t volume = 0;
    std::int32_t balance = 0;
    ChannelGains gains;
    State state = State::Stopped;

    double FrameCount() const { return sound ? static_cast<double>(sound->frameCount) : 0.0; }
    bool AtEnd() const { return sound && cursor >= FrameCount(); }
    bool Moving() const { return state == State::Running && sound && !AtEnd(); }
    void MoveOn(double outputFrames) { cursor = std::min(cursor + outputFrames * rate, FrameCount()); }
};

// A decoded file, or why it could not be decoded.
struct CacheEntry {
    std::shared_ptr<const DecodedSound> sound;
    std::string errorText;
};

}  // namespace

ChannelGains GainsFor(std::int32_t volume, std::int32_t balance)
{
    // A positive balance lowers the left channel, a negative one the right.
    const std::int32_t clamped = std::clamp(balance, -kFullBalance, kFullBalance);
    const float master = DecibelHundredthsToAmplitude(volume);
    return {master * DecibelHundredthsToAmplitude(-std::max(clamped, 0)),
            master * DecibelHundredthsToAmplitude(std::min(clamped, 0))};
}

class MixerCore {
public:
    explicit MixerCore(MixerSettings settings) : m_settings(settings) {}

    const MixerSettings& Settings() const { return m_settings; }

    void FollowClock()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_settings.time = MixerTime::FollowClock;
        m_lastClockMs.reset();
    }

    // Every operation of a player runs under this lock, after CatchUp.
    std::unique_lock<std::mutex> Lock()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        CatchUp();
        return lock;
    }

    void Register(Voice* voice)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_voices.push_back(voice);
    }
    void Unregister(Voice* voice)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::erase(m_voices, voice);
    }

    // The cached decode of a file, decoding it on first use (outside the
    // lock, so that an audio thread is not held up by a long decode).
    const CacheEntry& Load(const std::string& hostPath)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (auto found = m_cache.find(hostPath); found != m_cache.end())
                return found->second;
        }
        CacheEntry decoded = Decode(hostPath);
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_cache.emplace(hostPath, std::move(decoded)).first->second;
    }

    void Render(std::int16_t* out, std::size_t frameCount)
    {
        std::vector<float> mix(frameCount * DecodedSound::kChannels, 0.0f);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (Voice* voice : m_voices) {
                if (!voice->Moving())
                    continue;
                MixVoice(*voice, mix);
                voice->MoveOn(static_cast<double>(frameCount));
            }
        }
        for (std::size_t i = 0; i < mix.size(); ++i)
            out[i] = static_cast<std::int16_t>(std::clamp(std::lround(mix[i]), -32768L, 32767L));
    }

private:
    CacheEntry Decode(const std::string& hostPath) const
    {
        SoundDecoder* decoder = GetSoundDecoder();
        if (!decoder)
            return {nullptr, "no sound decoder is built in"};
        DecodeResult result = decoder->Decode(hostPath, m_settings.sampleRate, m_settings.keep);
        if (!result.ok)
            return {nullptr, result.errorText};
        try {
            return {std::make_shared<const DecodedSound>(std::move(result.sound)), {}};
        } catch (const std::bad_alloc&) {
            return {nullptr, "the sound does not fit in memory"};
        }
    }

    // With the clock as time source, moves the running voices on by the time
    // passed since the last operation.
    void CatchUp()
    {
        if (m_settings.time != MixerTime::FollowClock)
            return;
        const std::int64_t now = GetClock().NowMs();
        const std::int64_t passed = m_lastClockMs ? now - *m_lastClockMs : 0;
        m_lastClockMs = now;
        if (passed <= 0)
            return;
        const double frames = static_cast<double>(passed) * m_settings.sampleRate / 1000.0;
        for (Voice* voice : m_voices)
            if (voice->Moving())
                voice->MoveOn(frames);
    }

    static void MixVoice(const Voice& voice, std::vector<float>& mix)
    {
        const std::vector<std::int16_t>& samples = voice.sound->samples;
        if (samples.empty())
            return;
        const std::int64_t last = voice.sound->frameCount - 1;
        double position = voice.cursor;
        for (std::size_t frame = 0; frame * 2 < mix.size(); ++frame, position += voice.rate) {
            const auto index = static_cast<std::int64_t>(position);
            if (index > last)
                break;
            // Linear interpolation between neighbouring frames (for rates other than 1).
            const float fraction = static_cast<float>(position - static_cast<double>(index));
            const std::int64_t next = std::min(index + 1, last);
            for (int channel = 0; channel < DecodedSound::kChannels; ++channel) {
                const float a = samples[static_cast<std::size_t>(index * 2 + channel)];
                const float b = samples[static_cast<std::size_t>(next * 2 + channel)];
                const float gain = channel == 0 ? voice.gains.left : voice.gains.right;
                mix[frame * 2 + static_cast<std::size_t>(channel)] += (a + (b - a) * fraction) * gain;
            }
        }
    }

    MixerSettings m_settings;
    std::mutex m_mutex;
    std::vector<Voice*> m_voices;
    std::map<std::string, CacheEntry> m_cache;
    std::optional<std::int64_t> m_lastClockMs;
};

namespace {

class MixerPlayer final : public MediaPlayer {
public:
    explicit MixerPlayer(std::shared_ptr<MixerCore> core) : m_core(std::move(core))
    {
        m_core->Register(&m_voice);
    }
    ~MixerPlayer() override { m_core->Unregister(&m_voice); }
    MixerPlayer(const MixerPlayer&) = delete;
    MixerPlayer& operator=(const MixerPlayer&) = delete;

    MediaOpenResult Open(std::string_view gamePath) override
    {
        const CacheEntry& loaded = m_core->Load(ResolvePath(gamePath));
        auto lock = m_core->Lock();
        m_voice.sound = loaded.sound;
        m_voice.cursor = 0.0;
        m_voice.state = Voice::State::Stopped;
        if (m_voice.sound)
            return {true, {}};
        return {false, "Cannot play the file " + ShownPath(gamePath) + ": " + loaded.errorText};
    }

    void Run() override { SetState(Voice::State::Running); }
    void Pause() override { SetState(Voice::State::Paused); }
    void Stop() override { SetState(Voice::State::Stopped); }

    double GetPosition() override
    {
        auto lock = m_core->Lock();
        return m_voice.cursor / m_core->Settings().sampleRate;
    }
    void SetPosition(double seconds) override
    {
        auto lock = m_core->Lock();
        const double frames = seconds * m_core->Settings().sampleRate;
        m_voice.cursor = std::isnan(frames) ? 0.0 : std::clamp(frames, 0.0, m_voice.FrameCount());
    }
    double GetDuration() override
    {
        auto lock = m_core->Lock();
        return m_voice.sound ? m_voice.sound->DurationSeconds() : 0.0;
    }
    double GetRate() override
    {
        auto lock = m_core->Lock();
        return m_voice.rate;
    }
    void SetRate(double rate) override
    {
        auto lock = m_core->Lock();
        if (rate > 0.0 && std::isfinite(rate))
            m_voice.rate = rate;
    }
    std::int32_t GetVolume() override
    {
        auto lock = m_core->Lock();
        return m_voice.volume;
    }
    void SetVolume(std::int32_t volume) override
    {
        auto lock = m_core->Lock();
        m_voice.volume = std::clamp(volume, kSilentVolume, 0);
        m_voice.gains = GainsFor(m_voice.volume, m_voice.balance);
    }
    std::int32_t GetBalance() override
    {
        auto lock = m_core->Lock();
        return m_voice.balance;
    }
    void SetBalance(std::int32_t balance) override
    {
        auto lock = m_core->Lock();
        m_voice.balance = std::clamp(balance, -kFullBalance, kFullBalance);
        m_voice.gains = GainsFor(m_voice.volume, m_voice.balance);
    }
    bool HasEnded() override
    {
        auto lock = m_core->Lock();
        return m_voice.state == Voice::State::Running && m_voice.AtEnd();
    }

private:
    void SetState(Voice::State state)
    {
        auto lock = m_core->Lock();
        if (m_voice.sound)
            m_voice.state = state;
    }

    std::shared_ptr<MixerCore> m_core;
    Voice m_voice;
};

}  // namespace

MixerMedia::MixerMedia(MixerSettings settings) : m_core(std::make_shared<MixerCore>(settings)) {}
MixerMedia::~MixerMedia() = default;

bool MixerMedia::Available() const { return GetSoundDecoder() != nullptr; }

std::unique_ptr<MediaPlayer> MixerMedia::CreatePlayer() { return std::make_unique<MixerPlayer>(m_core); }

void MixerMedia::Render(std::int16_t* out, std::size_t frameCount) { m_core->Render(out, frameCount); }

void MixerMedia::FollowClockFromNow() { m_core->FollowClock(); }

}  // namespace platform
