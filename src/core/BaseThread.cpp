/*
 * Calls ReleaseUIReferences before passing both stop notifications on to the platform's thread
 * class.
 */
#include "core/BaseThread.h"

void TBaseThread::DoTerminate() {
    ReleaseUIReferences();
    plat::TThread::DoTerminate();
}

void TBaseThread::TerminatedSet() {
    ReleaseUIReferences();
    plat::TThread::TerminatedSet();
}

void TBaseThread::ReleaseUIReferences() {}
