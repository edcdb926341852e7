#pragma once
// The photo the tests hand the photo wizard: a cartoon child's face on a
// coloured background, never a photo of a real person.

#include <QImage>
#include <QString>

#include <vector>

namespace artgen {

inline constexpr int kSamplePhotoWidth = 320;
inline constexpr int kSamplePhotoHeight = 240;

QImage SamplePhoto();

// Writes sample-photo.bmp (24 bits, the same bytes on every machine) and
// sample-photo.jpg (the same picture through the JPEG encoder) into folder.
// Returns the paths that could not be written (empty on success).
std::vector<QString> WriteSamplePhoto(const QString& folder);

// How the JPEG encoder lays out the picture: in one scan, or in the ten
// scans of a progressive file, as many cameras and programs write them.
enum class JpegLayout { Baseline, Progressive };

// The same picture drawn at width by height with a camera's grain, as a JPEG
// (for the benchmarks' photo wizard and the photo reader's tests). Returns
// false when it was not written.
bool WriteLargePhoto(const QString& path, int width, int height, JpegLayout layout = JpegLayout::Baseline);

}  // namespace artgen
