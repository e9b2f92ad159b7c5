#pragma once

#include <QStringList>

// The rows of a history query as the history list shows them: three lists of equal length, one
// entry per visit, newest first.
struct THistoryData {
    QStringList URISL;
    QStringList TitleSL;
    // The visit time in local time, in the user's date and time format.
    QStringList DateSL;
};
