#pragma once

#include <cstdint>
#include <vector>

#include <QDialog>
#include <QIcon>

#include "core/MessageConfigRecords.h"

class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// Edits one mail filter of an account: the header field tested, the text looked for (as typed,
// case-sensitive, anywhere in the field), a description, and the account's folder that receives
// the matching messages. Ok is enabled only when all four are given. GUI thread.
class TFilterEditorFrm : public QDialog {
    Q_OBJECT

public:
    explicit TFilterEditorFrm(QWidget* aParent = nullptr);

    // The folder pictures in the tree's order: folder, trash, inbox, draft, sent, account, remote
    // folders, template, archive.
    void SetImages(const std::vector<QIcon>& aImages) { FImages = aImages; }
    void SetAccountName(const QString& aName) { FAccountName = aName; }
    // The filter to edit; set before the folders.
    void SetFilterItem(const TFilterItem& aFilter);
    // The account's folders; builds the tree and selects the filter's folder.
    void SetFolderArray(const std::vector<TEmailFolder>& aFolders);
    void UpdateTranslation();

    [[nodiscard]] int32_t Field() const;
    [[nodiscard]] QString SearchText() const;
    [[nodiscard]] QString Description() const;
    // -1 without a folder chosen, 0 for the account's own node.
    [[nodiscard]] int32_t FolderID() const { return FFolderID; }
    // The caption of the chosen node; empty without one.
    [[nodiscard]] QString FolderStr() const;

    [[nodiscard]] QComboBox* FieldBox() const { return FFieldCb; }
    [[nodiscard]] QLineEdit* TextEdit() const { return FTextEdt; }
    [[nodiscard]] QLineEdit* DescriptionEdit() const { return FDescriptionEdt; }
    [[nodiscard]] QTreeWidget* FolderTree() const { return FFolderTv; }
    [[nodiscard]] QPushButton* OkButton() const { return FOkBtn; }

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void showEvent(QShowEvent* aEvent) override;

private:
    void BuildTree();
    void AddChildren(QTreeWidgetItem* aParent, int32_t aParentID);
    void FolderClicked();
    void UpdateOkBtnState();

    QComboBox* FFieldCb = nullptr;
    QLineEdit* FTextEdt = nullptr;
    QLineEdit* FDescriptionEdt = nullptr;
    QTreeWidget* FFolderTv = nullptr;
    QPushButton* FOkBtn = nullptr;
    QPushButton* FCancelBtn = nullptr;
    class QLabel* FLabels[4] {};
    std::vector<QIcon> FImages;
    std::vector<TEmailFolder> FFolders;
    QString FAccountName;
    int32_t FAccountID = -1;
    int32_t FFolderID = -1;
};

// Runs the filter editor and keeps its result for the caller to copy into its filter.
class TFilterEditorViewer {
public:
    // Shows the dialog modally over aParent; true when the user pressed Ok.
    [[nodiscard]] bool Execute(QWidget* aParent, const TFilterItem& aFilter,
                               const std::vector<TEmailFolder>& aFolders, const std::vector<QIcon>& aImages,
                               const QString& aAccountName);

    [[nodiscard]] bool ResultOk() const { return FResultOk; }
    // aFilter with the dialog's field, text, description and folder.
    [[nodiscard]] TFilterItem Result(const TFilterItem& aFilter) const;

private:
    bool FResultOk = false;
    int32_t FField = 0;
    QString FText;
    QString FDescription;
    int32_t FFolderID = -1;
    QString FFolderStr;
};
