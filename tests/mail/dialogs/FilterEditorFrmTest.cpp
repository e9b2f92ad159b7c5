// The message filter editor: its Ok button and the filter it gives back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include "MailTabFixtures.h"
#include "broker/fetch/FetchWorkerMail.h"
#include "mail/dialogs/EmailAccountConfigForm.h"
#include "mail/dialogs/FilterEditorFrm.h"
#include "storage/contacts/SignatureDBThread.h"

using namespace Qt::StringLiterals;

namespace {

QTreeWidgetItem* NodeOf(QTreeWidget& aTree, const QString& aCaption) {
    const QList<QTreeWidgetItem*> found = aTree.findItems(aCaption, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
}

TEST(FilterEditorFrmTest, OkWaitsForFieldTextDescriptionAndFolder) {
    TFilterEditorFrm editor;
    editor.SetFilterItem({.ID = -1, .AccountID = 1, .FolderID = -1});
    editor.SetAccountName(QStringLiteral("Home"));
    editor.SetFolderArray(TabFolders());
    // A new filter opens with no folder chosen.
    EXPECT_EQ(editor.FolderTree()->currentItem(), nullptr);
    struct TStep {
        const char* Name;
        std::function<void()> Change;
        bool Ok;
    };
    const TStep steps[] = {
        {"field", [&] { editor.FieldBox()->setCurrentIndex(3); }, false},
        {"text", [&] { editor.TextEdit()->setText(QStringLiteral(" invoice ")); }, false},
        {"description", [&] { editor.DescriptionEdit()->setText(QStringLiteral("Bills")); }, false},
        {"the account's own node",
         [&] { editor.FolderTree()->setCurrentItem(NodeOf(*editor.FolderTree(), QStringLiteral("Home"))); },
         false},
        {"a folder",
         [&] { editor.FolderTree()->setCurrentItem(NodeOf(*editor.FolderTree(), QStringLiteral("Play"))); },
         true},
        {"field None", [&] { editor.FieldBox()->setCurrentIndex(0); }, false},
        {"field To", [&] { editor.FieldBox()->setCurrentIndex(2); }, true},
        {"no text", [&] { editor.TextEdit()->clear(); }, false},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Name);
        step.Change();
        EXPECT_EQ(editor.OkButton()->isEnabled(), step.Ok);
    }
}

TEST(FilterEditorFrmTest, TheTreeShowsTheAccountsFoldersAndSelectsTheFiltersFolder) {
    TFilterEditorFrm editor;
    editor.SetFilterItem({.AccountID = 1,
                          .FolderID = 16,
                          .Field = 1,
                          .SearchStr = QStringLiteral("a"),
                          .Description = QStringLiteral("d")});
    editor.SetAccountName(QStringLiteral("Home"));
    editor.SetFolderArray(TabFolders());
    QStringList captions;
    for (QTreeWidgetItemIterator it(editor.FolderTree()); *it != nullptr; ++it)
        captions.append((*it)->text(0));
    // Only account 1's folders, hidden and orphaned ones left out.
    EXPECT_EQ(captions, (QStringList {QStringLiteral("Home"), QStringLiteral("Inbox"), QStringLiteral("Sent"),
                                      QStringLiteral("Trash"), QStringLiteral("Old"), QStringLiteral("Work"),
                                      QStringLiteral("Work"), QStringLiteral("Play")}));
    ASSERT_NE(editor.FolderTree()->currentItem(), nullptr);
    EXPECT_EQ(editor.FolderID(), 16);
    EXPECT_EQ(editor.FolderStr(), QStringLiteral("Work"));
    EXPECT_TRUE(editor.OkButton()->isEnabled());
}

TEST(FilterEditorFrmTest, TheViewerGivesBackWhatWasTypedAsTyped) {
    const TFilterItem filter {.ID = 5,
                              .AccountID = 1,
                              .FolderID = 11,
                              .Field = 3,
                              .SearchStr = QStringLiteral("x"),
                              .Description = QStringLiteral("old")};
    TFilterEditorViewer viewer;
    QTimer::singleShot(0, [] {
        auto* editor = qobject_cast<TFilterEditorFrm*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        editor->TextEdit()->setText(QStringLiteral(" urgent "));
        editor->DescriptionEdit()->setText(QStringLiteral("Urgent mail"));
        editor->FolderTree()->setCurrentItem(NodeOf(*editor->FolderTree(), QStringLiteral("Play")));
        editor->OkButton()->click();
    });
    ASSERT_TRUE(viewer.Execute(nullptr, filter, TabFolders(), {}, QStringLiteral("Home")));
    const TFilterItem result = viewer.Result(filter);
    EXPECT_EQ(result.ID, 5);
    EXPECT_EQ(result.Field, 3);
    EXPECT_EQ(result.SearchStr, QStringLiteral(" urgent "));
    EXPECT_EQ(result.Description, QStringLiteral("Urgent mail"));
    EXPECT_EQ(result.FolderID, 17);
    EXPECT_EQ(result.FolderStr, QStringLiteral("Play"));
    EXPECT_TRUE(result.modified);

    QTimer::singleShot(0, [] {
        if (QWidget* editor = QApplication::activeModalWidget())
            qobject_cast<QDialog*>(editor)->reject();
    });
    EXPECT_FALSE(viewer.Execute(nullptr, filter, TabFolders(), {}, QStringLiteral("Home")));
    EXPECT_FALSE(viewer.ResultOk());
}

// A filter as a user makes it in the editor: field, text, description and folder chosen there.
TFilterItem MadeInEditor(int aField, const QString& aText, const QString& aFolder) {
    TFilterEditorViewer viewer;
    const TFilterItem cleared {.ID = -1, .AccountID = 1, .FolderID = -1};
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<TFilterEditorFrm*>(QApplication::activeModalWidget());
        if (editor == nullptr)
            return;
        editor->FieldBox()->setCurrentIndex(aField);
        editor->TextEdit()->setText(aText);
        editor->DescriptionEdit()->setText(aText);
        editor->FolderTree()->setCurrentItem(NodeOf(*editor->FolderTree(), aFolder));
        editor->OkButton()->click();
    });
    return viewer.Execute(nullptr, cleared, TabFolders(), {}, QStringLiteral("Home")) ? viewer.Result(cleared)
                                                                                      : cleared;
}

TEST(FilterEditorFrmTest, FiltersMadeInTheEditorSortMailAsTheCheckDoes) {
    // In the account's order: subjects with " invoice " to Play, then mail from Ann to Old.
    const QList<TFilterItem> filters {MadeInEditor(3, QStringLiteral(" invoice "), QStringLiteral("Play")),
                                      MadeInEditor(1, QStringLiteral("Ann"), QStringLiteral("Old"))};
    ASSERT_EQ(filters[0].FolderID, 17);
    ASSERT_EQ(filters[1].FolderID, 14);
    struct TCase {
        const char* Name;
        QByteArray Message;
        int32_t Folder;
    };
    const TCase cases[] = {
        {"the first match decides", "From: Ann <ann@example.org>\r\nSubject: your invoice 7\r\n\r\nx\r\n",
         17},
        {"the second filter", "From: Ann <ann@example.org>\r\nSubject: hello\r\n\r\nx\r\n", 14},
        {"blanks count as typed", "From: Bob <bob@example.org>\r\nSubject: invoice\r\n\r\nx\r\n", 0},
        {"case counts", "From: ann <ann@example.org>\r\nSubject: hello\r\n\r\nx\r\n", 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // 0: the account's inbox.
        EXPECT_EQ(TFetchWorkerMail::ApplyMailFilters(filters, c.Message), c.Folder);
    }
}

// Answers the filter editor that aButton opens: the text and the folder typed in, then Ok; or
// Cancel without a folder.
void DriveEditor(QPushButton* aButton, const QString& aText, const QString& aFolder) {
    QTimer::singleShot(0, [=] {
        auto* editor = qobject_cast<TFilterEditorFrm*>(QApplication::activeModalWidget());
        if (editor == nullptr)
            return;
        if (aFolder.isEmpty()) {
            editor->reject();
            return;
        }
        if (editor->FieldBox()->currentIndex() == 0)
            editor->FieldBox()->setCurrentIndex(3);
        editor->TextEdit()->setText(aText);
        editor->DescriptionEdit()->setText(u"About "_s + aText);
        editor->FolderTree()->setCurrentItem(NodeOf(*editor->FolderTree(), aFolder));
        editor->OkButton()->click();
    });
    aButton->click();
}

QStringList ListedFilters(const TEmailAccountConfigForm& aForm) {
    QStringList rows;
    for (QTreeWidgetItemIterator it(aForm.FiltersLb()); *it != nullptr; ++it)
        rows.append((*it)->text(0) + u'|' + (*it)->text(1) + u'|' + (*it)->text(2) + u'|' + (*it)->text(3));
    return rows;
}

TEST(FilterEditorFrmTest, TheAccountFormsFiltersPageAddsEditsAndRemovesThroughTheEditor) {
    TMailAccount account = TabAccounts().front();
    account.Config.Address = u"me@example.test"_s;
    account.Config.Filters = {TFilterItem {.ID = 3,
                                           .AccountID = 1,
                                           .FolderID = 14,
                                           .Field = 1,
                                           .SearchStr = u"Ann"_s,
                                           .FolderStr = u"Old"_s,
                                           .Description = u"From Ann"_s}};
    TEmailAccountConfigForm form(nullptr, {});
    form.SetAccount(account);
    form.SetFolders(TabFolders());
    EXPECT_EQ(form.Pages()->tabText(4), u"Filters"_s);
    EXPECT_TRUE(form.AddFilterBtn()->isEnabled());
    EXPECT_FALSE(form.EditFilterBtn()->isEnabled());

    DriveEditor(form.AddFilterBtn(), u"invoice"_s, u"Play"_s);
    DriveEditor(form.AddFilterBtn(), u"ignored"_s, QString());
    EXPECT_EQ(ListedFilters(form),
              (QStringList {u"From|Ann|Old|From Ann"_s, u"Subject|invoice|Play|About invoice"_s}));
    form.FiltersLb()->setCurrentItem(form.FiltersLb()->topLevelItem(0));
    ASSERT_TRUE(form.EditFilterBtn()->isEnabled());
    DriveEditor(form.EditFilterBtn(), u"Anna"_s, u"Inbox"_s);
    form.FiltersLb()->setCurrentItem(form.FiltersLb()->topLevelItem(0));
    form.RemoveFilterBtn()->click();
    EXPECT_EQ(ListedFilters(form), QStringList {u"Subject|invoice|Play|About invoice"_s});

    // The removed filter comes back flagged, so that saving deletes it; the new one names the
    // account and the folder chosen.
    const QList<TFilterItem> filters = form.Account().Config.Filters;
    ASSERT_EQ(filters.size(), 2);
    EXPECT_EQ(filters[0].ID, 3);
    EXPECT_TRUE(filters[0].deleted);
    EXPECT_EQ(filters[0].SearchStr, u"Anna"_s);
    EXPECT_EQ(filters[0].FolderID, 11);
    EXPECT_TRUE(filters[1].ID <= 0 && !filters[1].deleted);
    EXPECT_EQ(filters[1].AccountID, 1);
    EXPECT_EQ(filters[1].FolderID, 17);
    // The check sorts with what the form gives back.
    EXPECT_EQ(TFetchWorkerMail::ApplyMailFilters(filters,
                                                 "From: Ann <a@example.org>\r\nSubject: invoice 1\r\n\r\n"),
              17);
}

TEST(FilterEditorFrmTest, AnAccountWithoutFoldersOffersNoNewFilter) {
    TEmailAccountConfigForm form(nullptr, {});
    form.SetAccount(TMailAccount {});
    form.SetFolders(TabFolders());
    // A new account has no folders yet: no filter could be given one.
    EXPECT_FALSE(form.AddFilterBtn()->isEnabled());
}

} // namespace
