#include "IMessageBox.h"

#include "IFrameWindow.h"
#include "ModalRuns.h"
#include "QtConvert.h"
#include "TestHooks.h"
#include "Toolkit.h"

#include <QEventLoop>
#include <QMessageBox>
#include <QWindow>

IMessageBox::IMessageBox(IWindow* owner) : owner_(owner) {}

IMessageBox::Response IMessageBox::show(const char* text, Style style) {
    platform::detail::ensureToolkit();
    QWidget* ownerWindow = owner_ && owner_->widget() ? owner_->widget()->window() : nullptr;
    // Without a title of its own the box carries its owner's.
    const auto* ownerFrame = dynamic_cast<const IFrameWindow*>(owner_);
    const QString title = ownerFrame    ? platform::detail::toQString(ownerFrame->title())
                          : ownerWindow ? ownerWindow->windowTitle()
                                        : QString();
    const QString message = platform::detail::toQString(text);
    if (auto record = platform::detail::testHooks().record)
        record("box " + title.toStdString() + ": " + message.toStdString());

    // The information icon is the only one a caller can ask for.
    const QMessageBox::Icon icon =
        (style & 0x00F0) == informationIcon ? QMessageBox::Information : QMessageBox::NoIcon;
    QMessageBox box(icon, title, message, QMessageBox::Ok);
    box.setWindowModality(Qt::NonModal); // held modal by the layer, as its dialogs are
    if (ownerWindow) {
        // Neither has a QWindow until it is shown or given a native handle.
        ownerWindow->winId();
        box.winId();
        box.windowHandle()->setTransientParent(ownerWindow->windowHandle());
        box.adjustSize();
        box.move(ownerWindow->geometry().center() - box.rect().center());
    }

    QEventLoop loop;
    QObject::connect(&box, &QDialog::finished, &loop, [&loop] { loop.exit(0); });
    platform::detail::runModally(&box, ownerWindow, loop);
    box.hide();
    return ok;
}
