/*
 * Accepts a new size only when both sides are positive.
 */
#include "app/MainWindowHub.h"

bool TMainWindowHub::MainFormCanResize(int aNewWidth, int aNewHeight) const {
    return aNewWidth > 0 && aNewHeight > 0;
}
