/*
 * Binds the audio rows and the separate name order that lookups bisect.
 */
#include "core/tables/MimeSubtypeAudioList.h"

#include "core/tables/NameTableRows.h"

TMimeSubtypeAudioList::TMimeSubtypeAudioList()
    : TMimeNameList(NameTableRows::MimeSubtypeAudio, NameTableRows::MimeSubtypeAudioOrder) {}
