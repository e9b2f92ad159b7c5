/*
 * Binds the static rows together with their separate name order, which lookups bisect.
 */
#include "core/tables/MimeSubtypeApplicationList.h"

#include "core/tables/NameTableRows.h"

TMimeSubtypeApplicationList::TMimeSubtypeApplicationList()
    : TMimeNameList(NameTableRows::MimeSubtypeApplication, NameTableRows::MimeSubtypeApplicationOrder) {}
