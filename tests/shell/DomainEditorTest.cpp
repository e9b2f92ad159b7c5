/*
 * Exercises the domain list editor directly and through the launcher that shows it as a modal
 * dialog. The editor tests add, edit, import, export and remove entries and compare the resulting
 * list, with real files in a temporary folder. The launcher tests arm a script with WhenModal
 * before the call that opens the dialog, because that call returns only after the dialog has
 * closed. They then check both the answer and the list the caller or the hub holds.
 */
#include "shell/DomainEditorFrm.h"
#include "shell/DomainEditorLauncher.h"

#include <memory>
#include <utility>

#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "../ui/ModalScript.h"
#include "broker/hub/DownloadManager.h"
#include "core/DataFolder.h"
#include "support/Printers.h"
#include "support/SelectedHubThreadFactory.h"

using namespace Qt::StringLiterals;

namespace {

class DomainEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Files.isValid());
        Form = std::make_unique<TDomainEditorFrm>();
        Form->AfterConstruction();
        Form->AddDomains({u"b.example"_s, u"a.example"_s});
    }
    // Returns the full path, ready for an import. EXPECT is used because ASSERT cannot stand in a
    // function that returns a value. The bytes are on disk by the time the caller has the path,
    // since the file closes on return.
    QString WriteFile(const QString& aName, const QByteArray& aBytes) const {
        QFile file(Files.filePath(aName));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(aBytes);
        return file.fileName();
    }

    QTemporaryDir Files;
    std::unique_ptr<TDomainEditorFrm> Form;
};

// NormalizeDomain rewrites its argument in place, even when it answers false: ".localhost." is
// refused but still becomes "localhost". Blanks go both outside and inside the outer dots, so ".
// example.org ." ends as "example.org". Text of dots alone ends up empty.
TEST(DomainEditorNormalize, TypedDomainsAreLowerCaseWithoutOuterDotsAndNeedAnInnerDot) {
    struct TCase {
        const char* Name;
        QString Typed;
        bool Valid;
        QString Normalised;
    };
    const TCase cases[] = {
        {.Name = "BlanksCapitalsAndDots",
         .Typed = u"  ..WWW.Example.COM.. "_s,
         .Valid = true,
         .Normalised = u"www.example.com"_s},
        {.Name = "Plain", .Typed = u"ads.example"_s, .Valid = true, .Normalised = u"ads.example"_s},
        {.Name = "NoInnerDot", .Typed = u".localhost."_s, .Valid = false, .Normalised = u"localhost"_s},
        {.Name = "OnlyDots", .Typed = u" ... "_s, .Valid = false, .Normalised = QString()},
        {.Name = "BlanksInsideDots",
         .Typed = u". example.org ."_s,
         .Valid = true,
         .Normalised = u"example.org"_s},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QString text = c.Typed;
        EXPECT_EQ(TDomainEditorFrm::NormalizeDomain(text), c.Valid);
        EXPECT_EQ(text, c.Normalised);
    }
}

TEST_F(DomainEditorTest, AddingKeepsTheListSortedAndFreeOfDuplicatesInAnyCase) {
    EXPECT_TRUE(Form->AddDomain(u" .C.Example. "_s));
    EXPECT_FALSE(Form->AddDomain(u"A.EXAMPLE"_s));
    EXPECT_FALSE(Form->AddDomain(u"nodot"_s));
    EXPECT_EQ(Form->Domains(), (QStringList {u"a.example"_s, u"b.example"_s, u"c.example"_s}));
    // Row 0 is a.example. The new text becomes b.example, which the next row already holds, so the
    // edit is refused just as a duplicate add would be.
    EXPECT_FALSE(Form->EditDomain(0, u"B.example"_s));
    EXPECT_TRUE(Form->EditDomain(0, u"z.example."_s));
    EXPECT_TRUE(Form->Domains().contains(u"z.example"_s));
}

// Import follows looser rules than typing. A leading dot and outer blanks go and capitals are
// lowered, but "ends.with.dot." keeps its last dot and "localhost" is taken without an inner dot.
// The seven lines add four domains to the two present: one line is empty, TRACKER.example repeats
// the first line and b.example is already listed.
TEST_F(DomainEditorTest, ImportMergesHostListsInEveryEncodingAndLineEnd) {
    struct TCase {
        const char* Name;
        QByteArray Bytes;
    };
    const QString lines =
        u".Tracker.Example\nTRACKER.example\nends.with.dot.\nlocalhost\n\n  spaced.example  \nb.example\n"_s;
    QByteArray utf16;
    // Writes each UTF-16 unit low byte first, to match the FF FE mark put in front below. The line
    // ends become a lone carriage return, so this case covers a different line end as well as a
    // different encoding.
    for (const QChar c : QString(lines).replace(u"\n"_s, u"\r"_s))
        utf16 += char(c.unicode() & 0xFF), utf16 += char(c.unicode() >> 8);
    const TCase cases[] = {
        {.Name = "Utf8CrLf", .Bytes = QString(lines).replace(u"\n"_s, u"\r\n"_s).toUtf8()},
        {.Name = "Utf8BomLf", .Bytes = "\xEF\xBB\xBF" + lines.toUtf8()},
        {.Name = "Utf16LittleEndianCr", .Bytes = "\xFF\xFE" + utf16},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each encoding gets a fresh editor. Import merges into the list, so with a shared one the
        // domains from an earlier case would hide a failed import.
        TDomainEditorFrm form;
        form.AfterConstruction();
        form.AddDomains({u"b.example"_s, u"a.example"_s});
        ASSERT_TRUE(form.ImportFromFile(WriteFile(QString::fromLatin1(c.Name), c.Bytes)));
        EXPECT_EQ(form.Domains(), (QStringList {u"a.example"_s, u"b.example"_s, u"ends.with.dot."_s,
                                                u"localhost"_s, u"spaced.example"_s, u"tracker.example"_s}));
    }
    EXPECT_FALSE(Form->ImportFromFile(Files.filePath(u"missing.txt"_s)));
    EXPECT_EQ(Form->Domains().size(), 2);
}

TEST_F(DomainEditorTest, ExportWritesCrLfEndedLinesWithoutByteOrderMark) {
    ASSERT_TRUE(Form->AddDomain(u"ü.example"_s));
    const QString path = Files.filePath(u"out.txt"_s);
    ASSERT_TRUE(Form->ExportToFile(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The last line is ended too, and ü is written as the two UTF-8 bytes C3 BC. Importing the
    // file into a second editor must then give the same list, which shows that the missing mark
    // does not stop it being read as UTF-8.
    EXPECT_EQ(file.readAll(), QByteArray("a.example\r\nb.example\r\n\xC3\xBC.example\r\n"));
    TDomainEditorFrm again;
    again.AfterConstruction();
    ASSERT_TRUE(again.ImportFromFile(path));
    EXPECT_EQ(again.Domains(), Form->Domains());
}

TEST_F(DomainEditorTest, RemoveAndEditNeedASelectionMadeWithTheKeyboard) {
    Form->show();
    EXPECT_FALSE(Form->RemoveButton()->isEnabled());
    EXPECT_FALSE(Form->EditButton()->isEnabled());
    Form->DomainList()->setFocus();
    PressKey(Form->DomainList(), Qt::Key_Down);
    ASSERT_FALSE(Form->DomainList()->selectedItems().isEmpty());
    EXPECT_TRUE(Form->RemoveButton()->isEnabled());
    EXPECT_TRUE(Form->EditButton()->isEnabled());
    Form->RemoveButton()->click();
    EXPECT_EQ(Form->Domains().size(), 1);
    // One domain is still listed, but the removal leaves no selection, so the button goes off
    // again.
    EXPECT_FALSE(Form->RemoveButton()->isEnabled());
}

TEST_F(DomainEditorTest, LauncherGivesTheListBackOnlyOnOk) {
    TInstallationEnvironment environment;
    environment.ProgramFolder = Files.path();
    environment.LocalAppDataFolder = Files.path();
    const TDataFolder folder(environment);
    TDownloadManager hub(nullptr,
                         std::make_unique<TSelectedHubThreadFactory>(folder, TStoredPasswordKeys {},
                                                                     [](THubThread) { return false; }),
                         TDownloadManager::TLifecycleConfig {});
    // Execute takes this list as the starting content and writes the result back into it. It
    // therefore has to be unchanged after the cancelled run and can serve the confirmed one.
    QStringList domains {u"keep.example"_s};

    TDomainEditorLauncher cancelled;
    WhenModal([&cancelled](QWidget*) {
        ASSERT_TRUE(cancelled.Dialog()->AddDomain(u"new.example"_s));
        cancelled.Dialog()->reject();
    });
    EXPECT_FALSE(cancelled.Execute(&hub, u"Blocked cookies"_s, domains));
    EXPECT_EQ(domains, QStringList {u"keep.example"_s});

    TDomainEditorLauncher confirmed;
    WhenModal([&confirmed](QWidget*) {
        EXPECT_EQ(confirmed.Dialog()->windowTitle(), u"Blocked cookies");
        ASSERT_TRUE(confirmed.Dialog()->AddDomain(u"Added.Example"_s));
        // Presses the dialog's default button, which confirms it, so the test does not depend on
        // the button's caption.
        for (QPushButton* button : confirmed.Dialog()->findChildren<QPushButton*>())
            if (button->isDefault())
                button->click();
    });
    EXPECT_TRUE(confirmed.Execute(&hub, u"Blocked cookies"_s, domains));
    EXPECT_EQ(domains, (QStringList {u"added.example"_s, u"keep.example"_s}));

    TDomainEditorLauncher without;
    // Without a hub the call must fail before showing a dialog. No modal script is armed here, so
    // nothing would close one.
    EXPECT_FALSE(without.Execute(nullptr, u"x"_s, domains));
}

// The cookie lists' editing: each list in its own captioned editor, replaced only on OK, and the
// answer says whether it was saved (a hub without a settings store saves nothing).
TEST_F(DomainEditorTest, EditingACookieListReplacesOnlyThatListOnOk) {
    TInstallationEnvironment environment;
    environment.ProgramFolder = Files.path();
    environment.LocalAppDataFolder = Files.path();
    const TDataFolder folder(environment);
    TDownloadManager hub(nullptr,
                         std::make_unique<TSelectedHubThreadFactory>(folder, TStoredPasswordKeys {},
                                                                     [](THubThread) { return false; }),
                         TDownloadManager::TLifecycleConfig {});
    ASSERT_TRUE(hub.CopyCookieBlockHostsFromList({u"blocked.example"_s}));
    ASSERT_TRUE(hub.CopyCookieAllowHostsFromList({u"allowed.example"_s}));
    // Reads both lists from the hub anew at each call, so a change to the wrong list shows up as
    // well.
    const auto lists = [&hub] {
        QStringList blocked;
        QStringList allowed;
        EXPECT_TRUE(hub.CopyCookieBlockHostsToList(blocked));
        EXPECT_TRUE(hub.CopyCookieAllowHostsToList(allowed));
        return std::pair {blocked, allowed};
    };
    // The cases share one hub and run in this order. The cancelled one must leave the lists as
    // they were seeded, because the second case expects more.example to be the only addition.
    const struct {
        const char* Name;
        bool Blocked;
        bool Confirm;
        const char16_t* Caption;
        QStringList Blocks;
        QStringList Allows;
    } cases[] = {
        {.Name = "CancelledKeepsTheBlockList",
         .Blocked = true,
         .Confirm = false,
         .Caption = u"Blocked domains",
         .Blocks = {u"blocked.example"_s},
         .Allows = {u"allowed.example"_s}},
        {.Name = "ConfirmedAllowListAlone",
         .Blocked = false,
         .Confirm = true,
         .Caption = u"Allowed domains",
         .Blocks = {u"blocked.example"_s},
         .Allows = {u"allowed.example"_s, u"more.example"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        WhenModal([&c](QWidget* aDialog) {
            // EditCookieDomains is static and gives the test no launcher to ask for its dialog, so
            // the editor is taken from the widget handed to the script.
            auto* editor = qobject_cast<TDomainEditorFrm*>(aDialog);
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(editor->windowTitle(), QString::fromUtf16(c.Caption));
            ASSERT_TRUE(editor->AddDomain(u"more.example"_s));
            if (!c.Confirm) {
                editor->reject();
                return;
            }
            for (QPushButton* button : editor->findChildren<QPushButton*>())
                if (button->isDefault())
                    button->click();
        });
        // The answer is false in both cases, so it cannot tell a cancelled edit from a confirmed
        // one that was not saved. Only the hub's lists show the difference: after OK the allow
        // list has changed although the call answered false.
        EXPECT_FALSE(TDomainEditorLauncher::EditCookieDomains(&hub, c.Blocked, nullptr))
            << "nothing was saved";
        EXPECT_EQ(lists(), std::pair(c.Blocks, c.Allows));
    }
}

} // namespace
