#pragma once

#include <QString>

#include "compose/editor/EditorPanel.h"

class QMenu;
class TDownloadManager;
class TLiveSpelling;

// The editor of message bodies: the rich-text editor panel with spell checking as the user types in
// the chosen dictionary's language, a context menu that adds the marked word's suggestions, the
// dictionaries to choose from and the switch for checking as one types, and the bar's spell-check
// button, which asks for the walk through the misspelt words. GUI thread.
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

Q_SIGNALS:
    // The bar's spell-check button, while a dictionary is in use.
    void SpellCheckRequested();

protected:
    void SpellCheckBtnClick() override;

private:
    void StartSpelling();
    void StopSpelling();
    // The dictionaries and the switch, at the end of the editor's context menu.
    void ExtendMenu(QMenu& aMenu);
    // The language's name from the language table, else the dictionary's own name.
    [[nodiscard]] QString LanguageCaption(const QString& aDictionary) const;

    TDownloadManager* FHub = nullptr;
    TLiveSpelling* FSpelling = nullptr;
    QString FLanguage;
    bool FMustCheckSpelling = true;
};
