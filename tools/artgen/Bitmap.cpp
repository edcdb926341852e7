#include "tools/artgen/Bitmap.h"

#include "tools/artgen/Palette.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <cstdint>
#include <vector>

namespace ArtGen {

QImage SnapToKey(const QImage& drawing) {
  const QImage argb = drawing.convertToFormat(QImage::Format_ARGB32);
  QImage sprite(argb.size(), QImage::Format_RGB32);
  const QRgb key = Palette::Key.rgb();
  for (int y = 0; y < argb.height(); ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    auto* out = reinterpret_cast<QRgb*>(sprite.scanLine(y));
    for (int x = 0; x < argb.width(); ++x) {
      QRgb pixel = in[x];
      if (qAlpha(pixel) == 0) {
        out[x] = key;
        continue;
      }
      QRgb opaque = qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel));
      if ((opaque & 0xFFFFFF) == (key & 0xFFFFFF)) opaque = qRgb(201, 200, 200);
      out[x] = opaque;
    }
  }
  return sprite;
}

namespace {

void PutLe(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value, int width) {
  for (int i = 0; i < width; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

bool WriteBmp24(const QImage& image, const QString& path) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  const auto width = static_cast<std::uint32_t>(rgb.width());
  const auto height = static_cast<std::uint32_t>(rgb.height());
  const std::uint32_t rowSize = (width * 3 + 3) & ~3u;  // rows are padded to four bytes
  const std::uint32_t headerSize = 14 + 40;
  const std::uint32_t fileSize = headerSize + rowSize * height;

  std::vector<std::uint8_t> bytes(fileSize, 0);
  bytes[0] = 'B';
  bytes[1] = 'M';
  PutLe(bytes, 2, fileSize, 4);
  PutLe(bytes, 10, headerSize, 4);
  PutLe(bytes, 14, 40, 4);
  PutLe(bytes, 18, width, 4);
  PutLe(bytes, 22, height, 4);  // positive height: rows are stored bottom-up
  PutLe(bytes, 26, 1, 2);
  PutLe(bytes, 28, 24, 2);
  PutLe(bytes, 34, rowSize * height, 4);
  PutLe(bytes, 38, 2835, 4);  // 72 dpi
  PutLe(bytes, 42, 2835, 4);

  for (std::uint32_t row = 0; row < height; ++row) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(static_cast<int>(height - 1 - row)));
    std::size_t at = headerSize + static_cast<std::size_t>(row) * rowSize;
    for (std::uint32_t x = 0; x < width; ++x) {
      bytes[at++] = static_cast<std::uint8_t>(qBlue(line[x]));
      bytes[at++] = static_cast<std::uint8_t>(qGreen(line[x]));
      bytes[at++] = static_cast<std::uint8_t>(qRed(line[x]));
    }
  }

  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const auto written = file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
  return written == static_cast<qint64>(bytes.size());
}

}  // namespace ArtGen
