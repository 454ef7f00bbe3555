#include "platform/platformstart.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

struct HeldMessage
{
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

// The handler runs on whichever thread writes a message.
QMutex heldMutex;
QList<HeldMessage> heldMessages;
QtMessageHandler previousHandler = nullptr;
QByteArray programName;

// The platforms that QT_QPA_PLATFORM names, without their options: "wayland;xcb:x=1" gives
// wayland and xcb. Empty when it is not set and Qt picks its default.
QStringList chosenPlatforms()
{
    QStringList platforms;
    const QStringList entries =
        qEnvironmentVariable("QT_QPA_PLATFORM").split(u';', Qt::SkipEmptyParts);
    for (const QString& entry : entries)
        platforms.append(entry.section(u':', 0, 0).trimmed());
    return platforms;
}

// Names the displays that the platforms in question read, as WAYLAND_DISPLAY and DISPLAY
// give them, or says that none is set. Qt's default platform is xcb or wayland, depending on
// its version and on XDG_SESSION_TYPE, so both count when QT_QPA_PLATFORM is not set.
QString failureLine()
{
    const QStringList platforms = chosenPlatforms();
    const bool anyPlatform = platforms.isEmpty();
    const bool wayland =
        anyPlatform || std::any_of(platforms.begin(), platforms.end(), [](const QString& platform) {
            return platform.startsWith(u"wayland");
        });
    const bool xcb = anyPlatform || platforms.contains(u"xcb"_s);
    if (!wayland && !xcb)
        return u"cannot start Qt's platform \"%1\" named in QT_QPA_PLATFORM"_s.arg(
            platforms.join(u';'));

    QStringList variables;
    if (wayland)
        variables.append(u"WAYLAND_DISPLAY"_s);
    if (xcb)
        variables.append(u"DISPLAY"_s);
    QStringList displays;
    for (const QString& variable : std::as_const(variables)) {
        const QString display = qEnvironmentVariable(qPrintable(variable));
        if (!display.isEmpty())
            displays.append(u'"' + display + u'"');
    }
    if (!displays.isEmpty())
        return u"cannot open display "_s + displays.join(u" or "_s);
    if (variables.size() == 1)
        return u"no display: %1 is not set"_s.arg(variables.first());
    return u"no display: neither DISPLAY nor WAYLAND_DISPLAY is set"_s;
}

const char* orNull(const QByteArray& text)
{
    return text.isNull() ? nullptr : text.constData();
}

QList<HeldMessage> takeHeldMessages()
{
    const QMutexLocker locker(&heldMutex);
    return std::exchange(heldMessages, {});
}

void passOn(const QList<HeldMessage>& messages)
{
    for (const HeldMessage& message : messages) {
        const QMessageLogContext context(orNull(message.file), message.line,
                                         orNull(message.function), orNull(message.category));
        previousHandler(message.type, context, message.text);
    }
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        const QMutexLocker locker(&heldMutex);
        heldMessages.append(
            {type, context.file, context.line, context.function, context.category, text});
        return;
    }
    // Debug messages come only when the user has turned Qt's diagnostics on, with
    // QT_DEBUG_PLUGINS or QT_LOGGING_RULES, to see why the start fails: then they all stay.
    const QList<HeldMessage> messages = takeHeldMessages();
    if (std::any_of(messages.begin(), messages.end(),
                    [](const HeldMessage& message) { return message.type == QtDebugMsg; }))
        passOn(messages);
    const QByteArray line = programName + ": " + failureLine().toLocal8Bit() + '\n';
    std::fputs(line.constData(), stderr);
    // Qt aborts once this handler returns, so it must not return; and no static destructor
    // may run over the half-built QApplication.
    std::_Exit(EXIT_FAILURE);
}

} // namespace

void watchPlatformStart(const char* programPath)
{
    // Where the user has made warnings fatal to debug them, a held warning would end the
    // program before anything is printed: Qt's own messages and abort serve better there.
    if (qEnvironmentVariableIsSet("QT_FATAL_WARNINGS") ||
        qEnvironmentVariableIsSet("QT_FATAL_CRITICALS"))
        return;
    programName = QByteArray(programPath);
    programName.remove(0, programName.lastIndexOf('/') + 1);
    // Qt returns its own handler when no other was installed.
    previousHandler = qInstallMessageHandler(holdMessage);
    Q_ASSERT(previousHandler);
}

void endPlatformStartWatch()
{
    if (!previousHandler)
        return; // the watch was never on
    qInstallMessageHandler(previousHandler);
    passOn(takeHeldMessages());
}

} // namespace platform
