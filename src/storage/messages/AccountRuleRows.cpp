#include "storage/messages/AccountRuleRows.h"

#include <array>
#include <utility>

#include "storage/SQLiteStatement.h"
#include "storage/messages/EmailDBThread.h"

namespace {

int32_t Int(const TSQLiteStatement& aRow, int aColumn) {
    return static_cast<int32_t>(aRow.ColumnInt64(aColumn));
}

} // namespace

QString AccountLabelsQuery() {
    return QStringLiteral("SELECT * FROM artflags WHERE (aflg_accountid=?) ORDER BY aflg_index;");
}

void ReadAccountLabelRow(const TSQLiteStatement& aRow, TArticlesFlagsCfgArray& aLabels) {
    const int64_t index = aRow.ColumnInt64(2);
    if (index < 0 || index >= ArticlesFlagsCfgCount)
        return;
    TArticlesFlagsCfg& label = aLabels[static_cast<size_t>(index)];
    label.Field = Int(aRow, 3);
    label.ImageIdx = Int(aRow, 4);
    label.SearchStr = aRow.ColumnText(5);
    label.Description = aRow.ColumnText(6);
}

QString AccountFiltersQuery() {
    return QStringLiteral("SELECT filters.*, folders.fld_name, folders.fld_type FROM filters LEFT OUTER JOIN "
                          "folders ON (filters.efil_folderid=folders.id) WHERE (filters.efil_accountid=?);");
}

TFilterItem AccountFilterFromRow(const TSQLiteStatement& aRow) {
    static const std::array<std::pair<int32_t, const char*>, 6> typedNames = {{
        {TEmailDBThread::FolderInbox, "Inbox"},
        {TEmailDBThread::FolderSent, "Sent"},
        {TEmailDBThread::FolderDraft, "Draft"},
        {TEmailDBThread::FolderTemplate, "Template"},
        {TEmailDBThread::FolderTrash, "Trash"},
        {TEmailDBThread::FolderArchived, "Archived"},
    }};
    TFilterItem item;
    item.ID = Int(aRow, 0);
    item.AccountID = Int(aRow, 1);
    item.Field = Int(aRow, 2);
    item.SearchStr = aRow.ColumnText(3);
    item.Description = aRow.ColumnText(4);
    item.FolderID = Int(aRow, 5);
    item.FolderStr = aRow.ColumnText(6);
    const int32_t type = Int(aRow, 7);
    for (const auto& [typed, name] : typedNames) {
        if (type == typed)
            item.FolderStr = QString::fromLatin1(name);
    }
    return item;
}
