#pragma once

#include <cstdint>
#include <vector>

#include <QString>
#include <QStringList>

#include "core/MessageConfigRecords.h"

// An autocompletion request and its answer: entry i of NameSL and of eMailSL come from one row.
struct TContactACData {
    QString SearchStr;
    QStringList NameSL;
    QStringList eMailSL;
};

// Recipients of a message being written, whose missing halves the store fills in.
using TEmailHeaderLbxItemArray = std::vector<TEmailHeaderLbxItem>;
