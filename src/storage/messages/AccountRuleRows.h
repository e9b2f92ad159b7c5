#pragma once

#include <QString>

#include "core/MessageConfigRecords.h"

class TSQLiteStatement;

// An account's labels and filters as the mail store keeps them. The store's own thread and the job
// scheduler's periodic checks read them the same way, so a scheduled check files and labels what it
// fetches as a check from the mail tab does. Each query takes the account's id as its one value.
[[nodiscard]] QString AccountLabelsQuery();
// Puts the row's label at its index in aLabels; a row with an index out of range is skipped.
void ReadAccountLabelRow(const TSQLiteStatement& aRow, TArticlesFlagsCfgArray& aLabels);
[[nodiscard]] QString AccountFiltersQuery();
// The filter of the row; its target folder is named by the folder's type for the typed folders.
[[nodiscard]] TFilterItem AccountFilterFromRow(const TSQLiteStatement& aRow);
