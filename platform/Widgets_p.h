#pragma once

// Inside the window layer only: the Qt widgets behind frames and controls, and the state the
// layer shares between its sources. Nothing outside platform/ includes this header.

#include "DialogTemplate.h"
#include "IFrameWindow.h"
#include "IWindow.h"

#include <QAbstractListModel>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QMessageBox;

namespace platform::detail {

// What the template said about a control; the frame keeps one per child, in template order.
struct ControlSlot {
    unsigned long id;
    ControlClass kind;
    std::uint32_t style;
    QWidget* widget;
};

class FrameWidget : public QWidget {
public:
    FrameWidget(IFrameWindow* frame, Qt::WindowFlags flags);

    IFrameWindow* frame; // null once the wrapper is gone
    std::vector<ControlSlot> controls;
    int dispatchDepth = 0;
    bool inWindowList = false;
    bool activateOnShow = false;

    // The frame's focus window while it cannot take the toolkit's focus: a control disabled
    // while it had the focus. The frame itself holds the focus meanwhile, so no neighbour gets
    // the keys, and the control gets it back once it is enabled again.
    QPointer<QWidget> heldFocus;

    const ControlSlot* find(unsigned long id) const;
    const ControlSlot* slotOf(const QWidget* widget) const;
    // The first enabled tab stop in template order, or null.
    QWidget* firstTabStop() const;
    // Before control is disabled: if it has the frame's focus, the frame keeps it for it.
    void holdFocus(QWidget* control);
    // Gives the held focus back to its control once that can take it, unless the focus has
    // moved on meanwhile.
    void restoreFocus();
    // Sends an event to the frame's wrapper, if it still has one.
    void send(unsigned long eventId, unsigned long parameter1, unsigned long parameter2 = 0);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

FrameWidget* frameOf(const QWidget* widget);

// "~" marks the mnemonic letter; Qt's marker is "&", so a literal "&" is doubled.
QString mnemonicText(std::string_view text);
// What a mnemonic text shows: the markers removed, "&&" back to "&".
std::string shownText(const QString& text);

// Buttons share the highlight, the immediate mnemonic press and the double-click rule.
struct ButtonState {
    virtual ~ButtonState() = default;
    bool highlighted = false;
    bool autoState = true; // a click changes the state itself (auto radio, auto check box)
};

template <class Base> class Button : public Base, public ButtonState {
public:
    Button(FrameWidget* frame, unsigned long id, bool autoState);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void nextCheckState() override;
    bool hitButton(const QPoint& pos) const override;

private:
    void notifyClick();
    FrameWidget* frame_;
    unsigned long id_;
    bool swallowRelease_ = false;
};

using PushButton = Button<QPushButton>;
using RadioButton = Button<QRadioButton>;
using CheckBox = Button<QCheckBox>;
extern template class Button<QPushButton>;
extern template class Button<QRadioButton>;
extern template class Button<QCheckBox>;

// Builds one control of a template inside its frame.
QWidget* createControl(FrameWidget* frame, const ControlTemplate& control, short frameCy);
// A template's rectangle in pixels within the frame's inner area.
QRect pixelRect(short x, short y, short cx, short cy, short frameCy);

// A list box's lines, copied into large blocks that never move, so adding costs a copy and a
// push and nothing that grows with the list. Lines reach the view in one batch per turn of the
// event loop, not one by one.
//
// A line of a megabyte or more must not cost seconds to measure or draw, nor the window thread
// its timers: a line longer than Sample bytes is not laid out whole. Its width is estimated from
// its first bytes, and the view's delegate draws only the part of it that is in view.
class LineModel : public QAbstractListModel {
public:
    static constexpr std::size_t Sample = 4096;
    // What a scroll bar is given at most; a wider line is scrolled through in larger steps.
    static constexpr int MaxRowWidth = 1 << 30;

    explicit LineModel(QWidget* view) : QAbstractListModel(view), view_(view) {}

    void append(std::string_view line);
    void insert(std::size_t index, std::string_view line);
    std::size_t size() const { return lines_.size(); }
    std::string_view line(std::size_t index) const;
    // Shows the lines added since the last flush.
    void flush();

    bool hasLongLines() const { return longLines_; }
    // Estimated pixels per byte of a line longer than Sample, from its first bytes.
    double pixelsPerByte(std::size_t index) const;
    // The widest line and the margins, in pixels; may exceed MaxRowWidth.
    double contentWidth() const;
    // The width every row gets: contentWidth, clamped to MaxRowWidth.
    int rowWidth() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    struct Line {
        const char* text;
        std::size_t length;
    };
    Line store(std::string_view line);
    double pixelsPerByte(const Line& line) const;
    // Widens the scroll range for the line; true when it grew.
    bool measure(const Line& line, const QFontMetrics& metrics);
    void scheduleFlush();

    QWidget* view_;
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t blockUsed_ = 0, blockSize_ = 0;
    std::deque<Line> lines_;
    std::size_t shown_ = 0;
    std::size_t longestMeasured_ = 0;
    double widest_ = 0;
    bool longLines_ = false;
    bool flushPending_ = false;
    // By the line's text, which never moves; only long lines are here.
    mutable std::unordered_map<const char*, double> pixelsPerByte_;
};

class ListBox : public QListView {
public:
    ListBox(QWidget* parent, bool horizontalScroll);
    LineModel* lines;

protected:
    void scrollContentsBy(int dx, int dy) override;
};

// A numeric field with arrows. Unlike QSpinBox it keeps whatever number the program writes.
class SpinField : public QAbstractSpinBox {
public:
    explicit SpinField(QWidget* parent);

    long low = 0, high = 0;
    unsigned long limit = 0; // 0: no limit on typing

    QString text() const;
    void setText(const QString& text);
    long number() const;

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;

protected:
    StepEnabled stepEnabled() const override;

private:
    bool programWriting = false;
    qsizetype heldLength = 0;
};

// Windows whose input is held back: disabled by the program or owners of a modal run.
void blockInput(QWidget* window);
void unblockInput(QWidget* window);
void setDisabledByProgram(QWidget* window, bool disabled);
bool inputBlocked(const QWidget* window);

// The modal runs in progress, innermost last.
struct ModalRun {
    IFrameWindow* frame = nullptr; // a dialog's run
    QMessageBox* box = nullptr;    // a message box's run
    std::shared_ptr<bool> active = std::make_shared<bool>(true);
    QPointer<QWidget> ownerFocus; // the owner's focus widget when the run began
};
// The owner keeps its focus window through the run (a click on it, held back, still moves
// the toolkit's focus) and gets it back at the end, when the input goes back to it.
void beginModalRun(ModalRun& run, QWidget* owner);
void endModalRun(ModalRun& run, QWidget* owner);
// Hands the run to the next queued whenModal handler, once the run's loop has started.
void offerModalHandler(const ModalRun& run);

// Raises and activates a window (the offscreen platform cannot raise, and says so each time).
void bringForward(QWidget* window);

// Ends the application's loop, and the modal loops inside it.
void quitApplication();

// One dialog unit in pixels: a quarter of the font's average width, an eighth of its height.
double dialogUnitX();
double dialogUnitY();
void stopTimersOf(IWindowHandle window);
// The colour a widget draws its text in.
IColor foregroundOf(const QWidget* widget);

// A template of the tests' own, else the program's.
const DialogTemplate* dialogTemplate(unsigned long id);

// The journal of Testing.h.
bool journalActive();
void journal(std::string entry);

// Filled in by the test library when a test first asks for them; the program leaves them empty,
// so it carries no test code.
struct TestHooks {
    const DialogTemplate* (*dialogTemplate)(unsigned long id) = nullptr;
    void (*modalRunStarted)(const ModalRun& run) = nullptr;
};
TestHooks& testHooks();

} // namespace platform::detail
