#pragma once

#include "core/tables/MimeNameList.h"

// Subtypes of "text" (type 7).
class TMimeSubtypeTextList final : public TMimeNameList {
public:
    TMimeSubtypeTextList();
};
