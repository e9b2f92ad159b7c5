#include <memory>
#include <vector>

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "broker/hub/DefaultHubThreadFactory.h"
#include "core/DataFolder.h"
#include "storage/FakeDownloadManager.h"
#include "storage/StoreThreadTestSupport.h"
#include "storage/contacts/ContactsDBThread.h"
#include "storage/contacts/ContactsStoreMessages.h"
#include "storage/contacts/SignatureDBThread.h"

using namespace Qt::StringLiterals;

namespace {

// The program's own address book and signatures: the hub makes their stores on the data folder's
// files, they report their own readiness, and each deletion that stands reaches the mail accounts.
TEST(DefaultHubThreadFactoryTest, MakesTheContactAndSignatureStoresLinkedToTheMailAccounts) {
    QTemporaryDir program;
    QTemporaryDir data;
    ASSERT_TRUE(program.isValid() && data.isValid());
    TInstallationEnvironment environment;
    environment.ProgramFolder = program.path();
    environment.LocalAppDataFolder = data.path();
    const TDataFolder folder(environment);
    TStoredPasswordKeys keys;
    keys.Mode = folder.Mode();
    keys.ProtectionKeyFile = data.filePath(u"protection.key"_s);
    TDefaultHubThreadFactory factory(folder, keys);
    EXPECT_EQ(factory.UnreportedComponents() & (RB_CONTACTS_STORE | RB_SIGNATURES_STORE), 0u);
    std::vector<int32_t> signatures;
    std::vector<int32_t> contacts;
    factory.SetMailAccountLinks({.SignatureDeleted = [&](int32_t aID) { signatures.push_back(aID); },
                                 .ContactDeleted = [&](int32_t aID) { contacts.push_back(aID); }});

    TFakeDownloadManager signatureHub;
    const std::unique_ptr<plat::TThread> signatureThread =
        factory.CreateThread(THubThread::htSignaturesStore, signatureHub);
    auto* signatureStore = dynamic_cast<TSignatureDBThread*>(signatureThread.get());
    ASSERT_NE(signatureStore, nullptr);
    signatureStore->Start();
    const auto signatureReport = signatureHub.WaitForStatus();
    ASSERT_TRUE(signatureReport && signatureReport->OK && signatureReport->Bit == RB_SIGNATURES_STORE);
    EXPECT_TRUE(QFileInfo::exists(folder.GetAppDataFolder() + TSignatureDBThread::FileName()));
    ASSERT_TRUE(signatureStore->SetSignatureInfoArray({{0, u"Work"_s, u"Regards"_s}}));
    ASSERT_TRUE(signatureStore->SetSignatureInfoArray({{1, u"Work"_s, u"Regards"_s, true, false}}));
    EXPECT_EQ(signatures, std::vector<int32_t> {1});
    StopStoreThread(*signatureStore);

    TFakeDownloadManager contactsHub;
    const std::unique_ptr<plat::TThread> contactsThread =
        factory.CreateThread(THubThread::htContactsStore, contactsHub);
    auto* contactsStore = dynamic_cast<TContactsDBThread*>(contactsThread.get());
    ASSERT_NE(contactsStore, nullptr);
    contactsStore->Start();
    const auto contactsReport = contactsHub.WaitForStatus();
    ASSERT_TRUE(contactsReport && contactsReport->OK && contactsReport->Bit == RB_CONTACTS_STORE);
    EXPECT_TRUE(QFileInfo::exists(folder.GetAppDataFolder() + TContactsDBThread::FileName()));
    TReplyWindow window;
    TContactFolder root;
    ASSERT_EQ(window.Ask(contactsStore->ThreadID(), CDBM_SELECT_ALL).WParam, 1u);
    ASSERT_TRUE(contactsStore->CopyToContacts(root));
    TVCard card;
    ASSERT_TRUE(card.LoadFromString(u"BEGIN:VCARD\r\nFN:Ann\r\nEND:VCARD"_s));
    ASSERT_TRUE(contactsStore->CopyContact(&card));
    ASSERT_EQ(window.Ask(contactsStore->ThreadID(), CDBM_SAVE_CONTACT, root.FID).WParam, 1u);
    root = TContactFolder();
    ASSERT_EQ(window.Ask(contactsStore->ThreadID(), CDBM_SELECT_ALL).WParam, 1u);
    ASSERT_TRUE(contactsStore->CopyToContacts(root));
    ASSERT_EQ(root.FContacts.size(), 1u);
    const int32_t annID = root.FContacts.front()->FID;
    root.FContacts.front()->SetDeleted(true);
    ASSERT_TRUE(contactsStore->CopyFromContacts(&root));
    ASSERT_EQ(window.Ask(contactsStore->ThreadID(), CDBM_SAVE_ALL).WParam, 1u);
    EXPECT_EQ(contacts, std::vector<int32_t> {annID});
    StopStoreThread(*contactsStore);
}

} // namespace
