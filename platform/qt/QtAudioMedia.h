#pragma once
// The media service heard through the default audio output: the software
// mixer feeds a Qt audio sink on the game thread. Without an audio device
// (or once the device fails) the game goes on silently, positions and ends
// following the clock; with none at the start, each sound's length is the
// one its header declares, so no sound is decoded and the decoder's
// libraries are never loaded. Needs a running Qt application.

#include <memory>

#include "platform/sound/Media.h"

namespace platform {

class MixerMedia;

class QtAudioMedia final : public Media {
public:
    QtAudioMedia();
    ~QtAudioMedia() override;
    QtAudioMedia(const QtAudioMedia&) = delete;
    QtAudioMedia& operator=(const QtAudioMedia&) = delete;

    bool Available() const override;
    std::unique_ptr<MediaPlayer> CreatePlayer() override;
    void Prepare() override;
    // Whether the sounds are heard (false: silent, on the clock).
    bool HasAudioOutput() const;

private:
    class Output;
    std::unique_ptr<MixerMedia> m_mixer;
    std::unique_ptr<Output> m_output;
};

}  // namespace platform
