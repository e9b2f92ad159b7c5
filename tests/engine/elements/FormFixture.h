#pragma once

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QString>

#include "core/DocumentRecords.h"
#include "core/URI.h"
#include "engine/css/DocumentStyle.h"
#include "engine/css/StyleDocument.h"
#include "engine/elements/ControlElement.h"
#include "engine/elements/LinkElement.h"
#include "engine/parser/DocumentProcessor.h"

// A document with the services its controls and forms use: a font of fixed metrics (every
// character 8 px wide, lines 16 px high), a clipboard, a file chooser that answers ChosenFile, and
// the link actions its forms store.
class TFormDocument final : public TDocumentProcessor, public TControlHost, public TLinkActionSink {
public:
    TFormDocument();

    // TControlHost.
    void RedrawControl(TControlElement&) override { ++Redraws; }
    void SetFocusedControl(TControlElement* aControl) override { Focused = aControl; }
    [[nodiscard]] bool HasSelectedNodes() const override { return SelectedNodes; }
    void SetHasSelectedNodes(bool aValue) override { SelectedNodes = aValue; }
    [[nodiscard]] bool FontMetrics(const TNodeExt&, TControlFontMetrics& aMetrics) const override;
    [[nodiscard]] float TextWidth(const TNodeExt&, const QString& aText) const override {
        return 8.0F * static_cast<float>(aText.size());
    }
    [[nodiscard]] bool ClipboardText(QString& aText) override;
    void SetClipboardText(const QString& aText) override { Clipboard = aText; }
    [[nodiscard]] bool SelectFile(QString& aPath) override;
    [[nodiscard]] bool MouseOnBrowseButton() const override { return PressOnBrowseButton; }
    [[nodiscard]] int32_t FormCodePage() const override { return CodePage; }

    // TLinkActionSink.
    [[nodiscard]] QString ExternalApplicationFor(const QString&) const override { return {}; }
    [[nodiscard]] const TURI* LinkBaseURI() const override { return &Base; }
    void SetLinkAction(const TLinkActionInfo& aAction) override { Actions.push_back(aAction); }
    void ScrollToAnchor(const QString&) override {}

    TURI Base;
    int Redraws = 0;
    TControlElement* Focused = nullptr;
    bool SelectedNodes = false;
    QString Clipboard;
    bool HasClipboard = false;
    QString ChosenFile;
    int Choosings = 0;
    bool PressOnBrowseButton = false;
    std::vector<TLinkActionInfo> Actions;
    int32_t CodePage = 65001;
};

// A page of form controls, parsed, styled and after the cascade's pass over the controls.
class FormFixture : public ::testing::Test {
protected:
    // Parses aHtml (loose unless a standards DOCTYPE says otherwise) at aAddress and styles it.
    void Load(const QString& aHtml,
              const QString& aAddress = QStringLiteral("http://example.org/dir/page.html"),
              int32_t aCodePage = 65001);
    // The element whose id is aId, of class T; fails the test when there is none.
    template <class T> [[nodiscard]] T& Get(const char* aId) const {
        auto* element = dynamic_cast<T*>(&ById(QString::fromLatin1(aId)));
        if (element == nullptr)
            throw std::runtime_error(std::string("no such element: ") + aId);
        return *element;
    }
    [[nodiscard]] TElement& ById(const QString& aId) const;
    // The after-cascade pass the document runs before each layout.
    void AfterCascade() { Document->ReadExtraAttributes(); }

    std::unique_ptr<TFormDocument> Document;
    std::unique_ptr<TStyleDocument> StyleDocument;
    std::unique_ptr<TDocumentStyle> DocStyle;
};

inline const QString StrictDoctype = QStringLiteral(
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">");
