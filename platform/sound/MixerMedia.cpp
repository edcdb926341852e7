#include "platform/sound/MixerMedia.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/sound/PeakLimiter.h"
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

// A file as players open it. Its header is checked when it is first opened
// (or, for a decoder that cannot check, it is decoded whole then); a file
// that passed is decoded later on the core's own thread.
struct SoundFile {
    enum class State { Decoding, Ready, Failed };

    std::string hostPath;
    SoundDecoder* decoder = nullptr;
    State state = State::Decoding;
    // Whether players may hold it: it passed its check, and its sound was
    // not found undecodable since.
    bool opens = false;
    std::shared_ptr<const DecodedSound> sound;  // when Ready
    std::string errorText;                      // when Failed
};

std::string CannotPlay(std::string_view shownPath, std::string_view why)
{
    return "Cannot play the file " + std::string(shownPath) + ": " + std::string(why);
}

// One player's playback state.
struct Voice {
    enum class State { Stopped, Paused, Running };

    std::shared_ptr<SoundFile> file;            // none when nothing is open
    std::shared_ptr<const DecodedSound> sound;  // once the file is decoded
    // In frames of the sound. Until its length is known the clock may move
    // it beyond the end; it is cut back to the end once the length is known,
    // which gives what cutting it at every step would have given.
    double cursor = 0.0;
    double rate = 1.0;
    std::int32_t volume = 0;
    std::int32_t balance = 0;
    ChannelGains gains;
    State state = State::Stopped;

    bool Known() const { return sound != nullptr; }
    double FrameCount() const { return sound ? static_cast<double>(sound->frameCount) : 0.0; }
    bool AtEnd() const { return sound && cursor >= FrameCount(); }
    bool Moving() const { return state == State::Running && file && !AtEnd(); }
    void MoveOn(double outputFrames)
    {
        cursor += outputFrames * rate;
        if (sound)
            cursor = std::min(cursor, FrameCount());
    }
    // Takes the file's sound once it is decoded. One that could not be is
    // left to the player, which lets the file go.
    void Learn()
    {
        if (sound || !file || file->state != SoundFile::State::Ready)
            return;
        sound = file->sound;
        cursor = std::min(cursor, FrameCount());
    }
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
    ~MixerCore()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
            m_waiting.clear();
        }
        m_changed.notify_all();
        if (m_decoding.joinable())
            m_decoding.join();
    }
    MixerCore(const MixerCore&) = delete;
    MixerCore& operator=(const MixerCore&) = delete;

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

    // The file of a host path, checked (or decoded) on its first opening,
    // outside the lock so that an audio thread is not held up.
    std::shared_ptr<SoundFile> Open(const std::string& hostPath)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (auto found = m_files.find(hostPath); found != m_files.end())
                return found->second;
        }
        std::shared_ptr<SoundFile> file = FirstLook(hostPath);
        std::lock_guard<std::mutex> lock(m_mutex);
        auto [where, inserted] = m_files.emplace(hostPath, file);
        if (inserted && file->state == SoundFile::State::Decoding)
            Queue(file);
        return where->second;
    }

    // With the lock held: the voice's file decoded now, ahead of the others.
    void Await(Voice& voice, std::unique_lock<std::mutex>& lock)
    {
        voice.Learn();
        if (voice.Known() || !voice.file)
            return;
        const std::shared_ptr<SoundFile> file = voice.file;
        Prefer(file);
        m_changed.wait(lock, [&] { return file->state != SoundFile::State::Decoding; });
        voice.Learn();
    }

    // With the lock held: a file that is being played is decoded first. The
    // decoding starts with the first file played: the game's start opens
    // every global sound, and loading the decoder's libraries then would
    // hold up the libraries the start itself loads (the dynamic loader
    // takes one library at a time).
    void Prefer(const std::shared_ptr<SoundFile>& file)
    {
        const auto found = std::find(m_waiting.begin(), m_waiting.end(), file);
        if (found != m_waiting.end() && found != m_waiting.begin()) {
            m_waiting.erase(found);
            m_waiting.push_front(file);
        }
        m_played = true;
        if (!m_waiting.empty())
            StartDecoding();
        m_changed.notify_all();
    }

    // With the lock held: the thread that decodes, started once.
    void StartDecoding()
    {
        if (!m_decoding.joinable())
            m_decoding = std::thread([this] { DecodeWaitingFiles(); });
    }

    // Where lengths come from the headers, only a file whose header
    // declares none is ever decoded: nothing is prepared for it.
    void Prepare()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_settings.lengths == SoundLengths::Decoded)
            StartDecoding();
    }

    void Render(std::int16_t* out, std::size_t frameCount)
    {
        // Mixed with the frames that come after the block, for the limiter
        // to see the loud parts coming; only the block is heard.
        std::vector<float> mix((frameCount + m_limiter.LookAheadFrames()) * DecodedSound::kChannels, 0.0f);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (Voice* voice : m_voices) {
                voice->Learn();
                // A sound still being decoded starts from its beginning once it is.
                if (!voice->Moving() || !voice->Known())
                    continue;
                MixVoice(*voice, mix);
                voice->MoveOn(static_cast<double>(frameCount));
            }
        }
        m_limiter.Limit(mix, frameCount);
        for (std::size_t i = 0; i < frameCount * DecodedSound::kChannels; ++i)
            out[i] = static_cast<std::int16_t>(std::clamp(std::lround(mix[i]), -32768L, 32767L));
    }

private:
    std::shared_ptr<SoundFile> FirstLook(const std::string& hostPath) const
    {
        auto file = std::make_shared<SoundFile>();
        file->hostPath = hostPath;
        file->decoder = GetSoundDecoder();
        if (!file->decoder) {
            Fail(*file, "no sound decoder is built in");
            return file;
        }
        if (const std::optional<SoundCheck> check = file->decoder->Check(hostPath)) {
            file->opens = check->ok;
            if (!check->ok)
                Fail(*file, check->errorText);
            else if (m_settings.lengths == SoundLengths::Declared && check->declaredSeconds > 0.0)
                Measure(*file, check->declaredSeconds);
            return file;
        }
        Decode(*file);
        file->opens = file->state == SoundFile::State::Ready;
        return file;
    }

    // A sound known by its length alone, as the header declares it.
    void Measure(SoundFile& file, double seconds) const
    {
        auto sound = std::make_shared<DecodedSound>();
        sound->sampleRate = m_settings.sampleRate;
        sound->frameCount = std::llround(seconds * m_settings.sampleRate);
        file.sound = std::move(sound);
        file.state = SoundFile::State::Ready;
    }

    static void Fail(SoundFile& file, std::string errorText)
    {
        file.state = SoundFile::State::Failed;
        file.errorText = std::move(errorText);
    }

    // Outside the lock: fills in the file's sound or its failure.
    void Decode(SoundFile& file) const
    {
        DecodeResult result = file.decoder->Decode(file.hostPath, m_settings.sampleRate, m_settings.keep);
        std::shared_ptr<const DecodedSound> sound;
        if (result.ok) {
            try {
                sound = std::make_shared<const DecodedSound>(std::move(result.sound));
            } catch (const std::bad_alloc&) {
                result.errorText = "the sound does not fit in memory";
            }
        }
        if (!sound) {
            Fail(file, result.errorText);
            return;
        }
        file.sound = std::move(sound);
        file.state = SoundFile::State::Ready;
    }

    // With the lock held: hands the file to the decoding thread, in the
    // order files were opened.
    void Queue(const std::shared_ptr<SoundFile>& file)
    {
        m_waiting.push_back(file);
        m_changed.notify_all();
    }

    void DecodeWaitingFiles()
    {
        if (SoundDecoder* decoder = GetSoundDecoder())
            decoder->Prepare();
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [this] { return m_stopping || (m_played && !m_waiting.empty()); });
            if (m_stopping)
                return;
            const std::shared_ptr<SoundFile> file = m_waiting.front();
            m_waiting.pop_front();
            // Decoded into a copy: players read the file only under the lock.
            SoundFile decoded = *file;
            lock.unlock();
            Decode(decoded);
            lock.lock();
            file->state = decoded.state;
            file->opens = decoded.state == SoundFile::State::Ready;
            file->sound = std::move(decoded.sound);
            file->errorText = std::move(decoded.errorText);
            m_changed.notify_all();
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
        for (Voice* voice : m_voices) {
            voice->Learn();
            if (voice->Moving())
                voice->MoveOn(frames);
        }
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
    std::condition_variable m_changed;
    std::vector<Voice*> m_voices;
    std::map<std::string, std::shared_ptr<SoundFile>> m_files;
    std::deque<std::shared_ptr<SoundFile>> m_waiting;
    bool m_stopping = false;
    // A sound has been played: the thread may decode (a prepared one waits).
    bool m_played = false;
    std::thread m_decoding;
    std::optional<std::int64_t> m_lastClockMs;
    // Only Render, on the audio output's thread, uses it.
    PeakLimiter m_limiter{m_settings.sampleRate};
};

namespace {

class MixerPlayer final : public MediaPlayer {
public:
    explicit MixerPlayer(std::shared_ptr<MixerCore> core) : m_core(std::move(core)) { m_core->Register(&m_voice); }
    ~MixerPlayer() override { m_core->Unregister(&m_voice); }
    MixerPlayer(const MixerPlayer&) = delete;
    MixerPlayer& operator=(const MixerPlayer&) = delete;

    MediaOpenResult Open(std::string_view gamePath) override
    {
        const std::shared_ptr<SoundFile> file = m_core->Open(ResolvePath(gamePath));
        auto lock = m_core->Lock();
        m_voice.file = file->opens ? file : nullptr;
        m_voice.sound = nullptr;
        m_voice.Learn();
        m_voice.cursor = 0.0;
        m_voice.state = Voice::State::Stopped;
        m_failure.clear();
        if (m_voice.file)
            return {true, {}};
        return {false, CannotPlay(ShownPath(gamePath), file->errorText)};
    }

    void Run() override
    {
        auto lock = m_core->Lock();
        if (!m_voice.file)
            return;
        m_voice.state = Voice::State::Running;
        m_core->Prefer(m_voice.file);
    }
    void Pause() override { SetState(Voice::State::Paused); }
    void Stop() override { SetState(Voice::State::Stopped); }

    double GetPosition() override
    {
        auto lock = m_core->Lock();
        // The position is cut to the length, which a moved sound needs.
        if (m_voice.cursor > 0.0) {
            m_core->Await(m_voice, lock);
            NoticeFailure();
        }
        return m_voice.cursor / m_core->Settings().sampleRate;
    }
    void SetPosition(double seconds) override
    {
        auto lock = m_core->Lock();
        const double frames = seconds * m_core->Settings().sampleRate;
        if (std::isnan(frames) || frames <= 0.0) {
            FindOutFailure(lock);
            m_voice.cursor = 0.0;
            return;
        }
        m_core->Await(m_voice, lock);
        NoticeFailure();
        m_voice.cursor = std::min(frames, m_voice.FrameCount());
    }
    double GetDuration() override
    {
        auto lock = m_core->Lock();
        m_core->Await(m_voice, lock);
        NoticeFailure();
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
        if (m_voice.state != Voice::State::Running || !m_voice.file)
            return false;
        // On the clock a sound that moved may have passed its end already;
        // one that has not moved yet has not. One that follows the output
        // has not started before it is decoded.
        FindOutFailure(lock);
        m_voice.Learn();
        return m_voice.AtEnd();
    }

    std::string TakeFailure() override
    {
        auto lock = m_core->Lock();
        return std::exchange(m_failure, std::string());
    }

private:
    // With the lock held: whether the file turned out not to play, found
    // out where that holds nothing up. Following the output, once the
    // decoding has found it; on the clock, once the sound has moved, waiting
    // for the decoding then (as its end and its position do), so that every
    // run finds it at the same step.
    void FindOutFailure(std::unique_lock<std::mutex>& lock)
    {
        if (m_core->Settings().time == MixerTime::FollowClock) {
            if (m_voice.cursor <= 0.0)
                return;
            m_core->Await(m_voice, lock);
        }
        NoticeFailure();
    }

    // With the lock held: a file whose sound turned out undecodable is let
    // go, as a failed Open leaves the player, and why is kept to be told.
    void NoticeFailure()
    {
        if (!m_voice.file || m_voice.file->state != SoundFile::State::Failed)
            return;
        m_failure = CannotPlay(m_voice.file->hostPath, m_voice.file->errorText);
        m_voice.file = nullptr;
        m_voice.sound = nullptr;
        m_voice.cursor = 0.0;
        m_voice.state = Voice::State::Stopped;
    }

    void SetState(Voice::State state)
    {
        auto lock = m_core->Lock();
        if (m_voice.file)
            m_voice.state = state;
    }

    std::shared_ptr<MixerCore> m_core;
    Voice m_voice;
    std::string m_failure;
};

}  // namespace

MixerMedia::MixerMedia(MixerSettings settings) : m_core(std::make_shared<MixerCore>(settings)) {}
MixerMedia::~MixerMedia() = default;

bool MixerMedia::Available() const { return GetSoundDecoder() != nullptr; }

std::unique_ptr<MediaPlayer> MixerMedia::CreatePlayer() { return std::make_unique<MixerPlayer>(m_core); }

void MixerMedia::Prepare() { m_core->Prepare(); }

void MixerMedia::Render(std::int16_t* out, std::size_t frameCount) { m_core->Render(out, frameCount); }

void MixerMedia::FollowClockFromNow() { m_core->FollowClock(); }

}  // namespace platform
