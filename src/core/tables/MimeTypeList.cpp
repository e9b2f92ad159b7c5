/*
 * Binds the top-level type rows, kept in name order and bisected directly.
 */
#include "core/tables/MimeTypeList.h"

#include "core/tables/NameTableRows.h"

TMimeTypeList::TMimeTypeList() : TMimeNameList(NameTableRows::MimeTypes) {}
