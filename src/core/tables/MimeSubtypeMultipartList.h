#pragma once

#include "core/tables/MimeNameList.h"

// Subtypes of "multipart" (type 6).
class TMimeSubtypeMultipartList final : public TMimeNameList {
public:
    TMimeSubtypeMultipartList();
};
