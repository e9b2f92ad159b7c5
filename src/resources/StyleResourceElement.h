#pragma once

#include "resources/TextResourceElement.h"

// A request for a style sheet. It is read as text but is not a page, so IsText answers false, and
// its text is handed to the document as it came: never wrapped into a page that shows it. Which
// content types a sheet may have is the document's choice (a standards-mode page takes only
// style sheets), so every answer fits here.
class TStyleResourceElement : public TTextResourceElement {
public:
    explicit TStyleResourceElement(uint32_t aID);

    [[nodiscard]] int32_t ResourceType() const override { return 3; }
    [[nodiscard]] bool IsText() const override { return false; }
    [[nodiscard]] bool IsStyle() const override { return true; }
    [[nodiscard]] bool ContentTypeFits() const override { return true; }
    void ProcessElement() override;
    // A document joining a sheet still under way waits for it as a style sheet, not as a text.
    uint8_t CheckDownloadStatus(TResourceOwner* aDocument) override;
};
