/*
 * Function-local statics give one application and one current-thread object, each created on its
 * first call.
 */
#include "IApplication.h"

#include "Toolkit.h"

IApplication& IApplication::current() {
    static IApplication application;
    return application;
}

void IApplication::run() {
    platform::detail::runApplicationLoop();
}

ICurrentThread& IThread::current() {
    static ICurrentThread thread;
    return thread;
}
