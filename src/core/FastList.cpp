/*
 * Computes growth steps: from empty, a list's capacity goes 4, 8, 12, 28, 44, 60, 76, 95.
 */
#include "core/FastList.h"

int32_t FastListGrownCapacity(int32_t aCapacity) {
    if (aCapacity > 64)
        return aCapacity + aCapacity / 4;
    if (aCapacity > 8)
        return aCapacity + 16;
    return aCapacity + 4;
}
