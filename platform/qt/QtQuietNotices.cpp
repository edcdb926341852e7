/*
 * Drops the Qt log messages that begin with one of a fixed set of texts and passes every other
 * message on to the handler that was installed before.
 */
#include "platform/qt/QtQuietNotices.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <string_view>

namespace platform {

namespace {

// The beginnings of the notices, as Qt 6 words them.
constexpr std::array<std::string_view, 2> kQuietNotices{
    "QStandardPaths: XDG_RUNTIME_DIR not set",
    "PulseAudioService: pa_context_connect() failed",
};

QtMessageHandler g_previousHandler = nullptr;

void DropQuietNotices(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The message is converted to UTF-8 and compared by its beginning only.
    if (IsQuietQtNotice(message.toUtf8().constData()))
        return;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

}  // namespace

bool IsQuietQtNotice(const char* message)
{
    const std::string_view text(message);
    for (std::string_view notice : kQuietNotices)
        if (text.starts_with(notice))
            return true;
    return false;
}

void InstallQuietQtNotices()
{
    // The previous handler is kept so that messages which are not dropped still reach it.
    if (!g_previousHandler)
        g_previousHandler = qInstallMessageHandler(DropQuietNotices);
}

}  // namespace platform
