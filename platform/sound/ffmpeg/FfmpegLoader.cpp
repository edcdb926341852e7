#include "platform/sound/ffmpeg/FfmpegSoundDecoder.h"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "platform/files/ProgramLocation.h"
#include "platform/sound/AsfHeader.h"
#include "platform/sound/ffmpeg/FfmpegModule.h"

namespace platform {

namespace {

// Beside the program first, so that a program moved with its module finds
// it (the build puts one beside each program of the build tree); then where
// an installed program's module lies from its folder
// (TW_FFMPEG_MODULE_FROM_PROGRAM, "../lib/games/tumblewick" from games/).
std::vector<std::string> ModuleCandidates()
{
    std::vector<std::string> candidates;
    if (const auto folder = ProgramFolder()) {
        candidates.push_back((*folder / ffmpeg::kModuleFile).string());
        candidates.push_back(
            (*folder / TW_FFMPEG_MODULE_FROM_PROGRAM / ffmpeg::kModuleFile).lexically_normal().string());
    }
    return candidates;
}

// Opens the module at the first sound decoded and decodes through it; a
// module that cannot be opened fails every decode with the reason. Files are
// checked by their header without it, so that opening the game's sounds at
// its start loads none of FFmpeg's libraries.
class LazyFfmpegDecoder final : public SoundDecoder {
public:
    std::optional<SoundCheck> Check(const std::string& hostPath) override
    {
        AsfFileCheck check = CheckAsfFile(hostPath);
        return SoundCheck{check.why.empty(), std::move(check.why), check.declaredSeconds};
    }

    void Prepare() override
    {
        std::call_once(m_opened, [this] { Open(); });
    }

    DecodeResult Decode(const std::string& hostPath, int sampleRate, KeepSamples keep) override
    {
        Prepare();
        if (!m_decoder) {
            DecodeResult result;
            result.errorText = m_openError;
            return result;
        }
        return m_decoder->Decode(hostPath, sampleRate, keep);
    }

private:
    void Open()
    {
        std::string reasons;
        for (const std::string& path : ModuleCandidates()) {
            // The module stays loaded until the program ends.
            void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!module) {
                const char* reason = ::dlerror();
                reasons += reasons.empty() ? "" : "; ";
                reasons += reason ? reason : path;
                continue;
            }
            using Make = SoundDecoder* (*)();
            const auto make = reinterpret_cast<Make>(::dlsym(module, ffmpeg::kModuleEntry));
            if (make) {
                m_decoder.reset(make());
                return;
            }
            reasons += (reasons.empty() ? "" : "; ") + path + " has no decoder";
        }
        m_openError = "the FFmpeg decoder cannot be loaded (" + reasons + ")";
    }

    std::once_flag m_opened;
    std::unique_ptr<SoundDecoder> m_decoder;
    std::string m_openError;
};

}  // namespace

std::unique_ptr<SoundDecoder> MakeFfmpegSoundDecoder() { return std::make_unique<LazyFfmpegDecoder>(); }

void RegisterFfmpegSoundDecoder()
{
    static const std::unique_ptr<SoundDecoder> decoder = MakeFfmpegSoundDecoder();
    SetSoundDecoder(decoder.get());
}

}  // namespace platform
