// The media service accessor and the service used when none is installed.
#include "platform/sound/Media.h"

#include "platform/sound/SoundDecoder.h"

namespace platform {

namespace {

// Plays nothing; every file fails to open.
class UnavailablePlayer final : public MediaPlayer {
public:
    // Every Open fails with this text, so the player never holds a file; the members below keep no
    // state and answer fixed values, and HasEnded stays false because a player that failed to open
    // never ends.
    MediaOpenResult Open(std::string_view) override { return {false, "No sound playback is available."}; }
    void Run() override {}
    void Pause() override {}
    void Stop() override {}
    double GetPosition() override { return 0.0; }
    void SetPosition(double) override {}
    double GetDuration() override { return 0.0; }
    double GetRate() override { return 1.0; }
    void SetRate(double) override {}
    std::int32_t GetVolume() override { return 0; }
    void SetVolume(std::int32_t) override {}
    std::int32_t GetBalance() override { return 0; }
    void SetBalance(std::int32_t) override {}
    bool HasEnded() override { return false; }
};

class UnavailableMedia final : public Media {
public:
    // False makes the game treat every sound file as missing.
    bool Available() const override { return false; }
    std::unique_ptr<MediaPlayer> CreatePlayer() override { return std::make_unique<UnavailablePlayer>(); }
};

UnavailableMedia g_unavailableMedia;
// Stored unowned: SetMedia never deletes the service, so whoever installs it keeps it alive; null
// selects g_unavailableMedia.
Media* g_media = nullptr;
SoundDecoder* g_soundDecoder = nullptr;

}  // namespace

Media& GetMedia() { return g_media ? *g_media : g_unavailableMedia; }
void SetMedia(Media* media) { g_media = media; }
// Null until a decoder is set; MixerMedia then reports itself unavailable and fails each file it
// opens.
SoundDecoder* GetSoundDecoder() { return g_soundDecoder; }
void SetSoundDecoder(SoundDecoder* decoder) { g_soundDecoder = decoder; }

}  // namespace platform
