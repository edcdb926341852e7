#include "tools/soundgen/WmaFile.h"

#include "platform/ffmpeg/WmaEncoder.h"

namespace soundgen {

std::string WriteWma(const std::string& path, const Samples& samples, int bitRate)
{
    return platform::EncodeWmaV2(path, platform::PcmView{samples.sampleRate, samples.channels, samples.data},
                                 bitRate);
}

}  // namespace soundgen
