#pragma once

// The modal runs and the input gates that hold their owners: which windows take no input, the
// runs in progress, and bringing the innermost one forward.

#include <QPointer>
#include <QWidget>

#include <cstdint>

class QEventLoop;
class QObject;

namespace platform::detail {

// Windows whose input is held back: disabled by the program or owners of a modal run.
void blockInput(QWidget* window);
void unblockInput(QWidget* window);
void setDisabledByProgram(QWidget* window, bool disabled);
bool inputBlocked(const QWidget* window);
// The application-wide filter that holds back their input and passes their activation on.
QObject* newInputGate();

// An owner that keeps a focus window of its own through a run is given the chance to put it back.
class FocusKeeper {
public:
    virtual void restoreFocus() = 0;

protected:
    ~FocusKeeper() = default;
};

// One modal run: a dialog's or a message box's window.
struct ModalRun {
    QPointer<QWidget> window;
    std::uint64_t serial = 0;     // set when the run begins
    QPointer<QWidget> ownerFocus; // the owner's focus widget when the run began
};
// Shows window, brings it forward and runs loop as a modal run that holds owner's input; the
// thread's other events go on being dispatched. The owner keeps its focus window through the
// run (a click on it, held back, still moves the toolkit's focus) and gets it back at the end,
// when the input goes back to it.
void runModally(QWidget* window, QWidget* owner, QEventLoop& loop);
// The run with this serial if it is still in progress, else null.
const ModalRun* modalRunInProgress(std::uint64_t serial);

// Raises and activates a window (the offscreen platform cannot raise, and says so each time).
void bringForward(QWidget* window);

} // namespace platform::detail
