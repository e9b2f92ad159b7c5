/*
 * Fills the page with one read-only text field that exists between CreateObjects and
 * DestroyComponents; the other methods test FMemo, as they may run outside that span.
 */
#include "shell/TextTabPage.h"

#include <QPlainTextEdit>
#include <QResizeEvent>

#include "shell/PageKinds.h"

TTextTabPage::TTextTabPage(QWidget* aParent) : TBrowserTabPage(PageType::Text, aParent) {}

void TTextTabPage::CreateObjects() {
    TTabPage::CreateObjects();
    FMemo = new QPlainTextEdit(this);
    FMemo->setGeometry(rect());
    FMemo->setFrameShape(QFrame::NoFrame);
    FMemo->setReadOnly(true);
    FMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    FMemo->setFocusPolicy(Qt::StrongFocus);
    FMemo->show();
}

// FMemo is cleared at once, so a resize or focus call during the base's teardown finds null
// instead of a freed widget.
bool TTextTabPage::DestroyComponents() {
    delete FMemo;
    FMemo = nullptr;
    return TTabPage::DestroyComponents();
}

void TTextTabPage::resizeEvent(QResizeEvent* aEvent) {
    TBrowserTabPage::resizeEvent(aEvent);
    if (FMemo != nullptr)
        FMemo->setGeometry(rect());
}

void TTextTabPage::SetFocusedComponent() {
    TTabPage::SetFocusedComponent();
    if (FMemo != nullptr && isVisible() && FMemo->isEnabled())
        FMemo->setFocus();
}

// Adds to the text already there; an empty list changes nothing and still gives true.
bool TTextTabPage::LoadFromStrings(const QStringList* aStrings) {
    if (FMemo == nullptr || aStrings == nullptr)
        return false;
    for (const QString& line : *aStrings)
        FMemo->appendPlainText(line);
    return true;
}

QString TTextTabPage::Text() const {
    return FMemo != nullptr ? FMemo->toPlainText() : QString();
}
