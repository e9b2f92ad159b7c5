/*
 * Answers the job scheduler's questions from the news store's file. Both methods collect into a
 * local value and hand it over only after the query has succeeded, so a failure leaves the
 * caller's data as it was.
 */
#include "storage/NewsStoreGroups.h"

#include <algorithm>

#include "storage/SQLiteStatement.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int64_t MsPerMinute = 60000;

} // namespace

TNewsStoreGroups::TNewsStoreGroups(const QString& aPath, TStoredPasswordKeys aKeys)
    : FFile(aPath, TStoreFile::TOpenMode::ExistingOnly), FKeys(std::move(aKeys)) {}

bool TNewsStoreGroups::GetNewsgroupInfo(int32_t aNewsgroupID, TGroup& aGroup) {
    if (aNewsgroupID <= 0)
        return false;
    bool found = false;
    TGroup group;
    const bool read = FFile.Run(
        u"SELECT s.ser_name,s.ser_port,s.ser_username,s.ser_password,g.ng_name,g.ng_color,g.ng_anntype "
        "FROM newsgroups g JOIN servers s ON s.id=g.ng_serverid WHERE g.id=?;"_s,
        {int64_t {aNewsgroupID}}, [&](const TSQLiteStatement& aRow) {
            // Set by the row itself, since a query that matches no row can still succeed. The
            // inner join yields no row either when the group's server is missing.
            found = true;
            group.Host = aRow.ColumnText(0);
            const int64_t port = aRow.ColumnInt64(1);
            // A port outside 1 to 65535 becomes 0 instead of being cut to 16 bits: 70000 gives 0,
            // not 4464.
            group.Port = port > 0 && port <= 0xFFFF ? static_cast<uint16_t>(port) : 0;
            group.Username = aRow.ColumnText(2);
            group.Password = DecryptStoredPassword(aRow.ColumnText(3), FKeys);
            group.Group = aRow.ColumnText(4);
            // Keeps the low 24 bits, so 0x1FF8000 becomes 0xFF8000.
            group.Color = static_cast<uint32_t>(aRow.ColumnInt64(5)) & 0xFFFFFF;
            group.AnnType = static_cast<uint8_t>(aRow.ColumnInt64(6));
        });
    if (!read || !found)
        return false;
    aGroup = std::move(group);
    return true;
}

bool TNewsStoreGroups::PeriodicChecks(std::vector<TPeriodicCheck>& aChecks) {
    std::vector<TPeriodicCheck> checks;
    if (!FFile.Run(
            u"SELECT id,ng_update FROM newsgroups WHERE ng_subscribed<>0 AND ng_update>0 ORDER BY id;"_s, {},
            [&](const TSQLiteStatement& aRow) {
                // Minutes beyond what the scheduler's interval holds wait as long as it can.
                const int64_t interval = std::min<int64_t>(aRow.ColumnInt64(1), INT32_MAX / MsPerMinute);
                // The limit is 2147483647 / 60000 = 35791 minutes. A stored 40000 therefore
                // becomes 2147460000 ms, which still fits the 32-bit field.
                checks.push_back({static_cast<int32_t>(aRow.ColumnInt64(0)),
                                  static_cast<int32_t>(interval * MsPerMinute)});
            }))
        return false;
    aChecks = std::move(checks);
    return true;
}
