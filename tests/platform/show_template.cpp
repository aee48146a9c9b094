// Shows one dialog template as a main window and runs until it is closed; for screenshots and
// for starting the window layer where there is no display.
//   show_template [TEMPLATE_ID] [--red FIELD_ID TEXT]...
#include "Controls.h"
#include "IApplication.h"
#include "IFrameWindow.h"
#include "zelvano.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    const unsigned long id = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : MainDialogId;
    IFrameWindow frame(id);
    std::vector<std::unique_ptr<IStaticText>> fields;
    for (int i = 2; i + 2 < argc + 0 && std::string(argv[i]) == "--red"; i += 3) {
        auto field = std::make_unique<IStaticText>(std::strtoul(argv[i + 1], nullptr, 10), &frame);
        field->setForegroundColor(IColor(IColor::red));
        field->setText(argv[i + 2]);
        fields.push_back(std::move(field));
    }
    frame.setIcon(MainIconId);
    frame.addToWindowList();
    frame.setFocus();
    frame.show();
    IApplication::current().run();
    return 0;
}
