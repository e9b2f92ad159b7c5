/*
 * Binds the message rows, which are bisected directly without an order table.
 */
#include "core/tables/MimeSubtypeMessageList.h"

#include "core/tables/NameTableRows.h"

TMimeSubtypeMessageList::TMimeSubtypeMessageList() : TMimeNameList(NameTableRows::MimeSubtypeMessage) {}
