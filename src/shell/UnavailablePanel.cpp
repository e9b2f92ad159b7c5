#include "shell/UnavailablePanel.h"

#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QVBoxLayout>

#include "core/text/TextHelpers.h"
#include "i18n/TranslationsEx.h"
#include "shell/BrowserTabPage.h"
#include "shell/PageKinds.h"

namespace {

constexpr int32_t TextNotAvailable = 1494;

} // namespace

TUnavailablePanel::TUnavailablePanel(int32_t aPageType, QWidget* aParent)
    : TTabContentsPanel(aParent), FPageType(aPageType) {
    setObjectName(QStringLiteral("UnavailablePanel"));
    auto* layout = new QVBoxLayout(this);
    FLabel = new QLabel(this);
    FLabel->setAlignment(Qt::AlignCenter);
    FLabel->setWordWrap(true);
    FLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(FLabel);
    ShowAddress();
}

void TUnavailablePanel::CreateObjects() {
    TTabContentsPanel::CreateObjects();
    if (DefaultTask() == PageTask::ReadParameters)
        CheckParameters();
}

void TUnavailablePanel::CheckParameters() {
    auto* page = qobject_cast<TBrowserTabPage*>(parentWidget());
    if (page == nullptr || page->UsedParameters() || page->ParameterCount() == 0)
        return;
    static_cast<void>(OpenURI(RemoveQuotes(page->GetParameters(page->ParameterCount() - 1)), false));
    page->SetUsedParameters(true);
}

void TUnavailablePanel::UpdateTranslation() {
    TTabContentsPanel::UpdateTranslation();
    ShowAddress();
}

void TUnavailablePanel::paintEvent(QPaintEvent* /*aEvent*/) {
    // Every pixel of the tab, as the tab body draws nothing behind its pages; the style's own
    // background when it has one.
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

QString TUnavailablePanel::Text() const {
    return FLabel->text();
}

bool TUnavailablePanel::OpenURI(const QString& aURI, bool /*aLoadInitByUser*/) {
    // Taken, though not shown: the tab keeps the address for saving and reopening.
    FURI = aURI;
    ShowAddress();
    return true;
}

bool TUnavailablePanel::OpenWebURI(int32_t /*aPageID*/, const QString& aURI, const QString& /*aReferer*/,
                                   bool /*aBkgTab*/, bool /*aDelayed*/) {
    return OpenURI(aURI, false);
}

void TUnavailablePanel::SetDomain(const QString& aValue) {
    FDomain = aValue;
    ShowAddress();
}

bool TUnavailablePanel::SetMailToURI(const QString& aURI) {
    return OpenURI(aURI, false);
}

void TUnavailablePanel::ShowAddress() {
    // Plain text: the address comes from outside and is never read as markup.
    QString text = GlobalTranslations().GetItem(TextNotAvailable);
    const QString subject = FURI.isEmpty() ? FDomain : FURI;
    if (!subject.isEmpty())
        text += QStringLiteral("\n\n") + subject;
    FLabel->setText(text);
}
