#include "mail/viewer/ViewerTabStrip.h"

#include <QTabBar>

#include "engine/view/DocPanel.h"
#include "i18n/TranslationsEx.h"

namespace {

// The page's property that names the translated text of its caption; text tabs keep their file names.
constexpr const char* CaptionTextProperty = "captionText";
constexpr int BodyCaptionText = 336;

} // namespace

TViewerTabStrip::TViewerTabStrip(QWidget* aParent) : QTabWidget(aParent) {
    setDocumentMode(true);
    setTabsClosable(false);
    FBody = new THTMLDocPanel(this);
    FBody->setObjectName(QStringLiteral("MessageBody"));
    FBody->setProperty(CaptionTextProperty, BodyCaptionText);
    addTab(FBody, GlobalTranslations().GetItem(BodyCaptionText));
    ShowStripWhenNeeded();
}

int TViewerTabStrip::AddAttachmentTab(QWidget* aPage, const QString& aCaption) {
    return addTab(aPage, aCaption);
}

void TViewerTabStrip::CloseAttachmentTabs() {
    setCurrentIndex(0);
    for (int i = count() - 1; i >= 0; --i) {
        QWidget* page = widget(i);
        if (page == FBody)
            continue;
        removeTab(i);
        page->deleteLater();
    }
}

void TViewerTabStrip::UpdateTranslation() {
    for (int i = count() - 1; i >= 0; --i) {
        const QVariant text = widget(i)->property(CaptionTextProperty);
        if (text.isValid())
            setTabText(i, GlobalTranslations().GetItem(text.toInt()));
    }
}

void TViewerTabStrip::tabInserted(int aIndex) {
    QTabWidget::tabInserted(aIndex);
    ShowStripWhenNeeded();
}

void TViewerTabStrip::tabRemoved(int aIndex) {
    QTabWidget::tabRemoved(aIndex);
    ShowStripWhenNeeded();
}

void TViewerTabStrip::ShowStripWhenNeeded() {
    tabBar()->setVisible(count() > 1);
}
