#pragma once

#include "core/tables/MimeNameList.h"

// Subtypes of "image" (type 3).
class TMimeSubtypeImageList final : public TMimeNameList {
public:
    TMimeSubtypeImageList();
};
