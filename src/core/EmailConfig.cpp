#include "core/EmailConfig.h"

TEmailConfig::TEmailConfig() {
    InitArticlesFlagsCfgArray(FlagsCfg);
}

namespace {

// The task's bit; 0 for a value without one.
TEmailCfgTasksSet TaskBit(TEmailCfgTasks aTask) {
    const auto value = static_cast<uint32_t>(aTask);
    return value < 32 ? TEmailCfgTasksSet {1} << value : 0;
}

} // namespace

void TEmailConfig::IncludeTask(TEmailCfgTasks aTask) {
    FTasks |= TaskBit(aTask);
}

void TEmailConfig::ExcludeTask(TEmailCfgTasks aTask) {
    FTasks &= ~TaskBit(aTask);
}

bool TEmailConfig::HasTask(TEmailCfgTasks aTask) const {
    return (FTasks & TaskBit(aTask)) != 0;
}

void TEmailConfig::CopyFromEmailConfig(const TEmailConfig& aSource) {
    const TEmailCfgTasksSet tasks = FTasks;
    *this = aSource;
    FTasks = tasks;
}

bool TEmailConfig::Compare(const TEmailConfig& aConfig) const {
    // A filter's folder name and its dialog marks are no setting of the account.
    const auto sameFilters = [&] {
        if (Filters.size() != aConfig.Filters.size())
            return false;
        for (qsizetype i = 0; i < Filters.size(); ++i) {
            const TFilterItem& a = Filters.at(i);
            const TFilterItem& b = aConfig.Filters.at(i);
            if (a.ID != b.ID || a.AccountID != b.AccountID || a.FolderID != b.FolderID ||
                a.Field != b.Field || a.SearchStr != b.SearchStr || a.Description != b.Description)
                return false;
        }
        return true;
    };
    return ID == aConfig.ID && Name == aConfig.Name && Address == aConfig.Address &&
           TotalMsgs == aConfig.TotalMsgs && AvlblMsgs == aConfig.AvlblMsgs &&
           KeepAlive == aConfig.KeepAlive && DelMsgs == aConfig.DelMsgs && Color == aConfig.Color &&
           AnnType == aConfig.AnnType && AllowPlainTextPassword == aConfig.AllowPlainTextPassword &&
           MaxMessageSize == aConfig.MaxMessageSize && Incoming == aConfig.Incoming &&
           Outgoing == aConfig.Outgoing && FlagsCfg == aConfig.FlagsCfg && sameFilters();
}
