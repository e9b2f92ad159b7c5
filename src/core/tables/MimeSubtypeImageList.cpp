/*
 * Binds static rows already in name order, so lookups bisect them directly.
 */
#include "core/tables/MimeSubtypeImageList.h"

#include "core/tables/NameTableRows.h"

TMimeSubtypeImageList::TMimeSubtypeImageList() : TMimeNameList(NameTableRows::MimeSubtypeImage) {}
