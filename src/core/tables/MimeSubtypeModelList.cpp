/*
 * Binds the model rows, whose own order is the search order.
 */
#include "core/tables/MimeSubtypeModelList.h"

#include "core/tables/NameTableRows.h"

TMimeSubtypeModelList::TMimeSubtypeModelList() : TMimeNameList(NameTableRows::MimeSubtypeModel) {}
