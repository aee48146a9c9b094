#include "Toolkit.h"

#include "ModalRuns.h"

#include <QApplication>
#include <QProxyStyle>

#include <cerrno>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace platform::detail {

namespace {

// Mnemonic letters are always underlined, not only while Alt is held.
class MnemonicStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_UnderlineShortcut)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

QtMessageHandler previousHandler = nullptr;
struct HeldMessage {
    QtMsgType type;
    const char* category;
    QString text;
};
std::vector<HeldMessage> heldMessages;

// While the toolkit starts, Qt's messages are held back: a machine without a display gets one
// clear line instead of Qt's several and its abort.
void startupHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        heldMessages.push_back({type, context.category, message});
        return;
    }
    QString reason;
    for (const HeldMessage& held : heldMessages)
        if (held.text.contains(QLatin1String("display"), Qt::CaseInsensitive)) {
            reason = held.text;
            break;
        }
    if (reason.isEmpty())
        reason = message.section(QLatin1Char('\n'), 0, 0);
    std::fprintf(stderr, "%s: cannot open a display: %s\n", program_invocation_short_name,
                 reason.simplified().toLocal8Bit().constData());
    std::fflush(stderr);
    _exit(1);
}

// The offscreen platform, on which the tests run, reports each request it cannot carry out
// (raise, size hints); those lines say nothing about the program.
void offscreenHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (previousHandler) // Qt hands out its default handler rather than null
        previousHandler(type, context, message);
}

bool loopRunning = false;

} // namespace

void ensureToolkit() {
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "zelvano";
    static char* argv[] = {name, nullptr};
    previousHandler = qInstallMessageHandler(startupHandler);
    new QApplication(argc, argv); // lives as long as the process
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& held : heldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, held.category);
        qt_message_output(held.type, context, held.text);
    }
    heldMessages.clear();
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        qInstallMessageHandler(offscreenHandler);

    QApplication::setQuitOnLastWindowClosed(false); // the main window's Close ends the loop
    QApplication::setStyle(new MnemonicStyle);
    qApp->installEventFilter(newInputGate());
}

void runApplicationLoop() {
    ensureToolkit();
    loopRunning = true;
    QApplication::exec();
    loopRunning = false;
}

void quitApplication() {
    // Outside the application's loop (a test) there is nothing to end.
    if (!loopRunning)
        return;
    QCoreApplication::exit(0); // ends the modal loops inside it as well
}

} // namespace platform::detail
