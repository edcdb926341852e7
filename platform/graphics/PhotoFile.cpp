/*
 * Reads a photo in two steps, first the file's bytes within the photo limits and then their
 * decode, and turns each PictureProblem into the PhotoProblem a caller sees. A file that could not
 * be read at all answers CannotRead and keeps its trouble.
 */
#include "platform/graphics/PhotoFile.h"

namespace platform {

namespace {

// TooLarge and OutOfMemory both answer TooLarge. NotAPicture, and any value not listed, falls
// through to NotAPicture.
PhotoProblem PhotoProblemOf(PictureProblem problem)
{
    switch (problem) {
    case PictureProblem::None:
        return PhotoProblem::None;
    case PictureProblem::TooLarge:
    case PictureProblem::OutOfMemory:
        return PhotoProblem::TooLarge;
    case PictureProblem::Abandoned:
        return PhotoProblem::Abandoned;
    case PictureProblem::NotAPicture:
        break;
    }
    return PhotoProblem::NotAPicture;
}

}  // namespace

PhotoRead ReadPhotoFile(const std::string& hostPath, const std::atomic<bool>* stop)
{
    PictureFile file = ReadPictureFile(hostPath, kPhotoLimits);
    if (file.trouble != FileTrouble::None)
        return {nullptr, PhotoProblem::CannotRead, file.trouble};
    if (file.problem != PictureProblem::None)
        return {nullptr, PhotoProblemOf(file.problem)};
    ReadPicture read = DecodePicture(file.bytes, PictureUse::Photo, stop);
    // The file's bytes go before the picture is handed on: only the one
    // decoded copy stays.
    file.bytes = std::string();
    if (read.problem != PictureProblem::None)
        return {nullptr, PhotoProblemOf(read.problem)};
    return {std::make_shared<const Image>(std::move(*read.image)), PhotoProblem::None};
}

}  // namespace platform
