/*
 * Binds the text rows, which need no order table for lookups.
 */
#include "core/tables/MimeSubtypeTextList.h"

#include "core/tables/NameTableRows.h"

TMimeSubtypeTextList::TMimeSubtypeTextList() : TMimeNameList(NameTableRows::MimeSubtypeText) {}
