#pragma once

#include <functional>
#include <vector>

#include <QWidget>

#include "storage/contacts/SignatureDBThread.h"

class QListWidget;
class QPushButton;
class TDownloadManager;

// The signatures of a settings dialog in a list, added, edited in the signature editor, or removed.
// Works on its own copy, whose entries carry what the next save does to the store: new ones an id
// below 1, changed ones modified, removed ones deleted.
class TSignaturesPage : public QWidget {
    Q_OBJECT

public:
    // Edits a name and a text in place; false when the user cancelled.
    using TEditor = std::function<bool(QString& aName, QString& aContents)>;

    // aHub gives the editor its spell checking; none without it.
    explicit TSignaturesPage(TDownloadManager* aHub, QWidget* aParent = nullptr);

    void SetSignatures(const TSignatureInfoArray& aSignatures);
    [[nodiscard]] const TSignatureInfoArray& Signatures() const { return FSignatures; }
    void UpdateTranslation();
    // Instead of the signature editor; a seam for the tests.
    void SetEditor(TEditor aEditor) { FEditor = std::move(aEditor); }

    void AddSignature();
    void EditSignature();
    void RemoveSignature();
    [[nodiscard]] QListWidget* List() const { return FList; }

private:
    void ShowSignatures();
    // The entry of the chosen row; -1 without one.
    [[nodiscard]] int SelectedIndex() const;

    TSignatureInfoArray FSignatures;
    TEditor FEditor;
    int32_t FNextNewID = 0;
    QListWidget* FList = nullptr;
    QPushButton* FAddBtn = nullptr;
    QPushButton* FRemoveBtn = nullptr;
    QPushButton* FEditBtn = nullptr;
};
