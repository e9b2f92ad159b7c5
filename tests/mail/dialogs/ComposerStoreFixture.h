// A hub with the program's real mail store and the signature store, for composers that store
// and read back what they write.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FakeMainWindowCore.h"
#include "app/ProgramMailStore.h"
#include "broker/hub/DownloadManager.h"
#include "broker/stores/HubContacts.h"
#include "broker/stores/HubMailNews.h"
#include "compose/composer/InternetMsgEditorPanel.h"
#include "core/DataFolder.h"
#include "storage/contacts/SignatureDBThread.h"
#include "storage/messages/Article.h"
#include "storage/messages/EmailDBThread.h"
#include "support/SelectedHubThreadFactory.h"
#include "support/SpinUntil.h"

using namespace Qt::StringLiterals;

class TComposerStoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FData.isValid());
        TInstallationEnvironment environment;
        environment.ProgramFolder = FData.filePath(u"program"_s);
        environment.LocalAppDataFolder = FData.filePath(u"data"_s);
        FFolder = std::make_unique<TDataFolder>(environment);
        TStoredPasswordKeys keys;
        keys.Mode = FFolder->Mode();
        keys.ProtectionKeyFile = FData.filePath(u"protection.key"_s);
        FHub = std::make_unique<TDownloadManager>(
            &FCore,
            std::make_unique<TSelectedHubThreadFactory>(*FFolder, keys,
                                                        [](THubThread aThread) {
                                                            return aThread == THubThread::htTaskDispatcher ||
                                                                   aThread == THubThread::htSignaturesStore;
                                                        }),
            TDownloadManager::TLifecycleConfig {});
        FHub->AfterCreation();
        ASSERT_TRUE(SpinUntil([this] { return FHub->Status() != TDownloadManager::DMSTATUS_STARTING; }));
        ASSERT_EQ(FHub->Status(), TDownloadManager::DMSTATUS_READY);
        // The program's own mail store, as the program hands it to the hub.
        FMailStore = std::make_unique<TProgramMailStore>(FData.filePath(TEmailDBThread::FileName()), keys);
        ASSERT_TRUE(SpinUntil([this] {
            std::vector<TMailAccount> accounts;
            return FMailStore->Store().GetAccounts(accounts);
        }));
        FHub->MessageStores().SetMailStore(&FMailStore->Store());
    }
    void TearDown() override {
        if (FHub)
            FHub->MessageStores().SetMailStore(nullptr);
        FHub.reset();
        FMailStore.reset();
    }

    // Runs aStep and waits until the composer shows the accounts its worker read; false when the
    // step failed or they did not come.
    static bool AccountsShownAfter(TInternetMsgEditorPanel& aComposer, const std::function<bool()>& aStep) {
        bool shown = false;
        const QMetaObject::Connection answer =
            QObject::connect(&aComposer, &TInternetMsgEditorPanel::AccountsShown, [&shown] { shown = true; });
        const bool done = aStep() && SpinUntil([&] { return shown; });
        QObject::disconnect(answer);
        return done;
    }
    // Runs aStep (an open) and waits until the composer shows the message; false when the step
    // failed, nothing came or the message could not be shown.
    static bool MessageShownAfter(TInternetMsgEditorPanel& aComposer, const std::function<bool()>& aStep) {
        std::optional<bool> shown;
        const QMetaObject::Connection answer = QObject::connect(
            &aComposer, &TInternetMsgEditorPanel::MessageShown, [&shown](bool aShown) { shown = aShown; });
        const bool done = aStep() && SpinUntil([&] { return shown.has_value(); }) && *shown;
        QObject::disconnect(answer);
        return done;
    }

    // Stores the signatures and answers their stored ids, in order; empty on failure.
    std::vector<int32_t> StoreSignatures(const std::vector<TSignatureInfo>& aSignatures) {
        std::vector<TSignatureInfo> stored;
        if (!FHub->Contacts().Signatures_SetSignatureInfoArray(aSignatures) ||
            !FHub->Contacts().Signatures_GetSignatureInfoArray(stored))
            return {};
        std::vector<int32_t> ids;
        for (const TSignatureInfo& signature : stored)
            ids.push_back(signature.id);
        return ids;
    }

    // One default account using aSignatureID; its id, 0 on failure.
    int32_t StoreAccount(int32_t aSignatureID) {
        std::vector<TMailAccount> accounts(1);
        accounts[0].Config.Name = u"Me"_s;
        accounts[0].Config.Address = u"me@example.test"_s;
        accounts[0].DefaultCfg = true;
        accounts[0].SignatureID = aSignatureID;
        std::vector<TMailAccount> stored;
        if (!FHub->MailNews().EMAIL_SetAccounts(accounts) || !FHub->MailNews().EMAIL_GetAccounts(stored) ||
            stored.size() != 1)
            return 0;
        return stored[0].Config.ID;
    }

    // Stores aMessage in the account's folder of type aFolderType with aSignatureID; its id, 0 on
    // failure.
    int32_t StoreMessage(const TArticle& aMessage, int32_t aAccountID, int32_t aFolderType,
                         int32_t aSignatureID) {
        int32_t id = 0;
        bool exists = false;
        const bool stored = FHub->MessageStores().WithMail(false, [&](TEmailDBThread& aStore) {
            return aStore.InsertMessage(aMessage, aStore.GetFolderID(aAccountID, aFolderType), 0,
                                        aSignatureID, false, exists, &id);
        });
        return stored && !exists ? id : 0;
    }

    // The subjects of the account's drafts.
    std::vector<QString> Drafts(int32_t aAccountID) {
        std::vector<QString> subjects;
        static_cast<void>(FHub->MessageStores().WithMail(false, [&](TEmailDBThread& aStore) {
            std::vector<int32_t> ids;
            if (!aStore.GetMsgIDs(aStore.GetFolderID(aAccountID, TEmailDBThread::FolderDraft), ids))
                return false;
            for (const int32_t id : ids) {
                TArticle message;
                int32_t signature = 0;
                if (aStore.GetMessage(id, message, false, signature))
                    subjects.push_back(message.Subject());
            }
            return true;
        }));
        return subjects;
    }

    QTemporaryDir FData;
    std::unique_ptr<TDataFolder> FFolder;
    TFakeMainWindowCore FCore;
    std::unique_ptr<TDownloadManager> FHub;
    std::unique_ptr<TProgramMailStore> FMailStore;
};
