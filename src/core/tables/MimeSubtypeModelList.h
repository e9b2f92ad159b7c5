#pragma once

#include "core/tables/MimeNameList.h"

// Subtypes of "model" (type 5).
class TMimeSubtypeModelList final : public TMimeNameList {
public:
    TMimeSubtypeModelList();
};
