#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QString>

#include "core/MessageConfigRecords.h"
#include "storage/contacts/SignatureDBThread.h"
#include "ui/ChildForm.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class TDownloadManager;
class TLabelRulesPage;
class TSignaturesPage;
class TStoreRequestGate;
class TViewerFontChoice;

// The news options the news settings dialog edits.
struct TNewsOptions {
    // How old stored articles may get, and whether unsubscribing deletes a newsgroup's articles.
    TNNTPConfig Config {5, true};
    // 0 the header list left of the viewer, 1 above it.
    int32_t PanelArrangement {0};
    // What a reply attaches: 0 nothing, 1 the article compressed, 2 the article.
    int32_t ReplyOptions {0};
    // Reading articles, as in the mail settings: ask before a link opens, load the pictures and
    // styles a body names on the network, stretch pictures smoothly in the image viewer.
    bool AskOpenLink {true};
    bool LoadExternalLinks {false};
    bool HQImageViewer {true};
    // The font the message viewers show bodies in, shared with the mail settings.
    QString DefaultFont {QStringLiteral("Arial")};

    bool operator==(const TNewsOptions&) const = default;
};

// The news settings: the storage of articles, how articles are read, what a reply attaches, the
// tab's layout and the viewers' font, and the news store's deletion of unsubscribed newsgroups' articles and
// integrity check, which run at once. It works on a copy: the caller stores Options() after OK.
class TNNTPConfigDlg : public TChildForm {
    Q_OBJECT
public:
    // Asks the store to delete the stored articles of the unsubscribed newsgroups, to answer the
    // window with NNTPDB_UNSUBSCRIBED_DELETED; false when it could not be asked.
    using TDeleteArticles = std::function<bool(plat::HWND aAnswerTo)>;

    // aHub checks the store; without one the check is not offered.
    TNNTPConfigDlg(TDownloadManager* aHub, TDeleteArticles aDeleteArticles, QWidget* aParent = nullptr);
    ~TNNTPConfigDlg() override;

    void SetOptions(const TNewsOptions& aOptions);
    [[nodiscard]] TNewsOptions Options() const;
    // The label rules of the news store, edited on the Labels page.
    void SetLabels(const TArticlesFlagsCfgArray& aLabels);
    [[nodiscard]] const TArticlesFlagsCfgArray& Labels() const;
    [[nodiscard]] TLabelRulesPage* LabelsPage() const { return FLabelsPage; }
    // The signatures of the program, edited on the Signatures page; entries say what a save does.
    void SetSignatures(const TSignatureInfoArray& aSignatures);
    [[nodiscard]] const TSignatureInfoArray& Signatures() const;
    [[nodiscard]] TSignaturesPage* SignaturesPage() const { return FSignaturesPage; }
    void UpdateTranslation() override;

protected:
    void showEvent(QShowEvent* aEvent) override;

    void DeleteArticlesNow();

private:
    void BuildGeneralPage();
    void BuildInterfacePage();
    void BuildDatabasePage();

    TDownloadManager* FHub = nullptr;
    TDeleteArticles FDeleteArticles;
    QTabWidget* FPages = nullptr;
    QCheckBox* FAskOpenLinkChk = nullptr;
    QCheckBox* FLoadExternalLinksChk = nullptr;
    QCheckBox* FHQImageViewerChk = nullptr;
    QCheckBox* FDelUnsubsArtsChk = nullptr;
    QLabel* FDelOldArticlesLbl = nullptr;
    QComboBox* FDelOldArticlesCb = nullptr;
    QPushButton* FDeleteNowBtn = nullptr;
    QPushButton* FDefaultProgramsBtn = nullptr;
    QGroupBox* FReplyGrp = nullptr;
    QButtonGroup* FReplyBtns = nullptr;
    QGroupBox* FLayoutGrp = nullptr;
    QButtonGroup* FLayoutBtns = nullptr;
    TViewerFontChoice* FDefaultFont = nullptr;
    QPushButton* FCheckBtn = nullptr;
    TLabelRulesPage* FLabelsPage = nullptr;
    TSignaturesPage* FSignaturesPage = nullptr;
    QPushButton* FOkBtn = nullptr;
    QPushButton* FCancelBtn = nullptr;
    std::unique_ptr<TStoreRequestGate> FCheckGate;
    // Holds the dialog while the store deletes, off the window's thread.
    std::unique_ptr<TStoreRequestGate> FDeleteGate;
};

// The options as the hub keeps them, and storing them there.
[[nodiscard]] TNewsOptions StoredNewsOptions(TDownloadManager& aHub);
void StoreNewsOptions(TDownloadManager& aHub, const TNewsOptions& aOptions);
