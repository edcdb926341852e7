#include "tools/artgen/ProgramIcon.h"

#include <QDir>
#include <QPainter>

#include "tools/artgen/Drawing.h"
#include "tools/artgen/Palette.h"

namespace artgen {

namespace {

// Drawn once at the largest size; the smaller ones are scaled from it, so
// that every size shows the same picture.
constexpr int kDrawnSize = 256;

QImage DrawLargest()
{
    QImage image(kDrawnSize, kDrawnSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF sign(8, 8, kDrawnSize - 16, kDrawnSize - 16);
    FillShape(painter, palette::Sky, 8);
    painter.drawEllipse(sign);
    // The patient's frame is 200 by 200; its head and body fill the sign.
    painter.save();
    painter.translate(18, 24);
    painter.scale(1.1, 1.1);
    DrawPatient(painter, QSizeF(200, 200), "puppy", 2, Pose::Rest);
    painter.restore();
    // The clinic's badge: a red cross on a white disc.
    const QPointF badge(200, 56);
    FillShape(painter, palette::White, 6);
    painter.drawEllipse(badge, 44, 44);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette::Red);
    painter.drawRoundedRect(QRectF(badge.x() - 10, badge.y() - 30, 20, 60), 4, 4);
    painter.drawRoundedRect(QRectF(badge.x() - 30, badge.y() - 10, 60, 20), 4, 4);
    return image;
}

}  // namespace

std::vector<int> ProgramIconSizes() { return {16, 22, 24, 32, 48, 64, 128, 256}; }

QImage DrawProgramIcon(int size)
{
    static const QImage largest = DrawLargest();
    if (size == kDrawnSize)
        return largest;
    return largest.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

std::vector<QString> WriteProgramIcons(const QString& folder, const QString& name)
{
    std::vector<QString> failed;
    for (int size : ProgramIconSizes()) {
        const QString sized = QString("%1/%2x%2/apps").arg(folder).arg(size);
        const QString path = sized + "/" + name + ".png";
        if (!QDir().mkpath(sized) || !DrawProgramIcon(size).save(path, "PNG"))
            failed.push_back(path);
    }
    return failed;
}

}  // namespace artgen
