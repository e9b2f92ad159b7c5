#pragma once

#include <cstdint>
#include <memory>

#include <QStringList>

#include "core/CriticalSectionWrapper.h"
#include "core/StoredPassword.h"
#include "storage/DatabaseThread.h"

class TContentTypeActionList;
class TDataFolder;
class TLanguageList;
class TProtocolList;
class TSettingsDBServices;
class TTabInfoList;
class TTranslationList;
class TTranslations;

// The store of "settings.db": content-type actions, protocol handlers, blocked and allowed hosts,
// the tabs of the last run, start-up pages, and the interface languages with their texts. At
// start-up it pushes its lists into the hub and loads the interface language into the global
// translations object before it reports readiness.
//
// Lists travel by value: callers copy a list in under ResultCS and post a request, or copy the
// result out after the reply. The copy operations run on the caller's thread and never touch the
// database; SaveTabInfoList and DeleteTabInfoList use the connection from the caller's thread.
class TSettingsDBThread : public TDatabaseThread {
public:
    // aDownloadManagerObj is observed; it must also implement TSettingsDBServices, or the store
    // fails at start without reporting. Tab and start-up addresses are stored with aKeys.
    TSettingsDBThread(TDownloadManagerServices* aDownloadManagerObj, const TDataFolder& aDataFolder,
                      TStoredPasswordKeys aKeys);
    ~TSettingsDBThread() override;

    // Copy-in operations replace the result field by a deep copy; false for a null source.
    // Copy-out operations replace the caller's list by a deep copy of the field; false while the
    // field has never been filled (the caller's list is then empty).
    [[nodiscard]] bool CopyFromContenTypesList(const TContentTypeActionList* aSrcList);
    [[nodiscard]] bool CopyToContenTypesList(TContentTypeActionList& aDstList);
    // True only when at least one language was copied.
    [[nodiscard]] bool CopyToLanguagesList(TLanguageList& aDstList);
    [[nodiscard]] bool CopyFromTranslationList(const TTranslationList* aSrcList);
    [[nodiscard]] bool CopyToTranslationList(TTranslationList& aDstList);
    [[nodiscard]] bool CopyFromProtocolList(const TProtocolList* aSrcList);
    [[nodiscard]] bool CopyToProtocolList(TProtocolList& aDstList);
    [[nodiscard]] bool CopyFromTabInfoList(const TTabInfoList* aSrcList);
    [[nodiscard]] bool CopyToTabInfoList(TTabInfoList& aDstList);
    bool CopyFromDomains(const QStringList& aSrcDomains);
    // aDstDomains stays untouched when no domains were handed in; true only when it ends up with
    // at least one domain.
    [[nodiscard]] bool CopyToDomains(QStringList& aDstDomains);
    // The hub's start-up pages; false when the owner is not the hub.
    [[nodiscard]] bool CopyToStartupList(QStringList& aDstList);

    // Replace the saved tabs by aList, or delete them all; private tabs are never written. Called
    // on the hub's thread while the main window closes.
    [[nodiscard]] bool SaveTabInfoList(const TTabInfoList* aList);
    [[nodiscard]] bool DeleteTabInfoList();

protected:
    void Execute() override;
    [[nodiscard]] QString GetThreadsInfo() const override;
    [[nodiscard]] bool CreateTables() override;
    [[nodiscard]] QString GetMutexName() const override;
    bool HandleRequest(const plat::MSG& aMsg) override;

private:
    struct THostTable;
    static const THostTable AdBlockHosts;
    static const THostTable CookieBlockHosts;
    static const THostTable CookieAllowHosts;

    [[nodiscard]] bool InitializeStore();
    [[nodiscard]] bool CanRunStatement() const;
    // The write pattern: file mutex, exclusive transaction and busy status around aSteps.
    template <typename TSteps> [[nodiscard]] bool RunWrite(TSteps aSteps);
    // A seed of CreateTables in its own exclusive transaction.
    template <typename TSteps> [[nodiscard]] bool RunSeed(TSteps aSteps);
    // Hands every row of aSQL to aRow; whether all were read before the thread was told to end.
    template <typename TRow> [[nodiscard]] bool SelectRows(const QString& aSQL, TRow aRow) const;
    [[nodiscard]] bool ExecSQL(const QString& aSQL) const;
    [[nodiscard]] bool CreateTable(const QString& aSQL) const;
    void Reply(const plat::MSG& aRequest, plat::UINT aReply, bool aResult) const;

    // Content types and protocol handlers.
    [[nodiscard]] bool InsertDefaultContentTypeActions();
    [[nodiscard]] bool SelectContentTypeActions(TContentTypeActionList& aList) const;
    [[nodiscard]] bool InsertContentTypeActions(const TContentTypeActionList& aList) const;
    [[nodiscard]] bool RefreshContentTypeActions();
    void StoreContentTypeActions();
    [[nodiscard]] bool SelectProtocols(TProtocolList& aList) const;
    [[nodiscard]] bool InsertProtocols(const TProtocolList& aList) const;
    [[nodiscard]] bool RefreshProtocols(plat::HWND aWindow, bool aBusy);
    void StoreProtocols(plat::HWND aWindow);

    // Host lists.
    [[nodiscard]] bool SelectHosts(const THostTable& aTable, QStringList& aList) const;
    [[nodiscard]] bool InsertHosts(const THostTable& aTable, const QStringList& aList) const;
    [[nodiscard]] bool InsertDefaultHosts(const THostTable& aTable, const QStringList& aHosts);
    [[nodiscard]] bool RefreshHosts(const THostTable& aTable);
    [[nodiscard]] bool StoreNewHosts(const THostTable& aTable);
    [[nodiscard]] bool StoreHosts(const THostTable& aTable);
    [[nodiscard]] bool MergeBlacklistDomains();

    // Tabs and start-up pages.
    [[nodiscard]] bool CheckTabsTable();
    [[nodiscard]] bool SelectTabs(TTabInfoList& aList) const;
    [[nodiscard]] bool InsertTabs(const TTabInfoList& aList) const;
    [[nodiscard]] bool SelectStartupPages(QStringList& aList) const;
    [[nodiscard]] bool InsertStartupPages(const QStringList& aList) const;
    [[nodiscard]] bool RefreshTabs();
    [[nodiscard]] bool RefreshStartupPages();
    [[nodiscard]] bool StoreStartupPages();
    [[nodiscard]] bool StoreTabs();

    // Languages and translations.
    [[nodiscard]] bool CheckTranslationsTable();
    [[nodiscard]] bool InsertDefaultLanguages();
    [[nodiscard]] bool CheckDefaultLanguage(int32_t aCode, const QString& aName);
    [[nodiscard]] int32_t FirstLanguage() const;
    [[nodiscard]] int32_t FindLanguage(int32_t aCode, int32_t aSubCode) const;
    [[nodiscard]] bool GetLanguage(int32_t aID, QString& aName, int32_t& aCode, int32_t& aSubCode) const;
    // aID below 1 lets SQLite choose the id. Answers the row id, or -1.
    [[nodiscard]] int32_t InsertLanguage(int32_t aID, int32_t aCode, int32_t aSubCode,
                                         const QString& aName) const;
    [[nodiscard]] bool ListLanguages(TTranslationList* aList);
    [[nodiscard]] int32_t CountTranslations(int32_t aID) const;
    [[nodiscard]] bool DeleteTranslations(int32_t aID) const;
    [[nodiscard]] bool SelectTranslations(TTranslations& aTranslations) const;
    [[nodiscard]] bool InsertTranslations(const TTranslations& aTranslations, bool aBusy);
    [[nodiscard]] int32_t ChooseLanguage(bool aBusy);
    [[nodiscard]] bool LoadLanguageInto(int32_t aID, bool aBusy);
    [[nodiscard]] bool LoadUILanguage(plat::HWND aWindow, int32_t aID, bool aBusy, bool aAtStartup);
    void ListLanguagesRequest(plat::HWND aWindow);
    [[nodiscard]] bool ReadAllLanguages(TTranslationList& aList);
    [[nodiscard]] bool WriteAllLanguages(TTranslationList& aList);
    void KeepUILanguageStored(const TTranslationList& aSaved);

    // Update jobs of the hub's scheduler.
    void ScheduleUpdateJobs();
    void AddSafeBrowsingJobs();

    TSettingsDBServices* FServices = nullptr;
    TStoredPasswordKeys FKeys;
    bool FReadOnlyPortable = false;

    mutable TCriticalSectionWrapper ResultCS;
    std::unique_ptr<TContentTypeActionList> FContentTypeActionList;
    std::unique_ptr<TLanguageList> FLanguagesList;
    std::unique_ptr<TTranslationList> FTranslationList;
    std::unique_ptr<TProtocolList> FProtocolList;
    std::unique_ptr<TTabInfoList> FTabInfoList;
    std::unique_ptr<QStringList> FDomains;
};
