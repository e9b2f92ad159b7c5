#pragma once

#include "core/tables/MimeNameList.h"

// Subtypes of "video" (type 8), numbered in an order of their own.
class TMimeSubtypeVideoList final : public TMimeNameList {
public:
    TMimeSubtypeVideoList();
};
