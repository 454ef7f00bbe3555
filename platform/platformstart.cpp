#include "platform/platformstart.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QRegularExpression>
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
// wayland and xcb, in lower case as Qt reads them. Empty when it is not set and Qt picks its
// default.
QStringList chosenPlatforms()
{
    QStringList platforms;
    const QStringList entries =
        qEnvironmentVariable("QT_QPA_PLATFORM").split(u';', Qt::SkipEmptyParts);
    for (const QString& entry : entries)
        platforms.append(entry.section(u':', 0, 0).trimmed().toLower());
    return platforms;
}

// Names the displays that the platforms in question read, as WAYLAND_DISPLAY and DISPLAY
// give them, or says that none is set. Qt's default platform is xcb or wayland, depending on
// its version and on XDG_SESSION_TYPE, so both count when QT_QPA_PLATFORM names neither.
QString noDisplayLine()
{
    const QStringList platforms = chosenPlatforms();
    bool wayland = std::any_of(platforms.begin(), platforms.end(), [](const QString& platform) {
        return platform.startsWith(u"wayland");
    });
    bool xcb = platforms.contains(u"xcb"_s);
    if (!wayland && !xcb)
        wayland = xcb = true;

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

void passOn(const HeldMessage& message)
{
    const QMessageLogContext context(orNull(message.file), message.line, orNull(message.function),
                                     orNull(message.category));
    previousHandler(message.type, context, message.text);
}

void passOn(const QList<HeldMessage>& messages)
{
    for (const HeldMessage& message : messages)
        passOn(message);
}

// What Qt's messages say of the platforms it tried, in its order. Qt names each failed
// platform after the platform's own messages, for example
//     qt.qpa.xcb: could not connect to display :97
//     qt.qpa.plugin: Could not load the Qt platform plugin "xcb" in "" even though it was found.
// so a display that did not answer belongs to the next platform named.
struct TriedPlatforms
{
    QStringList all;
    QStringList missing;     // no plugin of that name
    QStringList unreachable; // its display did not answer
    QStringList broken;      // failed for another reason: a library that would not load, ...
};

// xcb writes "could not connect to display :97" under its category; Wayland writes "Failed to
// create wl_display (No such file or directory)", with no category in Qt 6.4.
bool saysDisplayDidNotAnswer(const HeldMessage& message)
{
    return (message.category == "qt.qpa.xcb" &&
            message.text.startsWith(u"could not connect to display")) ||
           message.text.startsWith(u"Failed to create wl_display");
}

TriedPlatforms readTriedPlatforms(const QList<HeldMessage>& messages)
{
    static const QRegularExpression named(
        uR"re(^Could not (find|load) the Qt platform plugin "([^"]*)")re"_s);
    TriedPlatforms tried;
    bool displayDidNotAnswer = false;
    for (const HeldMessage& message : messages) {
        if (saysDisplayDidNotAnswer(message)) {
            displayDidNotAnswer = true;
            continue;
        }
        if (message.category != "qt.qpa.plugin")
            continue;
        const QRegularExpressionMatch match = named.match(message.text);
        if (!match.hasMatch())
            continue;
        const QString platform = match.captured(2);
        tried.all.append(platform);
        if (match.captured(1) == u"find")
            tried.missing.append(platform);
        else if (displayDidNotAnswer)
            tried.unreachable.append(platform);
        else
            tried.broken.append(platform);
        displayDidNotAnswer = false;
    }
    return tried;
}

// The line for a start that failed for Qt's own reasons, which its messages give.
QString brokenPlatformLine(const QStringList& platforms)
{
    QStringList quoted;
    for (const QString& platform : platforms)
        quoted.append(u'"' + platform + u'"');
    if (quoted.isEmpty())
        return u"cannot start Qt's platform"_s;
    if (quoted.size() == 1)
        return u"cannot start Qt's platform "_s + quoted.first();
    return u"cannot start any of Qt's platforms "_s + quoted.join(u", "_s);
}

[[noreturn]] void endWithLine(const QString& line)
{
    const QByteArray bytes = programName + ": " + line.toLocal8Bit() + '\n';
    std::fputs(bytes.constData(), stderr);
    // Qt aborts once the message handler returns, so it must not return; and no static
    // destructor may run over the half-built QApplication.
    std::_Exit(EXIT_FAILURE);
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    const HeldMessage message{type, context.file, context.line, context.function, context.category,
                              text};
    if (type != QtFatalMsg) {
        const QMutexLocker locker(&heldMutex);
        heldMessages.append(message);
        return;
    }
    const QList<HeldMessage> messages = takeHeldMessages();
    // Another fatal error than the platform's ends as Qt ends it.
    if (!text.contains(u"no Qt platform plugin could be initialized")) {
        passOn(messages);
        passOn(message);
        return;
    }

    const TriedPlatforms tried = readTriedPlatforms(messages);
    // No display answered, or QT_QPA_PLATFORM names only platforms that Qt does not have: one
    // line says it all. Debug messages come only when the user has turned Qt's diagnostics on,
    // with QT_DEBUG_PLUGINS or QT_LOGGING_RULES, to see why the start fails: then they all stay.
    const bool noDisplay = tried.broken.isEmpty() && !tried.unreachable.isEmpty();
    const QStringList named = chosenPlatforms();
    const bool notInstalled =
        tried.broken.isEmpty() && tried.unreachable.isEmpty() && !tried.missing.isEmpty() &&
        std::all_of(tried.missing.begin(), tried.missing.end(),
                    [&](const QString& name) { return named.contains(name); });
    if (noDisplay || notInstalled) {
        if (std::any_of(messages.begin(), messages.end(),
                        [](const HeldMessage& held) { return held.type == QtDebugMsg; }))
            passOn(messages);
        endWithLine(noDisplay ? noDisplayLine()
                              : u"cannot start Qt's platform \"%1\" named in QT_QPA_PLATFORM"_s.arg(
                                    tried.missing.join(u';')));
    }

    // Anything else, such as a library of the platform that is missing or broken: Qt's messages
    // say what is wrong, all but its advice to reinstall the program, which would not help.
    passOn(messages);
    HeldMessage reason = message;
    reason.text.remove(u" Reinstalling the application may fix this problem."_s);
    passOn(reason);
    endWithLine(brokenPlatformLine(tried.all));
}

// Whether Qt's setting `variable` makes a warning or critical message end the program, read as
// Qt 6.4 and 6.8 read it: empty, 0 or a negative number makes none fatal, a number N the Nth,
// anything else the first.
bool makesMessagesFatal(const char* variable)
{
    const QByteArray value = qgetenv(variable);
    if (value.isEmpty())
        return false;
    bool isNumber = false;
    const int count = value.toInt(&isNumber, 0);
    return !isNumber || count > 0;
}

} // namespace

void watchPlatformStart(const char* programPath)
{
    // Where the user has made warnings fatal to debug them, a held warning would end the
    // program before anything is printed: Qt's own messages and abort serve better there.
    if (makesMessagesFatal("QT_FATAL_WARNINGS") || makesMessagesFatal("QT_FATAL_CRITICALS"))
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
