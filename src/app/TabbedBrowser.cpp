#include "app/TabbedBrowser.h"

#include <QMetaObject>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/AppLog.h"
#include "app/MainWindowHub.h"

TTabbedBrowser::TTabbedBrowser(QWidget* aParent) : QWidget(aParent) {
    setObjectName(QStringLiteral("TabbedBrowser"));
}

TTabbedBrowser::~TTabbedBrowser() = default;

void TTabbedBrowser::AfterCreation() {
    if (FHub)
        return;
    FHub = std::make_unique<TMainWindowHub>();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FTabs = new QTabWidget(this);
    FTabs->setDocumentMode(true);
    layout->addWidget(FTabs);
}

bool TTabbedBrowser::CloseQuery(bool aMustClose) {
    switch (FClosingState) {
    case TClosingState::csClosed:
        return true;
    case TClosingState::csClosingTabs:
        FMustClose = FMustClose || aMustClose;
        return false;
    case TClosingState::csOpen:
        break;
    }
    FClosingState = TClosingState::csClosingTabs;
    FMustClose = aMustClose;
    // Tabs close from the event loop, as they would when each has a page to shut down.
    QMetaObject::invokeMethod(this, &TTabbedBrowser::FinishClosing, Qt::QueuedConnection);
    return false;
}

void TTabbedBrowser::FinishClosing() {
    if (FTabs != nullptr) {
        while (FTabs->count() > 0) {
            QWidget* page = FTabs->widget(0);
            FTabs->removeTab(0);
            delete page;
        }
    }
    FClosingState = TClosingState::csClosed;
    Q_EMIT CloseStateChanged();
    if (!FMustClose)
        window()->close();
}

void TTabbedBrowser::ProcessParameter(const QString& aParameter) {
    if (FTabs == nullptr || FClosingState != TClosingState::csOpen)
        return;
    const QStringList addresses = aParameter.split(QLatin1Char('\r'), Qt::SkipEmptyParts);
    for (const QString& entry : addresses) {
        const QString address = entry.trimmed();
        if (address.isEmpty())
            continue;
        qCDebug(lcCorvalune).noquote() << "opening tab" << address;
        FTabs->setCurrentIndex(FTabs->addTab(new QWidget(FTabs), address));
    }
}

bool TTabbedBrowser::MainFormCanResize(int aNewWidth, int aNewHeight) const {
    return FHub != nullptr && FHub->MainFormCanResize(aNewWidth, aNewHeight);
}

void TTabbedBrowser::NotifyMoveOrResizeStarted() {}
