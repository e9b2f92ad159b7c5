/*
 * Connects the find bar to the page's text search in both directions. The bar calls the host
 * methods, which end in findText, and the page's findTextFinished signal carries the active match
 * and the count back to the bar. The bar's fixed height and its hidden state change together, and
 * the owner's relayout callback runs after them.
 */
#include "webtabs/ie/IEPageFind.h"

#include <QComboBox>
#include <QLabel>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>

#include "webtabs/CEFFindBar.h"

TIEPageFind::TIEPageFind(QWidget* aParent, QWebEnginePage* aPage, std::function<void()> aRelayout)
    : FPage(aPage), FBar(new TCEFFindBar(aParent, *this)), FRelayout(std::move(aRelayout)) {
    // FLayout has its initial value of 1 by now, so the bar starts below the page.
    FBar->SetSearchBarLayout(FLayout);
    FBar->setFixedHeight(0);
    FBar->hide();
    // The bar is the connection's context and the lambda holds nothing else, so the connection
    // ends with the bar and does not depend on this object.
    if (FPage != nullptr)
        QObject::connect(FPage, &QWebEnginePage::findTextFinished, FBar,
                         [bar = FBar](const QWebEngineFindTextResult& aResult) {
                             bar->ShowFindResult(aResult.activeMatch(), aResult.numberOfMatches());
                         });
}

// The bar is a child of the owner's widget and goes with it.
TIEPageFind::~TIEPageFind() = default;

bool TIEPageFind::Visible() const {
    // isHidden tells whether the bar itself was hidden; isVisible would also be false while the
    // owner's window is not shown.
    return !FBar->isHidden();
}

void TIEPageFind::Show(bool aRemember) {
    // The height is set before the callback so that the owner lays out with the bar's final size.
    FBar->setFixedHeight(BarHeight);
    FBar->show();
    if (FRelayout)
        FRelayout();
    if (FBar->SearchBox() != nullptr)
        FBar->SearchBox()->setFocus(Qt::ShortcutFocusReason);
    if (FBar->SearchInfoLabel() != nullptr)
        FBar->SearchInfoLabel()->clear();
    Find(true, aRemember);
}

void TIEPageFind::FindAsTyped(const QString& /*aText*/) {
    Find(true, false);
}

void TIEPageFind::FindNextInPage(bool aStoreText) {
    Find(true, aStoreText);
}

void TIEPageFind::FindPreviousInPage(bool aStoreText) {
    Find(false, aStoreText);
}

void TIEPageFind::Find(bool aForward, bool aStoreText) {
    // An empty search would only take shown results away.
    if (FPage == nullptr || FBar->SearchText().isEmpty())
        return;
    if (aStoreText)
        FBar->AddSearchHistory();
    FPage->findText(FBar->SearchText(),
                    aForward ? QWebEnginePage::FindFlags() : QWebEnginePage::FindBackward);
}

void TIEPageFind::CloseSearchBar() {
    // An empty search takes the shown results away.
    if (FPage != nullptr)
        FPage->findText(QString());
    FBar->setFixedHeight(0);
    FBar->hide();
    if (FRelayout)
        FRelayout();
}

void TIEPageFind::SetSearchBarLayout(int32_t aLayout) {
    // Any value but 0 counts as below: both 1 and 5 give 1.
    FLayout = aLayout == 0 ? 0 : 1;
    FBar->SetSearchBarLayout(FLayout);
    if (FRelayout)
        FRelayout();
}
