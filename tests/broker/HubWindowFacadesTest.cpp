// The hub's facades for the feeds, mail and news, contacts and signature windows, driven through a
// real hub: the contacts and signature stores are its own threads, the mail, news and feed stores
// run beside it on theirs and are registered with it, as the program does. Every row's answer and
// the store's reply to the window; without the stores each row answers its default. Input that
// names a path the user did not choose, a feed that is not on the web or a host with more than a
// host name in it is refused, and names reach the files as they were typed.
#include "broker/hub/DownloadManager.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FakeMainWindowCore.h"
#include "broker/hub/BrokerMessages.h"
#include "broker/jobs/JobSchedulerItem.h"
#include "broker/jobs/StoreJobAccounts.h"
#include "core/DataFolder.h"
#include "core/MailValueHelpers.h"
#include "platform/base/MessageReceiver.h"
#include "storage/DatabaseMessages.h"
#include "storage/FakeDownloadManager.h"
#include "storage/FeedStoreSubscriptions.h"
#include "storage/StoreThreadTestSupport.h"
#include "storage/contacts/ContactFolder.h"
#include "storage/contacts/ContactsStoreMessages.h"
#include "storage/contacts/SignatureDBThread.h"
#include "storage/contacts/VCard.h"
#include "storage/messages/EmailDBThread.h"
#include "storage/messages/FeedStoreMessages.h"
#include "storage/messages/FeedsDBThread.h"
#include "storage/messages/MailAccount.h"
#include "storage/messages/MailStoreMessages.h"
#include "storage/messages/NNTPDBThread.h"
#include "support/ScopedLookupLists.h"
#include "support/SelectedHubThreadFactory.h"
#include "support/SpinUntil.h"

using namespace Qt::StringLiterals;

namespace {

// The two feeds differ in the scheme of their link: an import has to keep the https one with its
// group and drop the file one, so the import row expects Imported, Birds and Daily and no trace of
// the second feed.
const QByteArray Opml = R"opml(<?xml version="1.0"?>
<opml version="2.0"><body><outline text="Birds">
  <outline type="rss" text="Daily" xmlUrl="https://news.example.org/rss"/>
  <outline type="rss" text="Local file" xmlUrl="file:///etc/passwd"/>
</outline></body></opml>)opml";

// The stop row makes its many messages by replacing the text "Subject: Hello" in this one, so a
// change to that line must be made there as well, or all its copies would be alike.
const QByteArray Message =
    "From: ann@example.org\r\nTo: bob@example.org\r\nSubject: Hello\r\n"
    "Message-ID: <1@example.org>\r\nDate: Mon, 7 Dec 2026 10:00:00 +0000\r\n\r\nHi.\r\n";

const QString Card = u"BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Corvid\r\nN:Corvid;Ann;;;\r\n"
                     "EMAIL:ann@example.org\r\nEND:VCARD\r\n"_s;

// A name as a user may type it, which would end a statement were it pasted into one.
const QString HostileName = u"Birds'); DROP TABLE folders; --"_s;

// One hub with (or without) the stores, on a data folder of its own.
class TWindowHub {
public:
    // Brings the hub up first, then the three stores beside it, and registers them last, when each
    // has reported. With aStores false it returns early: the hub runs with no thread selected, and
    // Mail, News, Feeds and the job objects stay null.
    explicit TWindowHub(bool aStores) {
        TInstallationEnvironment environment;
        environment.ProgramFolder = FProgram.path();
        environment.LocalAppDataFolder = FData.path();
        FFolder = std::make_unique<TDataFolder>(environment);
        const QString folder = FFolder->GetAppDataFolder();
        (void)QDir().mkpath(folder);
        // The same keys go to the hub's own threads, to the mail and news stores and to the job
        // accounts, so that what one of them protects another can read.
        TStoredPasswordKeys keys;
        keys.Mode = FFolder->Mode();
        keys.ProtectionKeyFile = FData.filePath(u"protection.key"_s);
        // Captures aStores by value, so the predicate does not depend on this constructor's
        // parameter once it has been handed to the factory.
        auto wanted = [aStores](THubThread aThread) {
            return aStores &&
                   (aThread == THubThread::htContactsStore || aThread == THubThread::htSignaturesStore);
        };
        // The hub gets a plain pointer to Core. Core is declared before Hub and so outlives it.
        Hub = std::make_unique<TDownloadManager>(
            &Core, std::make_unique<TSelectedHubThreadFactory>(*FFolder, keys, wanted),
            TDownloadManager::TLifecycleConfig {});
        Hub->AfterCreation();
        Started = Core.WaitFor(TBM_READY);
        if (!aStores)
            return;
        // Each store reports to a fake manager of its own, so the wait below can tell whose status
        // it is reading.
        Mail = std::make_unique<TStoreUnderTest<TEmailDBThread>>(
            &FMailReports, QDir(folder).filePath(TEmailDBThread::FileName()), keys);
        News = std::make_unique<TStoreUnderTest<TNNTPDBThread>>(
            &FNewsReports, QDir(folder).filePath(TNNTPDBThread::FileName()), keys);
        Feeds = std::make_unique<TStoreUnderTest<TFeedsDBThread>>(
            &FFeedReports, QDir(folder).filePath(TFeedsDBThread::FileName()), u"Subscriptions"_s);
        // All three are started before the first wait, so they open their files side by side and
        // not one after the other.
        for (TDatabaseThread* store :
             std::initializer_list<TDatabaseThread*> {Mail.get(), News.get(), Feeds.get()})
            store->Start();
        for (TFakeDownloadManager* reports : {&FMailReports, &FNewsReports, &FFeedReports}) {
            // One missing or failed report makes Started false for good, while the loop still
            // collects the reports of the others. Tests assert Started before they call anything.
            const auto report = reports->WaitForStatus();
            Started = Started && report.has_value() && report->OK;
        }
        // The jobs read the stores' files as the program's do, and keep a job only while its
        // account or subscription is there.
        FJobAccounts =
            std::make_unique<TStoreJobAccounts>(QDir(folder).filePath(TEmailDBThread::FileName()),
                                                QDir(folder).filePath(TNNTPDBThread::FileName()), keys);
        FJobFeeds =
            std::make_unique<TFeedStoreSubscriptions>(QDir(folder).filePath(TFeedsDBThread::FileName()));
        // The hub is handed plain pointers here and for the stores below. This object keeps
        // ownership, so nothing may be reset while the hub still runs.
        Hub->Jobs().SetAccounts(FJobAccounts.get());
        Hub->Jobs().SetFeeds(FJobFeeds.get());
        Hub->MessageStores().SetMailStore(Mail.get());
        Hub->MessageStores().SetNewsStore(News.get());
        Hub->MessageStores().SetFeedStore(Feeds.get());
    }
    // The explicit order is needed because members are destroyed in reverse order of declaration.
    // Left to that, the report managers, the job objects and the temporary folders would go first
    // and the hub last, with store threads still running on what was already gone.
    ~TWindowHub() {
        // The hub goes before the stores, as in the program, and they before their folder.
        Hub.reset();
        Feeds.reset();
        News.reset();
        Mail.reset();
    }
    TWindowHub(const TWindowHub&) = delete;
    TWindowHub& operator=(const TWindowHub&) = delete;

    bool Started = false;
    TFakeMainWindowCore Core;
    std::unique_ptr<TDownloadManager> Hub;
    // Null when the hub was made without stores, so code that goes to a store directly checks
    // first, as Inbox does.
    std::unique_ptr<TStoreUnderTest<TEmailDBThread>> Mail;
    std::unique_ptr<TStoreUnderTest<TNNTPDBThread>> News;
    std::unique_ptr<TStoreUnderTest<TFeedsDBThread>> Feeds;

private:
    // Both folders are deleted with this object. They are declared after Hub, yet exist when the
    // constructor body asks for their paths, since all members are built before it runs.
    QTemporaryDir FProgram;
    QTemporaryDir FData;
    std::unique_ptr<TDataFolder> FFolder;
    std::unique_ptr<TStoreJobAccounts> FJobAccounts;
    std::unique_ptr<TFeedStoreSubscriptions> FJobFeeds;
    TFakeDownloadManager FMailReports;
    TFakeDownloadManager FNewsReports;
    TFakeDownloadManager FFeedReports;
};

// An answer as the window saw it. The LPARAM is not kept, so rows can judge an answer by its
// message and wParam alone.
struct TReply {
    plat::UINT Msg = 0;
    plat::WPARAM WParam = 0;
};

// What a row's call may use: the hub, a window that takes the answers, and folders of the user's.
class TWindowContext {
public:
    // The window's handler holds this, so a context must stay where it was built. FWindow is the
    // last member: it is created once FReplies exists and destroyed before it, and no answer can
    // arrive at a list that is gone.
    TWindowContext(TWindowHub& aHub, bool aStoresRun)
        : Hub(*aHub.Hub), Stores(aHub), FStoresRun(aStoresRun),
          FWindow([this](plat::UINT aMsg, plat::WPARAM aWParam, plat::LPARAM) -> plat::LRESULT {
              // Answers are appended in order of arrival and none is removed. WaitFor, ReplyCount
              // and Answered rely on that.
              FReplies.push_back({aMsg, aWParam});
              return 0;
          }) {}

    [[nodiscard]] plat::HWND Handle() const { return FWindow.Handle(); }
    // The first answer aMsg; none at once when no store runs, as then nothing was asked.
    [[nodiscard]] std::optional<TReply> WaitFor(plat::UINT aMsg) {
        // Searches from the very first answer, so one that came before the call counts too. A row
        // that needs the answer to a later request of the same kind takes ReplyCount beforehand
        // and uses Answered.
        const auto found = [&]() -> std::optional<TReply> {
            for (const TReply& reply : FReplies)
                if (reply.Msg == aMsg)
                    return reply;
            return std::nullopt;
        };
        // The result of the wait is dropped because the search after it decides: if the wait ended
        // without the answer, the caller gets nullopt.
        if (FStoresRun)
            (void)SpinUntil([&] { return found().has_value(); });
        return found();
    }
    // The first answer aMsg after the first aFrom answers, if it has come.
    [[nodiscard]] std::optional<TReply> Answered(plat::UINT aMsg, size_t aFrom) const {
        // Looks once and does not wait, so the caller has to spin around it. With aFrom equal to
        // the present count it finds nothing until another answer arrives.
        for (size_t i = aFrom; i < FReplies.size(); ++i)
            if (FReplies[i].Msg == aMsg)
                return FReplies[i];
        return std::nullopt;
    }
    [[nodiscard]] size_t ReplyCount() const { return FReplies.size(); }
    // A folder of the user's, holding aFiles (name, contents).
    [[nodiscard]] QString Folder(const std::vector<std::pair<QString, QByteArray>>& aFiles = {}) {
        // Each call makes a new folder, and FFolders holds it until the context ends. The path
        // returned thus stays valid while a store is still reading from or writing to it.
        auto& folder = FFolders.emplace_back(std::make_unique<QTemporaryDir>());
        for (const auto& [name, contents] : aFiles) {
            QFile file(folder->filePath(name));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size());
        }
        return folder->path();
    }
    // Lists plain files and leaves out sub-folders, so a row can count what an export wrote into a
    // folder that was empty before.
    [[nodiscard]] static QStringList Files(const QString& aFolder) {
        return QDir(aFolder).entryList(QDir::Files);
    }

    // Gives -1 when the hub has no folders to hand out. In the run without stores that value goes
    // on as the parent folder, and the call under test must still answer its default.
    [[nodiscard]] int32_t FeedRoot() {
        TFeedFolder root;
        return Hub.Feeds().Feeds_GetAllFolders(root, false) ? root.FID : -1;
    }
    // The names of the root's sub-folders and, with their links, of every subscription below it.
    [[nodiscard]] QStringList FeedTree() {
        // A failed read and an empty tree both give an empty list. Rows that expect nothing stored
        // therefore get the same result with and without the stores.
        TFeedFolder root;
        QStringList names;
        if (!Hub.Feeds().Feeds_GetAllFolders(root, true))
            return names;
        const std::function<void(const TFeedFolder&)> walk = [&](const TFeedFolder& aFolder) {
            for (const TFeedSubscription& s : aFolder.FSubscriptions)
                names.append(s.name + u' ' + s.Link);
            for (const TFeedFolder& folder : aFolder.FSubFolders) {
                names.append(folder.FName);
                walk(folder);
            }
        };
        walk(root);
        return names;
    }
    // FolderID is not filled in. A row that wants the subscription below the root sets it from
    // FeedRoot.
    [[nodiscard]] static TFeedSubscription Subscription(const QString& aName, const QString& aLink) {
        TFeedSubscription s;
        s.name = aName;
        s.Link = aLink;
        s.update = 15;
        return s;
    }
    // A new mail account's Inbox, or 0.
    [[nodiscard]] int32_t Inbox() {
        // EMAIL_SetAccounts writes the new account's ID back into the vector it is given, and the
        // Inbox lookup below uses it. Each call hands over a fresh list, so a row that needs the
        // folder twice calls this once and keeps the number.
        std::vector<TMailAccount> accounts(1);
        accounts[0].Config.Name = u"Work"_s;
        accounts[0].Config.KeepAlive = 0;
        if (!Hub.MailNews().EMAIL_SetAccounts(accounts) || Stores.Mail == nullptr)
            return 0;
        return Stores.Mail->GetFolderID(accounts[0].Config.ID, TEmailDBThread::FolderInbox);
    }
    [[nodiscard]] int32_t ContactsRoot() {
        // Contacts_SelectAll only asks the store. The contacts can be copied from the hub once
        // CDBM_SELECTED_ALL has reached the window, hence the wait before the copy. Every failure,
        // a missing store included, gives -1.
        if (!Hub.Contacts().Contacts_SelectAll(Handle()) || !WaitFor(CDBM_SELECTED_ALL))
            return -1;
        TContactFolder root;
        return Hub.Contacts().Contacts_CopyContacts(root) ? root.FID : -1;
    }

    // A shortcut to the hub inside Stores. Both are references, so the TWindowHub must outlive the
    // context; the tests declare it first.
    TDownloadManager& Hub;
    TWindowHub& Stores;

private:
    bool FStoresRun = false;
    std::vector<TReply> FReplies;
    std::vector<std::unique_ptr<QTemporaryDir>> FFolders;
    plat::TMessageReceiver FWindow;
};

// One call and what it must give in both runs. A row names only what departs from the defaults:
// answer 1, no message to the window, and 0 without the stores. Call returns int64_t so that a
// bool, a count and -1 can all be compared.
struct TWindowRow {
    const char* Name = "";
    std::function<int64_t(TWindowContext& aContext)> Call;
    // With the stores.
    int64_t Answer = 1;
    // The answer the window gets (0: none) and its wParam.
    plat::UINT Reply = 0;
    // Looked at only when Reply is not 0. The 1 stands for success, and the stopped export is the
    // row that expects 0.
    plat::WPARAM ReplyWParam = 1;
    // Without the stores.
    int64_t Default = 0;
};

// Every row runs twice, with the stores and without. A Call must therefore reach its Default when
// nothing behind the hub answers, which is why the steps are chained with && or leave at the first
// failure, before any SpinUntil that could not succeed.
const TWindowRow kRows[] = {
    // Feeds: folders, subscriptions, import.
    {.Name = "Feeds_AddFolder takes a name as typed",
     .Call = [](TWindowContext& c) -> int64_t {
         return c.Hub.Feeds().Feeds_AddFolder(HostileName, c.FeedRoot()) &&
                c.FeedTree() == QStringList {HostileName};
     }},
    {.Name = "Feeds_AddFolder below a folder that does not exist",
     .Call = [](TWindowContext& c) -> int64_t { return c.Hub.Feeds().Feeds_AddFolder(u"Lost"_s, 9999); },
     .Answer = 0},
    {.Name = "Feeds_InsertSubsciption registers its update job",
     .Call = [](TWindowContext& c) -> int64_t {
         // The insert writes the new subscription's id back into s. The job may be registered
         // after the insert has answered, so its presence is waited for and not read once.
         TFeedSubscription s = TWindowContext::Subscription(u"Daily"_s, u"https://news.example.org/rss"_s);
         s.FolderID = c.FeedRoot();
         return c.Hub.Feeds().Feeds_InsertSubsciption(s) && s.id > 0 && SpinUntil([&] {
                    return c.Hub.JobSched_JobSchedulerItemTypeExists(TJobSchedulerItem::JobFeed);
                });
     }},
    {.Name = "Feeds_InsertSubsciption of a feed not on the web",
     .Call = [](TWindowContext& c) -> int64_t {
         // Three ways to miss the web: a file scheme, a script scheme and no scheme at all. The
         // parent folder is a real one, so the link is what remains to be refused.
         for (const QString& link :
              {u"file:///etc/passwd"_s, u"javascript:alert(1)"_s, u"feeds.example.org/rss"_s}) {
             TFeedSubscription s = TWindowContext::Subscription(u"Bad"_s, link);
             s.FolderID = c.FeedRoot();
             if (c.Hub.Feeds().Feeds_InsertSubsciption(s))
                 return 1;
         }
         // Refusing is not enough: none of the three attempts may have left a subscription or
         // folder in the store.
         return c.FeedTree().isEmpty() ? 0 : 1;
     },
     .Answer = 0},
    {.Name = "Feeds_SaveSubscription, a new one",
     .Call = [](TWindowContext& c) -> int64_t {
         // The subscription carries no id, which makes it a new one. The call's own answer says
         // that the request was taken; the result arrives at the window as
         // FEEDSDB_SUBSCRIPTION_SAVED.
         TFeedSubscription s = TWindowContext::Subscription(u"Edited"_s, u"http://edited.example.org/feed"_s);
         s.FolderID = c.FeedRoot();
         return c.Hub.Feeds().Feeds_SaveSubscription(c.Handle(), s);
     },
     .Reply = FEEDSDB_SUBSCRIPTION_SAVED},
    {.Name = "Feeds_SaveSubscription of a feed not on the web",
     .Call = [](TWindowContext& c) -> int64_t {
         return c.Hub.Feeds().Feeds_SaveSubscription(
             c.Handle(), TWindowContext::Subscription(u"Bad"_s, u"ftp://edited.example.org/feed"_s));
     },
     .Answer = 0},
    {.Name = "Feeds_ImportOPML of the file chosen, without its feed that is not on the web",
     .Call = [](TWindowContext& c) -> int64_t {
         const QString folder = c.Folder({{u"mine.opml"_s, Opml}});
         return c.Hub.Feeds().Feeds_ImportOPML(QDir(folder).filePath(u"mine.opml"_s), u"Imported"_s) &&
                c.FeedTree() ==
                    QStringList {u"Imported"_s, u"Birds"_s, u"Daily https://news.example.org/rss"_s};
     }},
    {.Name = "Feeds_ImportOPML of a path that names no file the user chose",
     .Call = [](TWindowContext& c) -> int64_t {
         const QString folder = c.Folder({{u"mine.opml"_s, Opml}});
         // The relative path leads to the very file that the row above imports when named in full,
         // so existing is not enough to be accepted. The others are a folder, a file that is not
         // there, a name ending in a line break, and an empty string.
         const QString relative = QDir::current().relativeFilePath(QDir(folder).filePath(u"mine.opml"_s));
         for (const QString& path : {relative, folder, QDir(folder).filePath(u"none.opml"_s),
                                     QDir(folder).filePath(u"mine.opml\n"_s), QString()})
             if (c.Hub.Feeds().Feeds_ImportOPML(path, u"Imported"_s))
                 return 1;
         return c.FeedTree().isEmpty() ? 0 : 1;
     },
     .Answer = 0},
    {.Name = "Feeds_SetAllFolders leaves out a feed not on the web",
     .Call = [](TWindowContext& c) -> int64_t {
         TFeedFolder tree;
         tree.FName = u"Handed"_s;
         tree.FSubscriptions = {TWindowContext::Subscription(u"Web"_s, u"https://web.example.org/"_s),
                                TWindowContext::Subscription(u"Disk"_s, u"file:///home/"_s)};
         return c.Hub.Feeds().Feeds_SetAllFolders(tree) &&
                c.FeedTree() == QStringList {u"Handed"_s, u"Web https://web.example.org/"_s};
     }},
    {.Name = "Feeds_DeleteFolder",
     .Call = [](TWindowContext& c) -> int64_t {
         TFeedFolder tree;
         tree.FName = u"Gone"_s;
         if (!c.Hub.Feeds().Feeds_SetAllFolders(tree))
             return 0;
         // The folder's number is taken from what the hub reads back, not from the tree handed in.
         // The check for an empty list must come before front().
         TFeedFolder root;
         if (!c.Hub.Feeds().Feeds_GetAllFolders(root, false) || root.FSubFolders.empty())
             return 0;
         return c.Hub.Feeds().Feeds_DeleteFolder(root.FSubFolders.front().FID) && c.FeedTree().isEmpty();
     }},
    {.Name = "Feeds_SetArtFlags and Feeds_GetArtFlags",
     .Call = [](TWindowContext& c) -> int64_t {
         // The other slots keep what InitArticlesFlagsCfgArray put there. Comparing the whole
         // array shows that slot 5 came back as typed and that its neighbours did not change.
         TArticlesFlagsCfgArray rules;
         InitArticlesFlagsCfgArray(rules);
         rules[5] = {.Field = 1, .ImageIdx = 2, .SearchStr = HostileName, .Description = u"Odd"_s};
         TArticlesFlagsCfgArray read;
         return c.Hub.Feeds().Feeds_SetArtFlags(rules) && c.Hub.Feeds().Feeds_GetArtFlags(read) &&
                read == rules;
     }},
    {.Name = "Feeds_ToggleMessageFlags of no label",
     .Call = [](TWindowContext& c) -> int64_t { return c.Hub.Feeds().Feeds_ToggleMessageFlags(16, {1}); },
     .Answer = 0},
    {.Name = "Feeds_FullCheck",
     .Call = [](TWindowContext& c) -> int64_t { return c.Hub.Feeds_FullCheck(c.Handle()); },
     .Reply = DBM_CHECK_DONE},

    // Mail: accounts, export and import.
    {.Name = "EMAIL_SetAccounts registers the new account's check",
     .Call = [](TWindowContext& c) -> int64_t {
         // Checks in order that the account got an ID, that it reads back alone and with its name
         // as typed, and that its mail job appears. The job is waited for because it may come
         // after the accounts were stored.
         std::vector<TMailAccount> accounts(1);
         accounts[0].Config.Name = HostileName;
         accounts[0].Config.KeepAlive = 600000;
         std::vector<TMailAccount> read;
         return c.Hub.MailNews().EMAIL_SetAccounts(accounts) && accounts[0].Config.ID > 0 &&
                c.Hub.MailNews().EMAIL_GetAccounts(read) && read.size() == 1 &&
                read[0].Config.Name == HostileName && SpinUntil([&] {
                    return c.Hub.JobSched_JobSchedulerItemTypeExists(TJobSchedulerItem::JobMail);
                });
     }},
    {.Name = "EMAIL_ImportMessages from the folder chosen",
     .Call = [](TWindowContext& c) -> int64_t {
         return c.Hub.MailNews().EMAIL_ImportMessages(c.Folder({{u"hello.eml"_s, Message}}), c.Handle(),
                                                      c.Inbox());
     },
     .Reply = EMAILDB_IMPORT_DONE},
    {.Name = "EMAIL_ExportMessages into the folder chosen",
     .Call = [](TWindowContext& c) -> int64_t {
         // Kept in a variable since a second call of Inbox would hand the hub another account
         // list, and the export must read the folder the import filled.
         const int32_t inbox = c.Inbox();
         if (!c.Hub.MailNews().EMAIL_ImportMessages(c.Folder({{u"hello.eml"_s, Message}}), c.Handle(),
                                                    inbox) ||
             !c.WaitFor(EMAILDB_IMPORT_DONE))
             return 0;
         // A new, empty folder, so the single file found in it must be the one message imported
         // above.
         const QString target = c.Folder();
         return c.Hub.MailNews().EMAIL_ExportMessages(target, c.Handle(), inbox) &&
                c.WaitFor(EMAILDB_EXPORT_DONE) && TWindowContext::Files(target).size() == 1;
     },
     .Reply = EMAILDB_EXPORT_DONE},
    {.Name = "EMAIL_StopProcessing ends an export under way",
     .Call = [](TWindowContext& c) -> int64_t {
         // Large enough that the export is still running when the request to stop arrives. Finding
         // fewer than 2000 files afterwards shows that it was cut short.
         constexpr int Count = 2000;
         std::vector<std::pair<QString, QByteArray>> files;
         for (int i = 0; i < Count; ++i)
             files.emplace_back(
                 u"m%1.eml"_s.arg(i),
                 // The store takes a message once by its subject, sender and date.
                 QByteArray(Message).replace("Subject: Hello", "Subject: Hello " + QByteArray::number(i)));
         const int32_t inbox = c.Inbox();
         if (!c.Hub.MailNews().EMAIL_ImportMessages(c.Folder(files), c.Handle(), inbox) ||
             !c.WaitFor(EMAILDB_IMPORT_DONE))
             return 0;
         const QString target = c.Folder();
         // Taken before the export is asked for, so its answer cannot slip in ahead of the mark,
         // and whatever the window got earlier is ignored.
         const size_t before = c.ReplyCount();
         if (!c.Hub.MailNews().EMAIL_ExportMessages(target, c.Handle(), inbox))
             return 0;
         // Asked to stop until the store is at work and takes it (it takes it only then).
         std::optional<TReply> done;
         (void)SpinUntil([&] {
             static_cast<void>(c.Hub.MailNews().EMAIL_StopProcessing());
             done = c.Answered(EMAILDB_EXPORT_DONE, before);
             return done.has_value();
         });
         // Both signs are needed: the window was told 0, and files are missing. The test then
         // finds the same answer again through WaitFor and compares its wParam once more.
         return done && done->WParam == 0 && TWindowContext::Files(target).size() < Count;
     },
     .Reply = EMAILDB_EXPORT_DONE,
     // Told as an export that did not finish.
     .ReplyWParam = 0},
    {.Name = "EMAIL_ExportMessages and EMAIL_ImportMessages to a path the user did not choose",
     .Call = [](TWindowContext& c) -> int64_t {
         // Each path is tried for export and for import. One is a relative path to an existing
         // folder, one a file where a folder is wanted, one empty and one missing. Folder 1 is
         // just a number here, as the path has to be refused whatever it is.
         const QString folder = c.Folder({{u"hello.eml"_s, Message}});
         const QString relative = QDir::current().relativeFilePath(folder);
         for (const QString& path : {relative, QDir(folder).filePath(u"hello.eml"_s), QString(),
                                     QDir(folder).filePath(u"missing"_s)})
             if (c.Hub.MailNews().EMAIL_ExportMessages(path, c.Handle(), 1) ||
                 c.Hub.MailNews().EMAIL_ImportMessages(path, c.Handle(), 1))
                 return 1;
         return 0;
     },
     .Answer = 0},
    {.Name = "EMAIL_FullCheck",
     .Call = [](TWindowContext& c) -> int64_t { return c.Hub.EMAIL_FullCheck(c.Handle()); },
     .Reply = DBM_CHECK_DONE},

    // News: servers and subscriptions.
    {.Name = "NNTP_StoreServer",
     .Call = [](TWindowContext& c) -> int64_t {
         return c.Hub.MailNews().NNTP_StoreServer(u"news.example.org"_s, 119, u"ann"_s, QString()) > 0;
     }},
    {.Name = "NNTP_StoreServer of more than a host or a port outside the range",
     .Call = [](TWindowContext& c) -> int64_t {
         // The first five hosts carry a user, a path, a query, a space or nothing at all, each
         // with a port that would do. The last two have a proper host and a port just outside 1 to
         // 65535, so each case has a single reason to be refused.
         const struct {
             QString Host;
             int32_t Port;
         } cases[] = {{u"ann@news.example.org"_s, 119},
                      {u"news.example.org/evil"_s, 119},
                      {u"news.example.org?x"_s, 119},
                      {u"news example"_s, 119},
                      {QString(), 119},
                      {u"news.example.org"_s, 0},
                      {u"news.example.org"_s, 65536}};
         for (const auto& server : cases)
             if (c.Hub.MailNews().NNTP_StoreServer(server.Host, server.Port, QString(), QString()) != 0)
                 return 1;
         return 0;
     },
     .Answer = 0},
    {.Name = "NNTP_FindNewsgroup of a group no list named",
     .Call = [](TWindowContext& c) -> int64_t {
         (void)c.Hub.MailNews().NNTP_StoreServer(u"news.example.org"_s, 119, QString(), QString());
         // The server was stored just before, so the group is the one thing unknown. Without the
         // stores the answer is -1 as well, which is why the row sets both Answer and Default.
         return c.Hub.MailNews().NNTP_FindNewsgroup(u"news.example.org"_s, u"comp.lang.corvid"_s);
     },
     .Answer = -1,
     .Default = -1},
    {.Name = "NNTP_FullCheck",
     .Call = [](TWindowContext& c) -> int64_t { return c.Hub.NNTP_FullCheck(c.Handle()); },
     .Reply = DBM_CHECK_DONE},

    // Contacts: a new contact, export and import.
    {.Name = "Contacts_SaveContact",
     .Call = [](TWindowContext& c) -> int64_t {
         // ContactsRoot first makes the hub select all contacts, so the card is saved below a root
         // that has been read. The window then gets CDBM_SELECTED_ALL before CDBM_SAVED_CONTACT,
         // and the test looks for the latter.
         TVCard card;
         return card.LoadFromString(Card) &&
                c.Hub.Contacts().Contacts_SaveContact(c.Handle(), c.ContactsRoot(), card);
     },
     .Reply = CDBM_SAVED_CONTACT},
    {.Name = "Contacts_Export into the folder chosen",
     .Call = [](TWindowContext& c) -> int64_t {
         TVCard card;
         // Waits for the save to be confirmed before exporting, because the save is answered by
         // message and the export needs the contact to be stored. The list compared holds exactly
         // one file, so an extra one fails the row too.
         if (!card.LoadFromString(Card) ||
             !c.Hub.Contacts().Contacts_SaveContact(c.Handle(), c.ContactsRoot(), card) ||
             !c.WaitFor(CDBM_SAVED_CONTACT))
             return 0;
         const QString target = c.Folder();
         return c.Hub.Contacts().Contacts_Export(c.Handle(), target, true) && c.WaitFor(CDBM_EXPORTED) &&
                TWindowContext::Files(target) == QStringList {u"1.vcf"_s};
     },
     .Reply = CDBM_EXPORTED},
    {.Name = "Contacts_Import from the folder chosen",
     .Call = [](TWindowContext& c) -> int64_t {
         return c.Hub.Contacts().Contacts_Import(c.Handle(), c.Folder({{u"ann.vcf"_s, Card.toUtf8()}}));
     },
     .Reply = CDBM_IMPORTED},
    {.Name = "Contacts_Export and Contacts_Import with a path the user did not choose",
     .Call = [](TWindowContext& c) -> int64_t {
         const QString folder = c.Folder({{u"ann.vcf"_s, Card.toUtf8()}});
         const QString relative = QDir::current().relativeFilePath(folder);
         // Besides a relative path, a file and an empty string, this tries the real folder with a
         // tab added: a control character must lead to a refusal.
         for (const QString& path :
              {relative, QDir(folder).filePath(u"ann.vcf"_s), QString(), folder + u"\t"_s})
             if (c.Hub.Contacts().Contacts_Export(c.Handle(), path, true) ||
                 c.Hub.Contacts().Contacts_Import(c.Handle(), path))
                 return 1;
         return 0;
     },
     .Answer = 0},

    // Signatures.
    {.Name = "Signatures_SetSignatureInfoArray and Signatures_GetSignatureInfoArray",
     .Call = [](TWindowContext& c) -> int64_t {
         // The list is set and read back through the calls that answer directly. The row below
         // uses the overload that takes a window and gets its answer as a message.
         std::vector<TSignatureInfo> signatures(1);
         signatures[0].name = HostileName;
         signatures[0].contents = u"-- \nAnn"_s;
         signatures[0].modified = true;
         std::vector<TSignatureInfo> read;
         return c.Hub.Contacts().Signatures_SetSignatureInfoArray(signatures) &&
                c.Hub.Contacts().Signatures_GetSignatureInfoArray(read) && read.size() == 1 &&
                read[0].name == HostileName;
     }},
    {.Name = "Signatures_GetSignatureInfoArray, posted",
     .Call = [](TWindowContext& c) -> int64_t {
         return c.Hub.Contacts().Signatures_GetSignatureInfoArray(c.Handle());
     },
     .Reply = TSignatureDBThread::SDB_GOT_SIGNATURES},
};

// The lookup lists belong to the fixture, so they are in place before a test makes a hub and
// outlast every hub made in a test body.
class HubWindowFacades : public ::testing::Test {
protected:
    TScopedLookupLists FTables {TScopedLookupLists::TTables::NamesAndMimeTypes};
};

TEST_F(HubWindowFacades, EachAnswersAndItsStoreReplies) {
    for (const TWindowRow& row : kRows) {
        SCOPED_TRACE(row.Name);
        // A hub of its own for each row, so that no row sees what another stored.
        TWindowHub hub(true);
        ASSERT_TRUE(hub.Started);
        // Declared after the hub, so its window and folders go first when the row ends.
        TWindowContext context(hub, true);
        EXPECT_EQ(row.Call(context), row.Answer);
        if (row.Reply == 0)
            continue;
        // For a row that has already waited for this message itself, the search finds the recorded
        // answer at once.
        const std::optional<TReply> reply = context.WaitFor(row.Reply);
        ASSERT_TRUE(reply.has_value()) << "the store answered the window";
        EXPECT_EQ(reply->WParam, row.ReplyWParam);
    }
}

// One hub serves all rows here, as no store is there to carry anything from one to the next.
// Replies are not checked, and the context is told that no store runs, so that its waits return at
// once.
TEST_F(HubWindowFacades, EachAnswersItsDefaultWithoutItsStore) {
    TWindowHub hub(false);
    ASSERT_TRUE(hub.Started);
    for (const TWindowRow& row : kRows) {
        SCOPED_TRACE(row.Name);
        TWindowContext context(hub, false);
        EXPECT_EQ(row.Call(context), row.Default);
    }
}

// The item a feed update brings becomes the stored item the feeds tab lists.
TEST(HubFeedsStoredItem, ThePageIsTheContentsElseTheDescriptionElseTheTitle) {
    // Each case empties one more field, so the page has to come from the next in line: contents,
    // then description, then title.
    const struct {
        const char* Name;
        QString Contents;
        QString Description;
        QString Expected;
    } cases[] = {
        {"contents", u"<p>All</p>"_s, u"<b>Some</b>"_s, u"<p>All</p>"_s},
        {"description", QString(), u"<b>Some</b>"_s, u"<b>Some</b>"_s},
        {"title", QString(), QString(), u"<i>Title</i>"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TFeedItem item;
        // The raw and the plain title differ on purpose: the page must fall back to the raw one
        // with its markup, while the stored Title must be the plain one.
        item.Title_raw = u"<i>Title</i>"_s;
        item.Title = u"Title"_s;
        item.Contents = c.Contents;
        item.Description_raw = c.Description;
        item.SubscriptionID = 3;
        // Uses the full 64 bits with the highest one set, so a hash cut to 32 bits on the way
        // would not compare equal. The date 46000.25 has an exact binary form, so comparing it
        // with == is sound.
        item.Hash = 0xFEDCBA9876543210ULL;
        item.Flags = 0x1080;
        item.Date = 46000.25;
        const TStoredFeedItem stored = THubFeeds::StoredItem(item);
        EXPECT_EQ(stored.HTML, c.Expected);
        EXPECT_EQ(stored.Title, u"Title"_s);
        EXPECT_EQ(stored.SubscriptionID, 3);
        EXPECT_EQ(stored.Hash, 0xFEDCBA9876543210ULL);
        EXPECT_EQ(stored.Flags, 0x1080);
        EXPECT_EQ(stored.Date, 46000.25);
    }
}

} // namespace
