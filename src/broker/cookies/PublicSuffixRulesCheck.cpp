/*
 * Falls back from the data folder's list to the system's whenever the first leaves no rule, even
 * when its file exists.
 */
#include "broker/cookies/PublicSuffixRulesCheck.h"

#include <QDir>
#include <QFileInfo>

#include "broker/jobs/HubJobs.h"

bool TPublicSuffixRulesCheck::Load(const QString& aDataFolder, const QString& aSystemFile) {
    const QString own = QDir(aDataFolder).filePath(QString::fromUtf16(THubJobs::SuffixListFileName));
    // Without a folder name the path would be relative to the working directory.
    if (!aDataFolder.isEmpty() && QFileInfo(own).isFile())
        FRules.LoadRules(own);
    if (FRules.RuleCount() == 0)
        FRules.LoadRules(aSystemFile);
    return FRules.RuleCount() > 0;
}
