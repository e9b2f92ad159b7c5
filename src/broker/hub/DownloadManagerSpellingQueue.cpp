// The spelling tasks between editors and the spell checker; each call forwards to THubSpellingQueue.
#include "broker/hub/DownloadManager.h"

#include <QString>

bool TDownloadManager::SpellChecker_AddSpellingTask(const TWordList& aWordList, plat::HWND aHandle,
                                                    uint32_t aTaskID, bool aSingleWord, int32_t aWordIdx,
                                                    int32_t aWordStart, int32_t aWordEnd,
                                                    const QString& aLanguage) {
    return FSpellingQueue.AddSpellingTask(aWordList, aHandle, aTaskID, aSingleWord, aWordIdx, aWordStart,
                                          aWordEnd, aLanguage);
}

bool TDownloadManager::SpellChecker_AddSpellingTask(const QString& aWord, plat::HWND aHandle,
                                                    uint32_t aTaskID, const QString& aLanguage) {
    return FSpellingQueue.AddSpellingTask(aWord, aHandle, aTaskID, aLanguage);
}

bool TDownloadManager::SpellChecker_FindDictionaries(plat::HWND aHandle) {
    return FSpellingQueue.FindDictionaries(aHandle);
}

bool TDownloadManager::SpellChecker_GetNextSpellingTask(std::unique_ptr<TSpellingTask>& aDstSpellingTask) {
    return FSpellingQueue.GetNextSpellingTask(aDstSpellingTask);
}

bool TDownloadManager::SpellChecker_SetSpellingTaskCompleted(const TSpellingTask& aSpellingTask) {
    return FSpellingQueue.SetSpellingTaskCompleted(aSpellingTask);
}

bool TDownloadManager::SpellChecker_CopyWordListResults(TWordList& aWordList, plat::HWND aHandle,
                                                        uint32_t aTaskID) {
    return FSpellingQueue.CopyWordListResults(aWordList, aHandle, aTaskID);
}

bool TDownloadManager::SpellChecker_CopyNextWordResults(TWordList& aWordList, plat::HWND aHandle,
                                                        uint32_t aTaskID) {
    return FSpellingQueue.CopyNextWordResults(aWordList, aHandle, aTaskID);
}

bool TDownloadManager::SpellChecker_CopySuggestResults(QStringList& aStringList, plat::HWND aHandle,
                                                       uint32_t aTaskID) {
    return FSpellingQueue.CopySuggestResults(aStringList, aHandle, aTaskID);
}
