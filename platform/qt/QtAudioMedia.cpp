#include "platform/qt/QtAudioMedia.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

#include <optional>

#include "platform/sound/MixerMedia.h"

namespace platform {

namespace {

constexpr int kPreferredRate = 48000;
constexpr int kBytesPerFrame = DecodedSound::kChannels * static_cast<int>(sizeof(std::int16_t));
// About 80 ms of sound queued ahead: short enough that a sound starts on
// its click, long enough not to stutter.
constexpr int kBufferMs = 80;

QAudioFormat StereoInt16(int sampleRate)
{
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(DecodedSound::kChannels);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

// The format to open the device with, or none when it takes no stereo 16-bit sound.
std::optional<QAudioFormat> ChooseFormat(const QAudioDevice& device)
{
    if (device.isNull())
        return std::nullopt;
    for (int rate : {kPreferredRate, device.preferredFormat().sampleRate()}) {
        if (rate > 0 && device.isFormatSupported(StereoInt16(rate)))
            return StereoInt16(rate);
    }
    return std::nullopt;
}

// The stream the sink pulls: the mixer's output, without end.
class MixerSource final : public QIODevice {
public:
    explicit MixerSource(MixerMedia& mixer) : m_mixer(mixer) {}
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return 1 << 16; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 frames = maxSize / kBytesPerFrame;
        m_mixer.Render(reinterpret_cast<std::int16_t*>(data), static_cast<std::size_t>(frames));
        return frames * kBytesPerFrame;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    MixerMedia& m_mixer;
};

}  // namespace

class QtAudioMedia::Output {
public:
    Output(const QAudioDevice& device, const QAudioFormat& format, MixerMedia& mixer)
        : m_source(mixer), m_sink(device, format)
    {
        m_source.open(QIODevice::ReadOnly);
        m_sink.setBufferSize(format.bytesForDuration(kBufferMs * 1000));
        // A device that fails later leaves the game silent, on the clock.
        QObject::connect(&m_sink, &QAudioSink::stateChanged, [this, &mixer](QAudio::State) {
            if (m_sink.error() != QAudio::NoError && m_running) {
                m_running = false;
                mixer.FollowClockFromNow();
            }
        });
        m_sink.start(&m_source);
        m_running = m_sink.error() == QAudio::NoError;
    }
    ~Output()
    {
        m_running = false;
        m_sink.stop();
    }
    bool Running() const { return m_running; }

private:
    MixerSource m_source;
    QAudioSink m_sink;
    bool m_running = false;
};

QtAudioMedia::QtAudioMedia()
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (const std::optional<QAudioFormat> format = ChooseFormat(device)) {
        m_mixer = std::make_unique<MixerMedia>(
            MixerSettings{format->sampleRate(), MixerTime::FollowOutput, KeepSamples::Yes});
        m_output = std::make_unique<Output>(device, *format, *m_mixer);
        if (m_output->Running())
            return;
        m_output.reset();
    }
    m_mixer = std::make_unique<MixerMedia>(
        MixerSettings{kPreferredRate, MixerTime::FollowClock, KeepSamples::No, SoundLengths::Declared});
}

QtAudioMedia::~QtAudioMedia()
{
    // The sink stops pulling before the mixer goes.
    m_output.reset();
}

bool QtAudioMedia::Available() const { return m_mixer->Available(); }

std::unique_ptr<MediaPlayer> QtAudioMedia::CreatePlayer() { return m_mixer->CreatePlayer(); }

void QtAudioMedia::Prepare() { m_mixer->Prepare(); }

bool QtAudioMedia::HasAudioOutput() const { return m_output && m_output->Running(); }

}  // namespace platform
