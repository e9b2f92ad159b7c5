/*
 * Gives nodes their default behaviour and sorts text by the processing state. ProcessText sends a
 * text to the list marker, the font table or the colour table, or else stores the formatting in
 * force, which conversion later reads back through ProcessingInfo and CodePage.
 */
#include "compose/rtf/RTFNode.h"

#include "compose/rtf/RTFDocument.h"
#include "compose/rtf/RTFGroup.h"
#include "core/text/Encodings.h"

// Walks from the parent's first child, so the cost grows with the position; the first child gets
// null.
TRTFNode* TRTFNode::PreviousSibling() const {
    if (FParentNode == nullptr) {
        return nullptr;
    }
    TRTFNode* previous = nullptr;
    for (TRTFNode* node = FParentNode->FirstChild(); node != nullptr && node != this;
         node = node->FNextSibling) {
        previous = node;
    }
    return previous;
}

void TRTFNode::Process(TProcessingInfo&) {}

void TRTFNode::ConvertToHTML(TRTFHTMLWriter&) const {}

const TProcessingInfo& TRTFNode::ProcessingInfo() const {
    static const TProcessingInfo initial;
    // A node that never stored a state answers one shared initial state, so callers need no null
    // check.
    return FOwnerDocument != nullptr && FProcessingInfoIndex >= 0
               ? FOwnerDocument->StoredProcessingInfo(FProcessingInfoIndex)
               : initial;
}

void TRTFNode::StoreProcessingInfo(const TProcessingInfo& aProcessingInfo) {
    if (FOwnerDocument != nullptr) {
        FProcessingInfoIndex = FOwnerDocument->InternProcessingInfo(aProcessingInfo);
    }
}

// An explicit code page wins, then that of the font, then the document's default; 0 means not set.
int32_t TRTFNode::CodePage() const {
    const TProcessingInfo& info = ProcessingInfo();
    if (info.CodePage != 0) {
        return info.CodePage;
    }
    if (FOwnerDocument == nullptr) {
        return 1252;
    }
    const int32_t fontCodePage = FOwnerDocument->SearchCodePage(info.FontIndex);
    return fontCodePage != 0 ? fontCodePage : FOwnerDocument->DefCodePage();
}

void TRTFNode::ProcessText(TProcessingInfo& aProcessingInfo) {
    if (aProcessingInfo.Ignore) {
        // Ignored text is kept only when its direct parent is the group holding the text before a
        // list number.
        if (FParentNode != nullptr && FParentNode->IsPNTextBefore()) {
            aProcessingInfo.pn_Text += AsString();
        }
        return;
    }
    if (aProcessingInfo.SetFontInfo) {
        const QString raw = RawText();
        if (raw.isEmpty()) {
            return;
        }
        // A name may come in pieces, "Times" then " New Roman;", and is complete only at the
        // semicolon.
        if (!raw.endsWith(u';')) {
            aProcessingInfo.FontName += raw;
            return;
        }
        aProcessingInfo.FontName += raw.left(raw.size() - 1);
        if (FOwnerDocument != nullptr) {
            // Font names are read as 1252 whatever their \fcharset says.
            QString bytes = aProcessingInfo.FontName;
            bytes.remove(u'\r');
            bytes.remove(u'\n');
            BytesStringToCodePage(bytes, uint32_t(FOwnerDocument->CodePage()), 0, aProcessingInfo.FontName);
            FOwnerDocument->AddFontInfo(aProcessingInfo);
        }
        return;
    }
    if (aProcessingInfo.SetColorInfo) {
        // Every ";" ends an entry: ";;" is two, the second one automatic.
        if (FOwnerDocument != nullptr) {
            for (qsizetype n = AsString().count(u';'); n > 0; --n) {
                FOwnerDocument->AddColorInfo(aProcessingInfo);
            }
        }
        return;
    }
    // The document holds the state and the node just its index.
    StoreProcessingInfo(aProcessingInfo);
}
