// The cookies window of the own engine's cookie store, against a running store: the grid it fills,
// the deletion of the selected cookie and of all, each confirmed by the store, and what it does
// with nothing to delete.
#include "shell/CookiesForm.h"

#include <memory>

#include <QPushButton>
#include <QStringList>
#include <QToolButton>

#include <gtest/gtest.h>

#include "../webtabs/ShownMessageBox.h"
#include "LoginStoresHub.h"
#include "broker/hub/DownloadManager.h"
#include "core/text/DateUtils.h"
#include "storage/BrowserCookie.h"
#include "support/Printers.h"
#include "support/SpinUntil.h"
#include "ui/StringGridEx.h"

using namespace Qt::StringLiterals;

namespace {

class CookiesFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FStores.Ready());
        Hub().SetMaxCookieLifetime(30);
    }

    TDownloadManager& Hub() { return *FStores.Hub(); }

    void Store(const QString& aName, const QString& aDomain) {
        auto cookie = std::make_unique<TBrowserCookie>();
        cookie->SetName(aName);
        cookie->SetValue(aName + u"-value"_s);
        cookie->SetDomain(aDomain);
        cookie->SetPath(u"/"_s);
        cookie->SetPersistent(true);
        cookie->SetCreation(UTCNow());
        cookie->SetExpires(UTCNow() + 10);
        Hub().StoreCookie(std::move(cookie));
    }

    // A window as the settings dialog opens it: loaded, its answer in.
    std::unique_ptr<TCookiesForm> Opened() {
        auto form = std::make_unique<TCookiesForm>(&Hub());
        form->AfterConstruction();
        form->show();
        form->UpdateData();
        EXPECT_FALSE(form->Panel1()->isEnabled()) << "waits for the store";
        EXPECT_TRUE(SpinUntil([&] { return form->Panel1()->isEnabled(); }, 60000));
        return form;
    }

    // Column aColumn of every row, the empty row of an empty grid included.
    static QStringList Column(const TCookiesForm& aForm, int aColumn) {
        QStringList texts;
        for (int row = 0; row < aForm.CookiesSG()->rowCount(); ++row) {
            const QTableWidgetItem* item = aForm.CookiesSG()->item(row, aColumn);
            texts << (item != nullptr ? item->text() : QString());
        }
        return texts;
    }

    // Presses aButton and waits for the store's answer and its box.
    static TShownBox Answered(QAbstractButton* aButton) {
        TMessageBoxWatch watch;
        aButton->click();
        EXPECT_TRUE(SpinUntil([&] { return watch.Shown().has_value(); }, 60000));
        return watch.Shown().value_or(TShownBox {});
    }

    TLoginStoresHub FStores;
};

} // namespace

TEST_F(CookiesFormTest, TheGridListsTheStoredCookiesWithTheirColumnsAndAnEmptyStoreOneEmptyRow) {
    {
        const auto empty = Opened();
        EXPECT_EQ(Column(*empty, 2), QStringList {QString()});
        EXPECT_EQ(empty->windowTitle(), u"Cookies"_s);
        EXPECT_EQ(empty->ClearCookiesBtn()->text(), u"Clear all cookies"_s);
        const QStringList headers {u"Domain"_s, u"Path"_s, u"Name"_s, u"Value"_s, u"Created"_s, u"Expiry"_s};
        for (int column = 0; column < headers.size(); ++column)
            EXPECT_EQ(empty->CookiesSG()->horizontalHeaderItem(column)->text(), headers.at(column));
    }
    Store(u"first"_s, u"shop.example"_s);
    Store(u"second"_s, u"news.example"_s);
    const auto form = Opened();
    QStringList names = Column(*form, 2);
    names.sort();
    EXPECT_EQ(names, (QStringList {u"first"_s, u"second"_s}));
    const int row = Column(*form, 2).indexOf(u"first"_s);
    EXPECT_EQ(Column(*form, 0).at(row), u"shop.example"_s);
    EXPECT_EQ(Column(*form, 1).at(row), u"/"_s);
    EXPECT_EQ(Column(*form, 3).at(row), u"first-value"_s);
    EXPECT_FALSE(Column(*form, 4).at(row).isEmpty());
    EXPECT_FALSE(Column(*form, 5).at(row).isEmpty());
}

TEST_F(CookiesFormTest, DeletingTheSelectedCookieRemovesExactlyItFromTheStoreAndTheGrid) {
    Store(u"keep"_s, u"shop.example"_s);
    Store(u"drop"_s, u"news.example"_s);
    const auto form = Opened();
    const int row = Column(*form, 2).indexOf(u"drop"_s);
    ASSERT_GE(row, 0);
    form->CookiesSG()->selectRow(row);
    EXPECT_EQ(Answered(form->DeleteCookieBtn()).Text, u"Cookie deleted successfully."_s);
    EXPECT_EQ(Column(*form, 2), QStringList {u"keep"_s});
    // What the store now holds, as a window opened afresh reads it.
    EXPECT_EQ(Column(*Opened(), 2), QStringList {u"keep"_s});
}

TEST_F(CookiesFormTest, WithoutASelectedCookieNothingIsSentAndClearingEmptiesTheStore) {
    Store(u"one"_s, u"shop.example"_s);
    Store(u"two"_s, u"news.example"_s);
    const auto form = Opened();
    form->CookiesSG()->clearSelection();
    form->DeleteCookieBtn()->click();
    EXPECT_TRUE(form->Panel1()->isEnabled()) << "no request was made";
    EXPECT_EQ(Column(*Opened(), 2).size(), 2);

    EXPECT_EQ(Answered(form->ClearCookiesBtn()).Text, u"Cookies deleted successfully."_s);
    EXPECT_EQ(Column(*form, 2), QStringList {QString()});
    EXPECT_EQ(Column(*Opened(), 2), QStringList {QString()});
    // Nothing left to delete: the button finds no cookie.
    form->CookiesSG()->selectRow(0);
    form->DeleteCookieBtn()->click();
    EXPECT_TRUE(form->Panel1()->isEnabled());
}
