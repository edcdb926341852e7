#include "platform/qt/QtDesktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QStandardPaths>
#include <QUrl>

#include <cstdlib>

#include "platform/qt/QtConversions.h"

namespace platform {

namespace {

using qtconvert::FromGame;


// Qt's filter syntax: "Label (*.jpg *.jpeg);;Label (*.bmp)".
QString QtFilter(const std::vector<FileFilter>& filters)
{
    QStringList entries;
    for (const FileFilter& filter : filters) {
        QString patterns = FromGame(filter.patterns);
        patterns.replace(';', ' ');
        entries << FromGame(filter.label) + " (" + patterns + ")";
    }
    return entries.join(";;");
}

}  // namespace

void QtDesktop::Beep() { QApplication::beep(); }

void QtDesktop::OpenLink(const std::string& address)
{
    const QUrl url(FromGame(address));
    if (url.isValid())
        QDesktopServices::openUrl(url);
}

std::optional<std::string> QtDesktop::ChooseFileToOpen(const OpenFileRequest& request)
{
    const QString chosen =
        QFileDialog::getOpenFileName(nullptr, FromGame(request.title), QString(), QtFilter(request.filters));
    if (chosen.isEmpty())
        return std::nullopt;
    const QByteArray bytes = QFile::encodeName(chosen);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::optional<std::string> QtDesktop::InstanceLockFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime)
        return std::string(runtime);
    const QString location = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (location.isEmpty())
        return std::nullopt;
    const QByteArray bytes = QFile::encodeName(location);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace platform
