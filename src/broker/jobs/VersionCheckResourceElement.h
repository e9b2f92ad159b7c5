#pragma once

#include <cstdint>
#include <memory>

#include <QString>

#include "resources/TextResourceElement.h"

// The new-version check: a POST of the running version ("v") to the version service, whose answer
// is one line "major.minor.build". The job scheduler owns it and announces a newer version.
class TVersionCheckResourceElement : public TTextResourceElement {
public:
    // aProgVersion: major × 1,000,000 + minor × 1,000 + build of the running program.
    TVersionCheckResourceElement(uint32_t aID, uint32_t aProgVersion);

    [[nodiscard]] static uint32_t VersionNumber(uint32_t aMajor, uint32_t aMinor, uint32_t aBuild);
    // Whether aAnswer names a version above aProgVersion. An answer with fewer than two dots or an
    // empty build part names none; a part that is no number counts as 0.
    [[nodiscard]] static bool NewerVersion(const QString& aAnswer, uint32_t aProgVersion);

    [[nodiscard]] int32_t ResourceType() const override { return 15; }
    [[nodiscard]] bool IsText() const override { return false; }
    [[nodiscard]] bool IsVersion() const override { return true; }
    [[nodiscard]] QString DefaultExtension() const override { return QStringLiteral(".txt"); }
    [[nodiscard]] QString DisplayCaption() const override { return QStringLiteral("version.txt"); }
    // No type, plain text or HTML.
    [[nodiscard]] bool ContentTypeFits() const override;
    void ProcessElement() override;
    void OwnerSetCompleted() override;
    // The check's body: "v" with ProgVersion, in UTF-8; false unless the scheduler owns the request.
    [[nodiscard]] bool CopyFormDataSetList(std::unique_ptr<TFormDataSetList>& aFormDataSetList,
                                           std::unique_ptr<TContentType>& aEncType,
                                           int32_t& aCodePage) const override;

    [[nodiscard]] uint32_t ProgVersion() const { return FProgVersion; }
    [[nodiscard]] bool NewVerAvlbl() const { return FNewVerAvlbl; }

private:
    uint32_t FProgVersion;
    bool FNewVerAvlbl = false;
};
