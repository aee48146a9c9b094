#pragma once

class IWindow;

// A modal message box owned by a window, titled with the owner's title.
class IMessageBox {
public:
    using Style = unsigned long;
    static constexpr Style okButton = 0x0000;
    static constexpr Style informationIcon = 0x0030;

    enum Response { ok = 1 };

    explicit IMessageBox(IWindow* owner);
    // Shows text and returns when the user has closed the box; the owner is disabled meanwhile
    // and the thread's other events go on being dispatched.
    Response show(const char* text, Style style);

private:
    IWindow* owner_;
};
