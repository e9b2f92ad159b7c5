#pragma once

#include "core/tables/MimeNameList.h"

// Subtypes of "message" (type 4).
class TMimeSubtypeMessageList final : public TMimeNameList {
public:
    TMimeSubtypeMessageList();
};
