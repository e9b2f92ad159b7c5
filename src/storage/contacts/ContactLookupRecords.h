#pragma once

#include <cstdint>
#include <vector>

#include <QString>
#include <QStringList>

// An autocompletion request and its answer: entry i of NameSL and of eMailSL come from one row.
struct TContactACData {
    QString SearchStr;
    QStringList NameSL;
    QStringList eMailSL;
};

// One recipient of a message being written, whose missing half the store fills in.
struct TEmailHeaderLbxItem {
    int32_t ItemType = 0;
    QString eMail;
    QString Name;
};
using TEmailHeaderLbxItemArray = std::vector<TEmailHeaderLbxItem>;
