#include "IFrameWindow.h"

#include "ControlFactory.h"
#include "DialogTemplate.h"
#include "FrameWidget.h"
#include "ModalRuns.h"
#include "TestHooks.h"
#include "TimerRegistry.h"
#include "Toolkit.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

using namespace platform::detail;

struct IFrameWindow::Impl {
    FrameWidget* widget = nullptr;
    std::string title;
    QEventLoop* loop = nullptr; // while a modal run is on
    bool dismissed = false;
};

namespace {

// A template of the test's own, else the program's.
const DialogTemplate* findTemplate(unsigned long id) {
    if (auto own = testHooks().dialogTemplate)
        if (const DialogTemplate* dialog = own(id))
            return dialog;
    return platform::findDialogTemplate(id);
}

Qt::WindowFlags windowFlags(std::uint32_t frameFlags, bool dialog) {
    Qt::WindowFlags flags = dialog ? Qt::Dialog : Qt::Window;
    flags |= Qt::CustomizeWindowHint;
    if (frameFlags & FrameCreation::TitleBar)
        flags |= Qt::WindowTitleHint;
    if (frameFlags & FrameCreation::SysMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (frameFlags & FrameCreation::MinButton)
        flags |= Qt::WindowMinimizeButtonHint;
    if (frameFlags & FrameCreation::MaxButton)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

// The template's place from the desktop's lower-left corner, moved as little as needed to keep
// the whole frame on the screen.
QRect screenRect(const DialogTemplate& dialog) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const int width = static_cast<int>(std::lround(dialog.cx * dialogUnitX()));
    const int height = static_cast<int>(std::lround(dialog.cy * dialogUnitY()));
    const int fromLeft = static_cast<int>(std::lround(dialog.x * dialogUnitX()));
    const int fromBottom = static_cast<int>(std::lround(dialog.y * dialogUnitY()));
    int left = desktop.left() + fromLeft;
    int top = desktop.bottom() + 1 - fromBottom - height;
    left = std::max(desktop.left(), std::min(left, desktop.right() + 1 - width));
    top = std::max(desktop.top(), std::min(top, desktop.bottom() + 1 - height));
    return QRect(left, top, width, height);
}

} // namespace

IFrameWindow::IFrameWindow(const IResourceId& templateId, FrameSource source)
    : IFrameWindow(templateId, nullptr, nullptr, source) {}

IFrameWindow::IFrameWindow(const IResourceId& templateId, IWindow*, IWindow* owner,
                           FrameSource source)
    : impl_(std::make_unique<Impl>()), owner_(owner) {
    ensureToolkit();
    const DialogTemplate* dialog =
        source == noDialogResource ? nullptr : findTemplate(templateId.id());
    if (!dialog && source == dialogResource)
        throw std::runtime_error("no dialog template " + std::to_string(templateId.id()));

    const bool isDialog = owner != nullptr;
    const std::uint32_t frameFlags = dialog
                                         ? dialog->frameFlags
                                         : FrameCreation::TitleBar | FrameCreation::SysMenu |
                                               FrameCreation::MinButton | FrameCreation::MaxButton;
    auto* widget = new FrameWidget(this, isDialog, windowFlags(frameFlags, isDialog));
    impl_->widget = widget;
    setWidget(widget, dialog ? dialog->id : templateId.id());

    if (dialog) {
        impl_->title = std::string(dialog->title);
        widget->setWindowTitle(QString::fromStdString(impl_->title));
        const QRect rect = screenRect(*dialog);
        widget->setGeometry(rect);
        if (dialog->style & FrameStyle::DlgBorder)
            widget->setFixedSize(rect.size());
        for (const ControlTemplate& control : dialog->children)
            widget->controls.push_back({control.id, control.kind, control.style,
                                        createControl(widget, control, dialog->cy)});
    } else {
        widget->resize(320, 200);
    }

    if (isDialog && owner->widget()) {
        // A dialog stays with its owner and has no entry of its own in the window list. It has
        // no Qt parent, so nothing done to the owner's widgets reaches it.
        QWidget* ownerWindow = owner->widget()->window();
        // A widget gets its QWindow only when shown or given a native handle; both are needed
        // now, before the first show, or the transient parent would be set on nothing, to null.
        ownerWindow->winId();
        widget->winId();
        widget->windowHandle()->setTransientParent(ownerWindow->windowHandle());
    }
    if (dialog && (dialog->style & WindowStyle::Visible))
        widget->show();
}

IFrameWindow::~IFrameWindow() {
    if (impl_->loop)
        impl_->loop->exit(0);
    platform::detail::stopTimersOf(handle());
    FrameWidget* widget = impl_->widget;
    if (!widget)
        return;
    widget->wrapper = nullptr;
    widget->hide();
    if (widget->dispatchDepth > 0)
        widget->deleteLater(); // one of its controls is still inside its own signal
    else
        delete widget;
}

unsigned long IFrameWindow::showModally() {
    FrameWidget* widget = impl_->widget;
    if (!widget || impl_->loop)
        return result_;
    const Life life = this->life();
    QWidget* ownerWindow = owner_ && owner_->widget() ? owner_->widget()->window() : nullptr;

    QEventLoop loop;
    impl_->loop = &loop;
    impl_->dismissed = false;
    // Only dismiss or the application's end leave this loop.
    runModally(widget, ownerWindow, loop);

    if (!life.alive())
        return DID_CANCEL;
    impl_->loop = nullptr;
    if (!impl_->dismissed) {
        result_ = DID_CANCEL;
        widget->hide();
    }
    return result_;
}

IFrameWindow& IFrameWindow::dismiss(unsigned long result) {
    result_ = result;
    if (impl_->widget)
        impl_->widget->hide();
    if (impl_->loop) {
        impl_->dismissed = true;
        impl_->loop->exit(0);
    }
    return *this;
}

IFrameWindow& IFrameWindow::setFocus() {
    auto* frame = dynamic_cast<FrameWidget*>(widget());
    if (!frame)
        return *this;
    frame->restoreFocus();
    // A disabled focus window keeps the focus on the frame.
    QWidget* current = frame->focusWidget();
    const bool keep = current == frame ? frame->heldFocus != nullptr
                                       : current && frame->slotOf(current) && current->isEnabled();
    if (QWidget* target = keep ? current : frame->firstTabStop())
        target->setFocus(Qt::OtherFocusReason);
    if (frame->isVisible())
        frame->activateWindow();
    else
        frame->activateOnShow = true;
    return *this;
}

bool IFrameWindow::isModal() const {
    return impl_->loop != nullptr;
}

IFrameWindow& IFrameWindow::close() {
    if (FrameWidget* widget = impl_->widget)
        QMetaObject::invokeMethod(
            widget, [widget] { widget->send(WM_CLOSE, 0); }, Qt::QueuedConnection);
    return *this;
}

IFrameWindow& IFrameWindow::setIcon(const IResourceId& iconId) {
    if (!impl_->widget)
        return *this;
    if (const char* const* xpm = platform::findIcon(iconId.id()))
        impl_->widget->setWindowIcon(QIcon(QPixmap(xpm)));
    return *this;
}

IFrameWindow& IFrameWindow::addToWindowList() {
    // A top-level window without an owner is already in the desktop's window list; this
    // records that the program asked for it.
    if (impl_->widget)
        impl_->widget->inWindowList = true;
    return *this;
}

const char* IFrameWindow::title() const {
    return impl_->title.c_str();
}

void IFrameWindow::defaultProcedure(IEvent& event) {
    switch (event.eventId()) {
    case WM_COMMAND:
        if (owner_)
            dismiss(event.parameter1() & 0xFFFF);
        break;
    case WM_SYSCOMMAND:
        if ((event.parameter1() & 0xFFFF) == SC_CLOSE) {
            IEvent close(this, WM_CLOSE);
            dispatch(close);
        }
        break;
    case WM_CLOSE:
        if (owner_) {
            IEvent cancel(this, WM_COMMAND, DID_CANCEL, CMDSRC_OTHER);
            dispatch(cancel);
        } else {
            if (impl_->widget)
                impl_->widget->hide();
            quitApplication();
        }
        break;
    default:
        break;
    }
}
