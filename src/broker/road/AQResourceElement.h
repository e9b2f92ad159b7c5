#pragma once

#include <cstdint>
#include <functional>

#include <QString>
#include <QStringList>

#include "platform/base/Messages.h"
#include "resources/TextResourceElement.h"

// A search-suggestion query of a web panel's search edit. The answer (the "toolbar" XML form)
// becomes the hub's one suggestion list; the panel is then told by a window message and reads it.
class TAQResourceElement : public TTextResourceElement {
public:
    // Posted to the panel when the answer is in: the element's number and 0.
    static constexpr plat::UINT SuggestionsReadyMsg = 0x8330;
    // Bounds on what a suggestion service may hand over: the answer's size in characters and the
    // suggestions kept from it.
    static constexpr qsizetype MaxAnswerLength = 64 * 1024;
    static constexpr qsizetype MaxSuggestions = 20;

    // The hub's side: storing the answer's suggestions (false when it could not), and removing the
    // element once its panel has been told.
    using TStoreSuggestions = std::function<bool(const QString& aQuery, const QStringList& aSuggestions)>;
    using TRemoveRequest = std::function<void(uint32_t aID)>;

    TAQResourceElement(uint32_t aID, const QString& aQuery, plat::HWND aPanelHandle);
    void SetHubCalls(TStoreSuggestions aStore, TRemoveRequest aRemove);

    // Reads a suggestion answer: root "toplevel" (any case), "CompleteSuggestion" children, each
    // giving the "data" attribute of its first child element. Empty values are skipped; a document
    // type, an oversized or malformed answer gives none. True when at least one was found.
    [[nodiscard]] static bool ParseSuggestions(const QString& aText, QStringList& aSuggestions);

    [[nodiscard]] int32_t ResourceType() const override { return 18; }
    [[nodiscard]] bool IsText() const override { return false; }
    [[nodiscard]] bool IsAutocomplete() const override { return true; }
    [[nodiscard]] QString DefaultExtension() const override { return QStringLiteral(".xml"); }
    // No type or XML.
    [[nodiscard]] bool ContentTypeFits() const override;
    void ProcessElement() override;
    void OwnerSetCompleted() override;

    [[nodiscard]] const QString& Query() const { return FQuery; }
    [[nodiscard]] const QStringList& Suggestions() const { return FSuggestions; }
    [[nodiscard]] plat::HWND PanelHandle() const { return FPanelHandle; }

private:
    QString FQuery;
    QStringList FSuggestions;
    plat::HWND FPanelHandle;
    TStoreSuggestions FStore;
    TRemoveRequest FRemove;
};
