/*
 * Gives the Qt backend's desktop services: the beep, links opened through QDesktopServices, an
 * open-file dialog and a folder for an instance lock. The dialog starts in the folder of the last
 * chosen file, or else in the pictures folder or home. Game strings go into Qt as Latin-1, and
 * paths come back in the host's file-name encoding through QFile::encodeName.
 */
#include "platform/qt/QtDesktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <cstdlib>

#include "platform/qt/QtConversions.h"
#include "platform/qt/QtFormWindow.h"

namespace platform {

namespace {

using qtconvert::FromGame;

// Qt's filter syntax: "Label (*.jpg *.jpeg);;Label (*.bmp)". The dialog is
// told to hide that last part, so each label reads as it is given.
QString QtFilter(const std::vector<FileFilter>& filters)
{
    QStringList entries;
    for (const FileFilter& filter : filters) {
        QString patterns = FromGame(filter.patterns);
        // Semicolons between patterns become spaces, because ";;" separates filters. For example,
        // label "Pictures" with "*.jpg;*.jpeg" becomes "Pictures (*.jpg *.jpeg)".
        patterns.replace(';', ' ');
        entries << FromGame(filter.label) + " (" + patterns + ")";
    }
    return entries.join(";;");
}

std::string ToHostPath(const QString& path)
{
    const QByteArray bytes = QFile::encodeName(path);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The user's pictures folder, or home when there is none.
QString FirstFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir())
        return pictures;
    return QDir::homePath();
}

}  // namespace

void QtDesktop::Beep() { QApplication::beep(); }

bool QtDesktop::OpenLink(const std::string& address)
{
    const QUrl url(FromGame(address));
    // An address Qt finds invalid is refused before the desktop is asked, and false is answered.
    return url.isValid() && QDesktopServices::openUrl(url);
}

std::optional<std::string> QtDesktop::ChooseFileToOpen(const OpenFileRequest& request)
{
    QWidget* owner = request.owner ? FormWindowOf(*request.owner) : nullptr;
    const QString folder = m_lastFolder.empty() ? FirstFolder() : QFile::decodeName(m_lastFolder.c_str());
    QFileDialog dialog(owner, FromGame(request.title), folder, QtFilter(request.filters));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // Cancel, or an accept with no file, answers none and leaves the remembered folder as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = dialog.selectedFiles().constFirst();
    m_lastFolder = ToHostPath(QFileInfo(chosen).absolutePath());
    return ToHostPath(chosen);
}

std::optional<std::string> QtDesktop::InstanceLockFolder()
{
    // A set, non-empty variable wins. An empty one falls through to Qt's runtime location, and
    // none is answered when Qt has none either.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime)
        return std::string(runtime);
    const QString location = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (location.isEmpty())
        return std::nullopt;
    return ToHostPath(location);
}

}  // namespace platform
