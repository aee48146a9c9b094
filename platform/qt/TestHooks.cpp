/*
 * Keeps one hook table for the whole process, built on first use.
 */
#include "TestHooks.h"

namespace platform::detail {

TestHooks& testHooks() {
    static TestHooks hooks;
    return hooks;
}

} // namespace platform::detail
