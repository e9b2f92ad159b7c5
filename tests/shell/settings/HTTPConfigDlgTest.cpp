/*
 * Drives the settings dialog through its controls and click handlers and checks what it shows,
 * what it writes and in which order. The fixture's Hub plays the engine and Stores the cookie
 * store; both write down the calls they get, and hooks replace the message boxes and the text
 * prompt, so that no test waits for a user. Open builds a new dialog over the same Hub, so a test
 * can press OK and open again to work on what was stored. Long store jobs are answered by window
 * messages, which are handled only while the event loop runs; such tests spin until the dialog is
 * no longer busy.
 */
#include "shell/settings/HTTPConfigDlg.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include "DesktopToolsStub.h"
#include "ModalWatch.h"
#include "RecordingEngineSettings.h"
#include "broker/stores/StoreRequestAccess.h"
#include "core/tables/NameTableNumbers.h"
#include "i18n/TranslationsEx.h"
#include "platform/base/Messages.h"
#include "storage/CacheDBThread.h"
#include "storage/DatabaseMessages.h"
#include "support/Printers.h"
#include "support/SpinUntil.h"

using namespace Qt::StringLiterals;

namespace {

// Expected texts are fetched by number from the same translations, so the checks hold for the
// language that is loaded.
QString Text(int32_t aIndex) {
    return GlobalTranslations().GetItem(aIndex);
}

// An error box as the hook set in Open records it: the prefix tells it from an information box
// with the same text.
QString Error(int32_t aText) {
    return u"E:"_s + Text(aText);
}

QString Info(int32_t aText) {
    return u"I:"_s + Text(aText);
}

// Every write of an OK without changes to the phishing boxes, the protocols or the start-up pages.
const QStringList PlainOkWrites {u"MaxHistoryLongevity"_s,
                                 u"AutomaticCacheClearInterval"_s,
                                 u"DefaultSearchEngine"_s,
                                 u"UsePhishTank"_s,
                                 u"UseSafeBrowsing"_s,
                                 u"PhishTankList"_s,
                                 u"SafeBrowsingService"_s,
                                 u"SafeBrowsingKey"_s,
                                 u"UseSearchSuggestionService"_s,
                                 u"UseEDM"_s,
                                 u"EDMExecutable"_s,
                                 u"EDMParameters"_s,
                                 u"AskCloseSeveralTabs"_s,
                                 u"DefaultWebBrowserEngine"_s,
                                 u"HTTP_SetConfigInfo"_s,
                                 u"SpeedDialBkgType"_s,
                                 u"SpeedDialBkgColor"_s,
                                 u"SpeedDialBkgImage"_s,
                                 u"SpeedDialBkgStretch"_s,
                                 u"SpeedDialBkgProportional"_s,
                                 u"SpeedDialBkgCenter"_s,
                                 u"SpeedDialItemColor"_s,
                                 u"SpeedDialRows"_s,
                                 u"SpeedDialCols"_s,
                                 u"SpeedDialItemAlfa"_s,
                                 u"SpeedDialImgQuality"_s,
                                 u"SpeedDialItemSize"_s,
                                 u"NewBrowserTab"_s,
                                 u"BrowserStartupTask"_s};

// The cookie store's side of the hub: writes down what the cookies window asks for.
class TRecordingStoreRequests final : public TStoreRequestAccess {
public:
    bool History_SelectAllHistory(plat::HWND) override { return Request(u"History_SelectAllHistory"_s); }
    bool History_InsertHistoryItem(const QString&, const QString&) override {
        return Request(u"History_InsertHistoryItem"_s);
    }
    bool History_CopyToData(THistoryData&) override { return Request(u"History_CopyToData"_s); }
    bool History_DeleteOldHistoryItems(plat::HWND, bool) override {
        return Request(u"History_DeleteOldHistoryItems"_s);
    }
    bool Cache_Delete(plat::HWND) override { return Request(u"Cache_Delete"_s); }
    bool Cookies_Delete(plat::HWND) override { return Request(u"Cookies_Delete"_s); }
    // Keeps the window that is to get the answer, so that a test can tell the cookies window from
    // the settings dialog.
    bool GetAllCookies(plat::HWND aHandle) override {
        AnswerWindow = aHandle;
        return Request(u"GetAllCookies"_s);
    }
    // Reports success and leaves the passed list as it was.
    bool CopyCookieResults(TFastList<TBrowserCookie>&) override { return Request(u"CopyCookieResults"_s); }
    bool Cookies_DeleteByID(plat::HWND, int32_t) override { return Request(u"Cookies_DeleteByID"_s); }

    // Names of the requests in the order they came.
    QStringList Requests;
    plat::HWND AnswerWindow = 0;

private:
    // Notes the name and reports the request as accepted; no answer message is posted.
    bool Request(const QString& aName) {
        Requests.append(aName);
        return true;
    }
};

// The list address SetUp stores, so that the phishing box has a service and can be used; a test
// that needs it greyed erases the setting.
const QString PhishingList = u"https://lists.example/data/k/online-valid.csv.bz2"_s;

class HTTPConfigDlgTest : public ::testing::Test {
protected:
    // Both protections are switched on, but only the phishing list gets an address here; the Safe
    // Browsing service is left unset.
    void SetUp() override {
        Hub.Values[u"UsePhishTank"_s] = true;
        Hub.Values[u"UseSafeBrowsing"_s] = true;
        Hub.Values[u"PhishTankList"_s] = PhishingList;
        Hub.Info.PrinterMarginsLeft = 50;
        Hub.Info.ReadTimeOut = 3000;
    }

    // Shows a new dialog on the fixture's Hub and Stores. An earlier dialog is destroyed by the
    // assignment, so widget pointers must not be kept across two calls. Hub, Boxes and Typed are
    // not reset; a test that opens twice clears what it compares.
    void Open(bool aDefaultPage = true, int32_t aTabIdx = -1) {
        Dlg = std::make_unique<THTTPConfigDlg>(nullptr, aDefaultPage, aTabIdx);
        Dlg->AfterConstruction();
        // Records the box instead of showing it, as a modal box would stop the test.
        Dlg->SetBox([this](bool aError, const QString& aText) {
            Boxes.append((aError ? u"E:"_s : u"I:"_s) + aText);
        });
        // Typed is read when the prompt comes up, so a test may set it before or after Open; while
        // it is empty the prompt returns no text.
        Dlg->SetAskText([this](bool, const QString&) { return Typed; });
        // A fixed locale keeps margin texts independent of the machine.
        Dlg->SetLocale(QLocale(QLocale::German, QLocale::Germany));
        Dlg->SetDownloadManager(&Hub);
        Dlg->SetStoreRequests(&Stores);
        Dlg->UpdateTranslation();
        Dlg->show();
    }

    // Hub and Stores stand before Dlg because members are destroyed in reverse order: the dialog
    // must go before the objects whose addresses it was given.
    TRecordingEngineSettings Hub;
    TRecordingStoreRequests Stores;
    std::unique_ptr<THTTPConfigDlg> Dlg;
    // Boxes shown so far, each with its E: or I: prefix; they add up across dialogs until a test
    // clears them.
    QStringList Boxes;
    // What the text prompt answers.
    std::optional<QString> Typed;
};

// With the default-page flag set the index is ignored, so 14 still opens the general page. Without
// it, -1 means the content types, 14 the speed dial, and 20, beyond the last page, falls back to
// the general page.
TEST_F(HTTPConfigDlgTest, OpensOnTheAskedPage) {
    struct TCase {
        bool DefaultPage;
        int32_t TabIdx;
        int32_t Page;
    };
    const TCase cases[] = {{true, 14, THTTPConfigDlg::GeneralTp},
                           {false, -1, THTTPConfigDlg::MimeTypesTp},
                           {false, 14, THTTPConfigDlg::SpeedDialTp},
                           {false, 20, THTTPConfigDlg::GeneralTp}};
    for (const TCase& c : cases) {
        Open(c.DefaultPage, c.TabIdx);
        EXPECT_EQ(Dlg->CurrentPage(), c.Page) << c.DefaultPage << " " << c.TabIdx;
    }
}

// The strip names the fifteen pages, every one shown; the data-base page holds its
// five check buttons top down, the speed-dial page its translated lists.
TEST_F(HTTPConfigDlgTest, PagesShowTheirEntriesAndButtonsInOrder) {
    Open();
    // Text numbers in page order; they are not ascending, so a swapped page shows up at once.
    const int32_t strip[] = {780, 862, 867, 863, 868, 864, 865, 866, 869, 773, 870, 782, 1346, 1640, 1630};
    ASSERT_EQ(Dlg->TabStrip->count(), THTTPConfigDlg::PageCount);
    for (int32_t page = 0; page < THTTPConfigDlg::PageCount; ++page) {
        EXPECT_EQ(Dlg->TabStrip->item(page)->text(), Text(strip[page])) << page;
        EXPECT_FALSE(Dlg->TabStrip->item(page)->isHidden()) << page;
    }
    // A widget counts as visible only while its page is the current one, so the page is switched
    // before its buttons are checked.
    Dlg->TabStrip->setCurrentRow(THTTPConfigDlg::DataBaseTp);
    const std::pair<QPushButton*, int32_t> checks[] = {{Dlg->CheckBtn, 946},
                                                       {Dlg->CookiesCheckBtn, 947},
                                                       {Dlg->BookmarksCheckBtn, 948},
                                                       {Dlg->PhishtankCheckBtn, 1370},
                                                       {Dlg->SafeBrowsingCheckBtn, 1371}};
    // Below any real position, so that the first button passes even at the top edge.
    int previous = -1;
    for (const auto& [button, text] : checks) {
        ASSERT_TRUE(button->isVisible()) << text;
        EXPECT_EQ(button->text(), Text(text));
        // Positions are mapped to the dialog, which makes them comparable even if the buttons have
        // different parents.
        EXPECT_GT(button->mapTo(Dlg.get(), QPoint()).y(), previous) << text;
        previous = button->mapTo(Dlg.get(), QPoint()).y();
    }
    EXPECT_EQ(Dlg->ImgQualityCbx->itemText(0), Text(1811));
    EXPECT_EQ(Dlg->SizeCbx->itemText(2), Text(1816));
    EXPECT_EQ(Dlg->NewTabCmb->itemText(1), Text(1629));
    EXPECT_EQ(Dlg->AddStartupBtn->toolTip(), Text(1641));
}

// No service is built in: a protection whose service is not set is greyed with a tip saying so,
// and the status says pages are not checked; naming the service gives the stored choice back.
TEST_F(HTTPConfigDlgTest, AProtectionWithoutItsServiceIsGreyedAndTheStatusSaysSo) {
    Hub.Values.erase(u"PhishTankList"_s);
    Open(false, THTTPConfigDlg::SecurityTp);
    // Puts both boxes and the status line into one string, such as "greyed off tip, enabled on |
    // ...", so that each step compares the whole state at once.
    const auto state = [this] {
        QStringList state;
        for (QCheckBox* box : {Dlg->PhishTankChk, Dlg->SafeBrowsingChk})
            state.append(u"%1%2%3"_s.arg(box->isEnabled() ? u"enabled"_s : u"greyed"_s,
                                         box->isChecked() ? u" on"_s : u" off"_s,
                                         box->toolTip().contains(u"configured"_s) ? u" tip"_s : u""_s));
        return state.join(u", "_s) + u" | "_s + Dlg->PhishingStatusLbl->text();
    };
    const QString none = u"Pages are not checked against phishing or Safe Browsing lists."_s;
    EXPECT_EQ(state(), u"greyed off tip, greyed off tip | "_s + none);
    EXPECT_TRUE(Dlg->PhishingStatusLbl->isVisible());
    Dlg->SafeBrowsingServiceEdt->setText(u"ftp://sb.example"_s);
    EXPECT_EQ(state(), u"greyed off tip, greyed off tip | "_s + none) << "only a web address is a service";
    // The box comes back ticked because the stored setting is on, although it was shown unticked
    // while greyed.
    Dlg->SafeBrowsingServiceEdt->setText(u"http://127.0.0.1:8080"_s);
    EXPECT_EQ(state(), u"greyed off tip, enabled on | Pages are checked against: "_s + Text(1349) + u"."_s);
    Dlg->SafeBrowsingChk->setChecked(false);
    EXPECT_EQ(state(), u"greyed off tip, enabled off | "_s + none);
    // Taking the service away and naming it again must not bring back the stored "on": the user
    // has unticked the box in this dialog, and that is the newer choice.
    Dlg->SafeBrowsingServiceEdt->clear();
    Dlg->SafeBrowsingServiceEdt->setText(u"http://127.0.0.1:8080"_s);
    EXPECT_EQ(state(), u"greyed off tip, enabled off | "_s + none) << "the user's choice is kept";
    Dlg->SafeBrowsingKeyEdt->setText(u"key 1"_s);
    // The key is hidden on screen but stored as typed.
    EXPECT_EQ(Dlg->SafeBrowsingKeyEdt->echoMode(), QLineEdit::Password);
    Dlg->OKBtnClick();
    // The greyed box keeps its stored choice; the service goes with it.
    EXPECT_EQ(std::get<bool>(Hub.Values[u"UsePhishTank"_s]), true);
    EXPECT_EQ(std::get<bool>(Hub.Values[u"UseSafeBrowsing"_s]), false);
    EXPECT_EQ(std::get<QString>(Hub.Values[u"SafeBrowsingService"_s]), u"http://127.0.0.1:8080"_s);
    EXPECT_EQ(std::get<QString>(Hub.Values[u"SafeBrowsingKey"_s]), u"key 1"_s);
    EXPECT_EQ(std::get<QString>(Hub.Values[u"PhishTankList"_s]), QString());
    EXPECT_TRUE(Hub.Calls.contains(u"AddSafeBrowsingJobs"_s)) << "a new service fetches its lists";
}

TEST_F(HTTPConfigDlgTest, OkWritesEverySettingInItsOrderAndOnlyChangedListsAndPhishingJobs) {
    Open();
    Dlg->OKBtnClick();
    // Comparing the whole list catches a missing, an extra and a misplaced write alike.
    EXPECT_EQ(Hub.Calls, PlainOkWrites);
    EXPECT_FALSE(Dlg->isVisible());

    // The Hub outlives the dialog, so the calls of the first OK must go before the second run is
    // compared.
    Hub.Calls.clear();
    Typed = u"https://example.org/Start"_s;
    Open();
    Dlg->PhishTankChk->setChecked(false);
    // Row -1 and ID -1 stand for a new entry; an edit passes the entry's own row and ID.
    Dlg->StoreProtocol(-1, -1, SchemeNumber::Irc, QString());
    Dlg->AddStartupBtnClick();
    Dlg->OKBtnClick();
    QStringList expected = PlainOkWrites;
    // The three changes add their calls at fixed places: the list jobs directly after the
    // configuration is stored, the protocols just before the new-tab setting, the start-up pages
    // at the very end. Each place is looked up by name in the list as it stands, so the first
    // insertion does not upset the second.
    expected.insert(expected.indexOf(u"HTTP_SetConfigInfo"_s) + 1, u"AddSafeBrowsingJobs"_s);
    expected.insert(expected.indexOf(u"NewBrowserTab"_s), u"SaveProtocolList"_s);
    expected << u"CopyStartupPagesFromList"_s << u"SaveStartupPages"_s;
    EXPECT_EQ(Hub.Calls, expected);
    EXPECT_EQ(Hub.StartupPages, QStringList {u"https://example.org/Start"_s});
    ASSERT_EQ(Hub.Protocols.Count(), 1);
    EXPECT_EQ(Hub.Protocols.Items[0]->FScheme, SchemeNumber::Irc);
    EXPECT_EQ(std::get<bool>(Hub.Values[u"UsePhishTank"_s]), false);
}

// Protocols are held in the dialog until OK, so rejecting drops them. Removing a content type acts
// on the Hub at once, and Cancel does not undo it.
TEST_F(HTTPConfigDlgTest, CancelStoresNothingButKeepsContentTypeChanges) {
    Hub.Types = {u"text/html"_s};
    // The three lists run in parallel: one type, its action text and its action number share an
    // index.
    Hub.Actions = {u"Default"_s};
    Hub.ActionNumbers = {0};
    Open();
    Dlg->StoreProtocol(-1, -1, SchemeNumber::Mailto, u"/usr/bin/mailer"_s);
    Dlg->MimeTypeSG->setCurrentCell(0, 0);
    Dlg->RemoveMimeTypeBtnClick();
    Dlg->reject();
    EXPECT_TRUE(Hub.Calls.isEmpty());
    EXPECT_EQ(Hub.Protocols.Count(), 0);
    EXPECT_TRUE(Hub.Types.isEmpty());
}

// The position check must come before the first write: a conflict leaves the Hub untouched, turns
// to the printing page and keeps edits on other pages.
TEST_F(HTTPConfigDlgTest, SharedPrintPositionKeepsTheDialogOpenWithTheEdits) {
    Open();
    Dlg->HomePageEdt->setText(u"https://edited.example/"_s);
    Dlg->TitleCmb->setCurrentIndex(1);
    Dlg->TimeCmb->setCurrentIndex(1);
    Dlg->OKBtnClick();
    EXPECT_EQ(Boxes, QStringList {Error(45)});
    EXPECT_TRUE(Hub.Calls.isEmpty());
    EXPECT_TRUE(Dlg->isVisible());
    EXPECT_EQ(Dlg->CurrentPage(), THTTPConfigDlg::PrintingTp);
    EXPECT_EQ(Dlg->HomePageEdt->text(), u"https://edited.example/");

    // Both "Not shown" is no conflict.
    Dlg->TitleCmb->setCurrentIndex(0);
    Dlg->TimeCmb->setCurrentIndex(0);
    // The same dialog is confirmed again, so the home page typed before the refusal must now be
    // stored.
    Dlg->OKBtnClick();
    EXPECT_FALSE(Dlg->isVisible());
    EXPECT_EQ(Hub.Info.HomePage, u"https://edited.example/");
}

TEST_F(HTTPConfigDlgTest, StoreButtonsWaitForTheStoreAndShowItsAnswer) {
    struct TCase {
        void (THTTPConfigDlg::*Click)();
        const char* Request;
        plat::UINT Answer;
        int32_t Success;
        int32_t Failure;
        // Whether the button panel stays enabled during the wait; of these cases only clearing the
        // history leaves it so.
        bool ButtonsUsable;
    };
    const TCase cases[] = {
        {&THTTPConfigDlg::CheckBtnClick, "Cache_FullCheck", DBM_CHECK_DONE, 24, 25, false},
        {&THTTPConfigDlg::CookiesCheckBtnClick, "Cookies_FullCheck", DBM_CHECK_DONE, 24, 25, false},
        {&THTTPConfigDlg::BookmarksCheckBtnClick, "Bookmark_FullCheck", DBM_CHECK_DONE, 24, 25, false},
        {&THTTPConfigDlg::PhishtankCheckBtnClick, "Phishtank_FullCheck", DBM_CHECK_DONE, 24, 25, false},
        {&THTTPConfigDlg::SafeBrowsingCheckBtnClick, "SafeBrowsing_FullCheck", DBM_CHECK_DONE, 24, 25, false},
        {&THTTPConfigDlg::DeleteBtnClick, "Cache_Delete", DBM_CACHE_CLEARED, 26, 27, false},
        {&THTTPConfigDlg::DeleteCookiesBtnClick, "Cookies_Delete", DBM_ALL_COOKIES_DELETED, 30, 31, false},
        {&THTTPConfigDlg::ClearBrowsingHistoryBtnClick, "History_ClearAll", TCacheDBThread::HISTORY_DELETED,
         26, 27, true},
    };
    // One dialog serves all sixteen rounds, eight buttons with a good and a bad answer each, so
    // every round also needs the one before to have unlocked the dialog.
    Open();
    for (const TCase& c : cases)
        for (const bool succeeded : {true, false}) {
            // The box list is compared as a whole, so it must hold this round's box alone.
            Boxes.clear();
            (Dlg.get()->*c.Click)();
            ASSERT_EQ(Hub.Requests.last(), QString::fromLatin1(c.Request));
            // The request must carry the dialog's own window, or the answer would go elsewhere and
            // the dialog would stay locked.
            EXPECT_EQ(Hub.AnswerWindow, Dlg->Handle()) << c.Request;
            EXPECT_TRUE(Dlg->Busy()) << c.Request;
            EXPECT_FALSE(Dlg->TabStrip->isEnabled()) << c.Request;
            EXPECT_FALSE(Dlg->PageBody->isEnabled()) << c.Request;
            EXPECT_EQ(Dlg->ButtonPnl->isEnabled(), c.ButtonsUsable) << c.Request;
            // The test answers in the store's place: 1 reports success, 0 failure. The message is
            // only queued here and is handled once the event loop spins.
            ASSERT_TRUE(plat::PostMessage(Dlg->Handle(), c.Answer, succeeded ? 1 : 0, 0));
            ASSERT_TRUE(SpinUntil([this] { return !Dlg->Busy(); })) << c.Request;
            EXPECT_EQ(Boxes, QStringList {succeeded ? Info(c.Success) : Error(c.Failure)}) << c.Request;
            EXPECT_TRUE(Dlg->TabStrip->isEnabled() && Dlg->PageBody->isEnabled() &&
                        Dlg->ButtonPnl->isEnabled())
                << c.Request;
        }
}

// No answer is posted here, so the dialog has to end the wait itself. It shows text 31, the same
// as for a failed deletion of cookies.
TEST_F(HTTPConfigDlgTest, AStoreThatDoesNotRunIsAFailureNotAHang) {
    Hub.StoresRun = false;
    Open();
    Dlg->DeleteCookiesBtnClick();
    ASSERT_TRUE(SpinUntil([this] { return !Dlg->Busy(); }));
    EXPECT_EQ(Boxes, QStringList {Error(31)});
    EXPECT_TRUE(Dlg->TabStrip->isEnabled());
}

TEST_F(HTTPConfigDlgTest, ProtocolsKeepOneEntryPerScheme) {
    Hub.Protocols.AddItem(7, SchemeNumber::Ftp, QString());
    Hub.Protocols.AddItem(8, SchemeNumber::Irc, u"/usr/bin/irc"_s);
    Open();
    ASSERT_EQ(Dlg->ProtocolCount(), 2);

    // A new entry for a scheme already listed is refused with a box, and the list stays as it was.
    Dlg->StoreProtocol(-1, -1, SchemeNumber::Irc, QString());
    EXPECT_EQ(Boxes, QStringList {Error(1106)});
    EXPECT_EQ(Dlg->ProtocolCount(), 2);

    // The edited entry may keep its own scheme, but not take another's.
    Boxes.clear();
    // Row 0 with ID 7 is the entry itself, so its unchanged scheme is no duplicate and only the
    // path changes.
    Dlg->StoreProtocol(0, 7, SchemeNumber::Ftp, u"/usr/bin/ftp"_s);
    EXPECT_TRUE(Boxes.isEmpty());
    Dlg->StoreProtocol(0, 7, SchemeNumber::Irc, QString());
    EXPECT_EQ(Boxes, QStringList {Error(1106)});

    // Moved to another scheme, the entry takes its sorted place.
    Dlg->StoreProtocol(0, 7, SchemeNumber::Mailto, u"/usr/bin/mail"_s);
    Dlg->OKBtnClick();
    ASSERT_EQ(Hub.Protocols.Count(), 2);
    EXPECT_EQ(Hub.Protocols.Items[0]->FScheme, SchemeNumber::Irc);
    EXPECT_EQ(Hub.Protocols.Items[1]->FScheme, SchemeNumber::Mailto);
    // The ID stays 7 although the entry moved from the first place to the second: an edit changes
    // the entry and does not replace it with a new one.
    EXPECT_EQ(Hub.Protocols.Items[1]->FID, 7);
    EXPECT_EQ(Hub.Protocols.Items[1]->FPath, u"/usr/bin/mail");
}

TEST_F(HTTPConfigDlgTest, StartupPagesKeepTheirCaseAndADuplicateChangesNothing) {
    Hub.StartupPages = {u"https://example.org/A"_s};
    Typed = u"  https://example.org/A  "_s;
    Open();
    // The typed text is trimmed first, so it equals the stored page and is not added again.
    Dlg->AddStartupBtnClick();
    EXPECT_EQ(Dlg->StartupPagesLb->count(), 1);
    Dlg->RemoveStartupBtnClick(); // nothing selected
    EXPECT_EQ(Dlg->StartupPagesLb->count(), 1);
    Dlg->OKBtnClick();
    // Neither the duplicate nor the removal without a selection counts as a change, so OK does not
    // write the pages.
    EXPECT_FALSE(Hub.Calls.contains(u"CopyStartupPagesFromList"_s));

    Typed = u"https://Example.org/CaseSensitive/Path"_s;
    Open();
    Dlg->StartupPagesLb->setCurrentRow(0);
    // The edit replaces the selected page with the typed text; the capitals in host and path must
    // both survive.
    Dlg->EditStartupBtnClick();
    Dlg->OKBtnClick();
    EXPECT_EQ(Hub.StartupPages, QStringList {u"https://Example.org/CaseSensitive/Path"_s});
}

TEST_F(HTTPConfigDlgTest, MimeTypeGridEnablingAndSearch) {
    Open();
    // With no types the grid still has one row; it holds no entry, so selecting it must not enable
    // the edit and remove buttons.
    EXPECT_EQ(Dlg->MimeTypeSG->rowCount(), 1);
    Dlg->MimeTypeSG->setCurrentCell(0, 0);
    Dlg->MimeTypeSGClick();
    EXPECT_FALSE(Dlg->EditMimeTypeBtn->isEnabled());
    EXPECT_FALSE(Dlg->RemoveMimeTypeBtn->isEnabled());

    Hub.Types = {u"application/pdf"_s, u"text/html"_s, u"text/plain"_s, u"application/xhtml+xml"_s};
    Hub.Actions = {u"Save"_s, u"Default"_s, u"Default"_s, u"Default"_s};
    Hub.ActionNumbers = {1, 0, 0, 0};
    Open();
    ASSERT_EQ(Dlg->MimeTypeSG->rowCount(), 4);
    Dlg->MimeTypeSG->setCurrentCell(0, 0);
    Dlg->MimeTypeSGClick();
    EXPECT_TRUE(Dlg->EditMimeTypeBtn->isEnabled());
    // Without a current row the search starts at the top.
    Dlg->MimeTypeSG->setCurrentCell(-1, -1);
    Dlg->SearchEdt->setText(u"HTML"_s);
    Dlg->SearchBtnClick();
    // "HTML" finds "text/html", so case does not matter. The next search begins after the current
    // row and reaches "application/xhtml+xml" in row 3, which has the text in the middle.
    EXPECT_EQ(Dlg->MimeTypeSG->currentRow(), 1);
    Dlg->SearchBtnClick();
    EXPECT_EQ(Dlg->MimeTypeSG->currentRow(), 3);
    // No later row holds it: the search does not wrap.
    Dlg->SearchBtnClick();
    EXPECT_EQ(Dlg->MimeTypeSG->currentRow(), 3);
}

TEST_F(HTTPConfigDlgTest, UserAgentDefaultShowsTheBuiltInTextGreyed) {
    // Index 1 selects the custom text, index 0 the built-in one.
    Hub.Info.UserAgentIdx = 1;
    Hub.Info.UserAgent = u"My agent"_s;
    Open();
    EXPECT_EQ(Dlg->UserAgentEdt->text(), u"My agent");
    EXPECT_TRUE(Dlg->UserAgentEdt->isEnabled());
    // The engine box changes nothing while a custom text is chosen.
    Dlg->RenderingEngCb->setCurrentIndex(0);
    EXPECT_EQ(Dlg->UserAgentEdt->text(), u"My agent");
    Dlg->UserAgentCmb->setCurrentIndex(0);
    // The built-in text is compared only as different and not empty, so the test does not depend
    // on its wording.
    EXPECT_NE(Dlg->UserAgentEdt->text(), u"My agent");
    EXPECT_FALSE(Dlg->UserAgentEdt->text().isEmpty());
    EXPECT_FALSE(Dlg->UserAgentEdt->isEnabled());
    Dlg->UserAgentCmb->setCurrentIndex(1);
    EXPECT_TRUE(Dlg->UserAgentEdt->isEnabled());
    EXPECT_FALSE(Dlg->UserAgentEdt->isReadOnly());
}

TEST_F(HTTPConfigDlgTest, ExternalDownloadManagerControlsFollowTheirSwitchAndKeepValues) {
    Hub.Values[u"UseEDM"_s] = false;
    Hub.Values[u"EDMExecutable"_s] = u"/opt/dm/dm"_s;
    Hub.Values[u"EDMParameters"_s] = u"-add %s"_s;
    Open();
    EXPECT_FALSE(Dlg->EDMEdt->isEnabled());
    EXPECT_FALSE(Dlg->ParametersEdt->isEnabled());
    // The fields are greyed, yet OK must write their values back unchanged, or switching the
    // manager off would lose them.
    Dlg->OKBtnClick();
    EXPECT_EQ(std::get<QString>(Hub.Values[u"EDMExecutable"_s]), u"/opt/dm/dm");
    EXPECT_EQ(std::get<QString>(Hub.Values[u"EDMParameters"_s]), u"-add %s");

    Open();
    Dlg->UseEDMChk->setChecked(true);
    // Setting the box from code does not emit clicked, so the handler is called here.
    Dlg->UseEDMChkClick();
    EXPECT_TRUE(Dlg->EDMEdt->isEnabled());
    // A program the template table does not know gets the address alone.
    Dlg->SetAskProgram([](const QString&) { return QCoreApplication::applicationFilePath(); });
    Dlg->SelectEDMBtnClick();
    EXPECT_EQ(Dlg->EDMEdt->text(), QCoreApplication::applicationFilePath());
    EXPECT_EQ(Dlg->ParametersEdt->text(), u"%s");
}

TEST_F(HTTPConfigDlgTest, ShowCookiesOpensTheCookiesWindowOnTheCookieStore) {
    Open();
    Dlg->TabStrip->setCurrentRow(THTTPConfigDlg::CookiesTp);
    ASSERT_TRUE(Dlg->ShowCookiesBtn->isVisible());
    EXPECT_EQ(Dlg->ShowCookiesBtn->text(), Text(919));
    // The watch has to exist before the click, because the window is opened while the click is
    // still being handled.
    TModalWatch watch;
    Dlg->ShowCookiesBtn->click();
    EXPECT_EQ(watch.Shown, u"TCookiesForm"_s);
    ASSERT_EQ(Stores.Requests, QStringList {u"GetAllCookies"_s}) << "the window loads the stored cookies";
    EXPECT_NE(Stores.AnswerWindow, Dlg->Handle()) << "the cookies window takes the answer itself";
    EXPECT_TRUE(Hub.Calls.isEmpty() && Hub.Requests.isEmpty()) << "nothing stored or deleted";
    EXPECT_TRUE(Dlg->isVisible());
    EXPECT_FALSE(Dlg->Busy());
}

TEST_F(HTTPConfigDlgTest, DefaultProgramsMakesCorvaluneTheDesktopsBrowserAndStoresNothing) {
    // Created before the click and destroyed at the end of the test, so PATH is replaced while the
    // button runs its tool and put back afterwards.
    const TDesktopToolsStub tools;
    Open();
    ASSERT_TRUE(Dlg->DefaultProgramsBtn->isVisible()) << "on the first page";
    EXPECT_EQ(Dlg->DefaultProgramsBtn->text(), Text(1255));
    Dlg->DefaultProgramsBtn->click();
    // The log holds the tool's name and then each argument. The exact match shows one call and no
    // use of the other tool, and reading it straight after the click requires that the tool has
    // finished by then.
    EXPECT_EQ(tools.Log(),
              (QStringList {u"xdg-settings"_s, u"set"_s, u"default-web-browser"_s, u"corvalune.desktop"_s}));
    EXPECT_TRUE(Hub.Calls.isEmpty());
    EXPECT_TRUE(Dlg->isVisible());
}

TEST_F(HTTPConfigDlgTest, LanguagesAddOnceAndMove) {
    Hub.Info.AcceptLanguage = u"en-US,fr"_s;
    Open();
    ASSERT_EQ(Dlg->LanguageLbx->count(), 2);
    // Only the start of the name is matched, so an addition after it, such as a region, does not
    // matter.
    const int french = Dlg->LanguageNameCmb->findText(u"French"_s, Qt::MatchStartsWith);
    ASSERT_GE(french, 0);
    Dlg->LanguageNameCmb->setCurrentIndex(french);
    Dlg->AddLanguageBtnClick();
    // The count after the first click is the measure, not a fixed number, because the chosen entry
    // may or may not be the "fr" already listed.
    const int added = Dlg->LanguageLbx->count();
    Dlg->AddLanguageBtnClick();
    EXPECT_EQ(Dlg->LanguageLbx->count(), added);
    // Row 1 holds "fr" from the stored text; moving it up puts it before "en-US".
    Dlg->LanguageLbx->setCurrentRow(1);
    Dlg->UpLanguageBtnClick();
    Dlg->OKBtnClick();
    // Only the start is compared, since an added language may follow the two.
    EXPECT_TRUE(Hub.Info.AcceptLanguage.startsWith(u"fr,en-US"_s)) << Hub.Info.AcceptLanguage.toStdString();
}

} // namespace
