#pragma once

#include "core/tables/MimeNameList.h"

// The nine MIME top-level types.
class TMimeTypeList final : public TMimeNameList {
public:
    TMimeTypeList();
};
