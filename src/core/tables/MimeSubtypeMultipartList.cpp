/*
 * Binds the multipart rows, sorted by name and therefore searched as they stand.
 */
#include "core/tables/MimeSubtypeMultipartList.h"

#include "core/tables/NameTableRows.h"

TMimeSubtypeMultipartList::TMimeSubtypeMultipartList() : TMimeNameList(NameTableRows::MimeSubtypeMultipart) {}
