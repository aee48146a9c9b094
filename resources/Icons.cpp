#include "DialogTemplate.h"
#include "zelvano.h"

namespace {
// A red desk telephone with a dial, 32 x 32; "None" is the mask.
#include "zelvano.xpm"
} // namespace

namespace platform {

const char* const* findIcon(unsigned long id) {
    // The About box shows the program icon itself.
    if (id == MainIconId || id == AboutIconId)
        return zelvano_xpm;
    return nullptr;
}

} // namespace platform
