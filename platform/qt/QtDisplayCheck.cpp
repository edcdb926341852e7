/*
 * Installs a Qt message handler for as long as the application object is being made. A fatal
 * message ends the program at once with a one-line reason and exit status 2. Messages in qt.qpa
 * categories are held back, and the rest go on to the previous handler or to stderr. Passed, which
 * the destructor also calls, puts back the previous handler and replays the held messages once.
 */
#include "platform/qt/QtDisplayCheck.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform {

namespace {

struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

// Process-wide state shared with the handler, which Qt calls as a plain function.
QtMessageHandler g_previous = nullptr;
std::string g_program;
std::vector<HeldMessage> g_held;

void Pass(QtMsgType type, const char* category, const QString& text)
{
    QMessageLogContext context(nullptr, 0, nullptr, category);
    if (g_previous)
        g_previous(type, context, text);
    else
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

void WatchForNoDisplay(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        const std::string line = g_program + ": there is no display to show the game on (" + WhyNoDisplay() + ")\n";
        // The flush is needed because _Exit runs no exit handlers and flushes no streams. The
        // handler never returns to Qt, so Qt's own abort is not reached.
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
        std::_Exit(QtDisplayCheck::kNoDisplayExit);
    }
    const char* category = context.category ? context.category : "";
    // Only the first six characters are compared, so "qt.qpa.xcb" is held while "qt.core" passes
    // at once.
    if (std::strncmp(category, "qt.qpa", 6) == 0) {
        g_held.push_back({type, category, text});
        return;
    }
    Pass(type, category, text);
}

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::string WhyNoDisplay()
{
    if (const std::string platform = Variable("QT_QPA_PLATFORM"); !platform.empty())
        return "the display platform QT_QPA_PLATFORM=" + platform + " cannot start";
    const std::string x11 = Variable("DISPLAY");
    const std::string wayland = Variable("WAYLAND_DISPLAY");
    if (x11.empty() && wayland.empty())
        return "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return "the display " + (x11.empty() ? wayland : x11) + " does not answer";
}

QtDisplayCheck::QtDisplayCheck(std::string program)
{
    g_program = std::move(program);
    g_held.clear();
    g_previous = qInstallMessageHandler(WatchForNoDisplay);
}

void QtDisplayCheck::Passed()
{
    if (m_passed)
        return;
    m_passed = true;
    qInstallMessageHandler(g_previous);
    for (const HeldMessage& message : g_held)
        Pass(message.type, message.category.c_str(), message.text);
    g_held.clear();
}

QtDisplayCheck::~QtDisplayCheck() { Passed(); }

}  // namespace platform
