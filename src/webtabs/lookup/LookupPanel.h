#pragma once

#include <cstdint>
#include <memory>

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QToolButton>

#include "engine/view/DocPanel.h"
#include "shell/PageContents.h"
#include "shell/TabContentsPanel.h"

class TDocumentHubLink;

// What the WHOIS and DNS tabs share: a one-line query bar over an own-engine document window that
// shows the answer. A query is an address of the tab's scheme, "scheme://server/domain", that the
// hub fetches like any text; a failed query shows its error in the document window. GUI thread.
class TLookupPanel : public TTabContentsPanel, public TPageContents {
    Q_OBJECT

public:
    // The query bar's height at 96 dots per inch.
    static constexpr int BarHeight = 28;

    explicit TLookupPanel(QWidget* aParent = nullptr);
    ~TLookupPanel() override;

    [[nodiscard]] THTMLDocPanel* ResultPanel() const { return FResultPanel; }
    [[nodiscard]] QLineEdit* DomainEdit() const { return FDomainEdt; }
    [[nodiscard]] QToolButton* QueryButton() const { return FQueryBtn; }
    // The address of the last query; empty before one.
    [[nodiscard]] const QString& QueryAddress() const { return FQueryAddress; }
    // The shown error text; empty while the answer (or nothing) is shown.
    [[nodiscard]] const QString& ErrorText() const { return FErrorText; }

    // TPageContents.
    [[nodiscard]] QString Domain() const override;
    void SetDomain(const QString& aValue) override;
    // Runs the query of the bar's domain (trimmed); a blank domain does nothing.
    void QueryDomain() override;
    [[nodiscard]] QString TabCaption(int32_t aPageID) const override;

    // TTabContentsPanel: an address of the tab's scheme fills the bar and runs its query;
    // "scheme://server/domain" asks that server, "scheme://domain" the tab's own.
    [[nodiscard]] bool OpenURI(const QString& aURI, bool aLoadInitByUser) override;
    void CheckParameters() override;
    void UpdateStatus(bool aAllowBusy) override;
    void SetNextCompFocused() override;
    void UpdateTranslation() override;
    void GetErrorText(int32_t aCode, QString& aText) const override;
    void GetErrorCaption(int32_t aCode, QString& aText) const override;

protected:
    void CreateObjects() override;
    void DestroyObjects() override;
    void resizeEvent(QResizeEvent* aEvent) override;

    // The scheme of the tab's addresses ("whois" or "dns").
    [[nodiscard]] virtual QString Scheme() const = 0;
    // The server the bar names; empty stops the query.
    [[nodiscard]] virtual QString Server() const = 0;
    // An address named this server: the bar takes it.
    virtual void SetServer(const QString& aServer) = 0;
    // The text number of the error line.
    [[nodiscard]] virtual int32_t ErrorTextNumber() const = 0;
    // Adds the kind's own controls to the bar; called once, after the shared ones.
    virtual void CreateBarControls(QWidget* aBar) = 0;
    // Places the bar's controls for its width; the shared ones are placed by the kind.
    virtual void LayoutBar() = 0;

    [[nodiscard]] QWidget* Bar() const { return FPanel; }
    [[nodiscard]] QLabel* DomainLabel() const { return FDomainLbl; }
    [[nodiscard]] static int Scaled(int aPixels);
    [[nodiscard]] static QString Text(int32_t aIndex);

private:
    void BindResultPanel();
    void LoadPending();
    // The failure of the shown query, as a plain-text page in the document window.
    void ShowQueryError(int32_t aCode);

    QPointer<QWidget> FPanel;
    QPointer<QLabel> FDomainLbl;
    QPointer<QLineEdit> FDomainEdt;
    QPointer<QToolButton> FQueryBtn;
    QPointer<THTMLDocPanel> FResultPanel;
    std::unique_ptr<TDocumentHubLink> FHubLink;
    QTimer FPendingTimer;
    QString FPendingAddress;
    QString FQueryAddress;
    QString FQueriedDomain;
    QString FErrorText;
    bool FShowingError = false;
};
