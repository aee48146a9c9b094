#pragma once

class IWindow;

// Event ids of the window layer, as delivered to handlers.
constexpr unsigned long WM_COMMAND = 0x0020;    // parameter1: low 16 bits the command id
constexpr unsigned long WM_SYSCOMMAND = 0x0021; // parameter1: low 16 bits the system command
constexpr unsigned long WM_TIMER = 0x0024;      // parameter1: the timer id
constexpr unsigned long WM_CLOSE = 0x0029;
constexpr unsigned long WM_CONTROL = 0x0030; // parameter1: low 16 the control id, high 16 the code

// System command of the window manager's Close, in WM_SYSCOMMAND.
constexpr unsigned long SC_CLOSE = 0x8004;

// Where a WM_COMMAND came from: parameter2's low 16 bits.
constexpr unsigned long CMDSRC_OTHER = 0;
constexpr unsigned long CMDSRC_PUSHBUTTON = 1;
constexpr unsigned long CMDSRC_ACCELERATOR = 3;

// Notification codes of buttons in WM_CONTROL.
constexpr unsigned long BN_CLICKED = 1;    // the select notification
constexpr unsigned long BN_DBLCLICKED = 2; // the enter notification

// Command id raised by Escape in a dialog run modally, and by the window manager's Close there.
constexpr unsigned long DID_OK = 1;
constexpr unsigned long DID_CANCEL = 2;

// An event: its id, two parameters and the window it was sent to.
class IEvent {
public:
    IEvent(IWindow* window, unsigned long eventId, unsigned long parameter1 = 0,
           unsigned long parameter2 = 0)
        : window_(window), id_(eventId), p1_(parameter1), p2_(parameter2) {}
    virtual ~IEvent() = default;

    unsigned long eventId() const { return id_; }
    unsigned long parameter1() const { return p1_; }
    unsigned long parameter2() const { return p2_; }
    IWindow* window() const { return window_; }

private:
    IWindow* window_;
    unsigned long id_;
    unsigned long p1_;
    unsigned long p2_;
};

class ICommandEvent : public IEvent {
public:
    explicit ICommandEvent(const IEvent& event) : IEvent(event) {}
    unsigned long commandId() const { return parameter1() & 0xFFFF; }
};

class IControlEvent : public IEvent {
public:
    explicit IControlEvent(const IEvent& event) : IEvent(event) {}
    unsigned long controlId() const { return parameter1() & 0xFFFF; }
    unsigned long notifyCode() const { return (parameter1() >> 16) & 0xFFFF; }
};
