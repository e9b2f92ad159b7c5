#pragma once

#include "core/tables/MimeNameList.h"

// Subtypes of "audio" (type 1), numbered in an order of their own.
class TMimeSubtypeAudioList final : public TMimeNameList {
public:
    TMimeSubtypeAudioList();
};
