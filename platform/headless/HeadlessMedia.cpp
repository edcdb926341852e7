/*
 * Makes the headless media service as a MixerMedia whose time follows the platform clock.
 */
#include "platform/headless/HeadlessMedia.h"

#include "platform/sound/MixerMedia.h"

namespace platform {

std::unique_ptr<Media> MakeHeadlessMedia()
{
    return std::make_unique<MixerMedia>(MixerSettings{48000, MixerTime::FollowClock, KeepSamples::No});
}

}  // namespace platform
