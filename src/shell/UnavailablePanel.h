#pragma once

#include <cstdint>

#include <QString>

#include "shell/PageContents.h"
#include "shell/TabContentsPanel.h"

class QLabel;

// The contents of a tab whose kind no library has registered yet: it says so in the interface's
// language ("Not available"), painting the whole tab, and keeps the address
// or domain the tab was asked to open, so that the tab is saved, duplicated and reopened with it.
// A tab opened for the start parameters takes the last one, as every kind's panel does.
class TUnavailablePanel : public TTabContentsPanel, public TPageContents {
    Q_OBJECT

public:
    TUnavailablePanel(int32_t aPageType, QWidget* aParent);

    [[nodiscard]] int32_t PageKind() const { return FPageType; }
    // The text the panel shows.
    [[nodiscard]] QString Text() const;

    void CheckParameters() override;
    void UpdateTranslation() override;
    [[nodiscard]] bool OpenURI(const QString& aURI, bool aLoadInitByUser) override;
    [[nodiscard]] QString URI() const override { return FURI; }
    [[nodiscard]] bool OpenWebURI(int32_t aPageID, const QString& aURI, const QString& aReferer, bool aBkgTab,
                                  bool aDelayed) override;
    [[nodiscard]] QString Domain() const override { return FDomain; }
    void SetDomain(const QString& aValue) override;
    [[nodiscard]] bool SetMailToURI(const QString& aURI) override;

protected:
    void CreateObjects() override;
    void paintEvent(QPaintEvent* aEvent) override;

private:
    void ShowAddress();

    QLabel* FLabel = nullptr;
    int32_t FPageType;
    QString FURI;
    QString FDomain;
};
