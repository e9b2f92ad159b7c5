/*
 * Binds the video rows and the order table that lookups go through.
 */
#include "core/tables/MimeSubtypeVideoList.h"

#include "core/tables/NameTableRows.h"

TMimeSubtypeVideoList::TMimeSubtypeVideoList()
    : TMimeNameList(NameTableRows::MimeSubtypeVideo, NameTableRows::MimeSubtypeVideoOrder) {}
