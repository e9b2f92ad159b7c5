#pragma once

#include "core/tables/MimeNameList.h"

// Subtypes of "application" (type 0), numbered in an order of their own.
class TMimeSubtypeApplicationList final : public TMimeNameList {
public:
    TMimeSubtypeApplicationList();
};
