#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "compose/editor/EditorPanel.h"
#include "storage/contacts/SignatureDBThread.h"

class QComboBox;
class QMenu;
class TDownloadManager;
class TLiveSpelling;

// The editor of message bodies: the rich-text editor panel with spell checking as the user types in
// the chosen dictionary's language, a context menu that adds the marked word's suggestions, the
// dictionaries to choose from and the switch for checking as one types, and the bar's spell-check
// button, which asks for the walk through the misspelt words. The composers show a choice of the
// signature to put at the end of the message's HTML. GUI thread.
class TMsgEditorPanel : public TEditorPanel {
    Q_OBJECT

public:
    explicit TMsgEditorPanel(QWidget* aParent = nullptr);

    // Spelling follows the hub's dictionaries and settings; nothing is checked without a hub.
    void SetDownloadManager(TDownloadManager* aHub);
    // Null while nothing is checked.
    [[nodiscard]] TLiveSpelling* Spelling() const { return FSpelling; }
    [[nodiscard]] const QString& Language() const { return FLanguage; }
    // Another dictionary: the text is checked again in its language.
    void SetLanguage(const QString& aLanguage);
    [[nodiscard]] bool MustCheckSpelling() const { return FMustCheckSpelling; }
    // Off takes the marks away; on checks the text again.
    void SetMustCheckSpelling(bool aValue);

    // A message body or signature in HTML, through the registered converter's RTF; without one, or
    // for a body with pictures (the RTF carries none), through the toolkit's reader. A fragment is
    // read as a page's body; a text that gives nothing leaves the editor as it was.
    void LoadFromHTML(const QString& aHTML, bool aIsSignature);
    // The text as HTML through the program's RTF: a whole page ending with the chosen signature, or
    // the signature fragment (for the signature editor). Empty for an empty text.
    [[nodiscard]] QString SaveToHTML(bool aHeadless) const;
    // The signature choice on the bar; hidden at first.
    void SetShowSigSelector(bool aValue);
    [[nodiscard]] QComboBox* SignaturesCb() const { return FSignaturesCb; }
    // The signatures to choose from ("No signature" first and chosen); false while the choice is hidden.
    bool CopyFromSignatureInfoArray(const std::vector<TSignatureInfo>& aSignatures);
    // Of the chosen signature: empty and 0 for none or with the choice hidden.
    [[nodiscard]] QString SelectedSignatureContents() const;
    [[nodiscard]] int32_t SelectedSignatureID() const;
    // An id not offered keeps the choice.
    void SetSelectedSignatureID(int32_t aID);
    void UpdateTranslation() override;

Q_SIGNALS:
    // The bar's spell-check button, while a dictionary is in use.
    void SpellCheckRequested();

protected:
    void SpellCheckBtnClick() override;

private:
    void StartSpelling();
    void StopSpelling();
    bool FillSignaturesCb();
    // The chosen entry of FSignatures; null for none.
    [[nodiscard]] const TSignatureInfo* SelectedSignature() const;
    // The dictionaries and the switch, at the end of the editor's context menu.
    void ExtendMenu(QMenu& aMenu);
    // The language's name from the language table, else the dictionary's own name.
    [[nodiscard]] QString LanguageCaption(const QString& aDictionary) const;

    TDownloadManager* FHub = nullptr;
    TLiveSpelling* FSpelling = nullptr;
    QString FLanguage;
    bool FMustCheckSpelling = true;
    bool FShowSigSelector = false;
    QComboBox* FSignaturesCb = nullptr;
    std::vector<TSignatureInfo> FSignatures;
};
