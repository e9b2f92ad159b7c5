#pragma once

#include <cstdint>

#include <QString>

#include "engine/dom/Node.h"

// The node of a DOCTYPE declaration. It decides the document mode from its identifiers; the
// declarations of its internal subset are its children. It never joins the document's children.
class TDocumentType final : public TNode {
public:
    // Codes of the root-element name and of the keyword after it.
    enum : uint8_t { RootNone = 0, RootHtml = 1, RootMath = 2, RootSvg = 3, RootOther = 4 };
    enum : uint8_t { SubTypeNone = 0, SubTypePublic = 1, SubTypeSystem = 2, SubTypeOther = 3 };

    TDocumentType(TNode* aOwnerDocument, const QString& aName, const QString& aRootElement,
                  const QString& aSubType, const QString& aPublicId, const QString& aSystemId,
                  bool aHasPublicID, bool aHasSystemID);

    [[nodiscard]] QString nodeName() const override { return QStringLiteral("#document-type"); }

    [[nodiscard]] const QString& RootName() const { return FRootElement; }
    [[nodiscard]] const QString& SubType() const { return FSubType; }
    [[nodiscard]] const QString& PublicId() const { return FPublicID; }
    [[nodiscard]] const QString& SystemId() const { return FSystemID; }
    [[nodiscard]] bool HasPublicId() const { return FHasPublicID; }
    [[nodiscard]] bool HasSystemId() const { return FHasSystemID; }
    [[nodiscard]] uint8_t RootElementType() const { return FRootElementint; }
    [[nodiscard]] uint8_t SubTypeType() const { return FSubTypeint; }
    [[nodiscard]] uint8_t DocMode() const { return FDocMode; }
    [[nodiscard]] bool HasDocTypeInternalSubset() const { return FHasDocTypeInternalSubset; }
    void SetHasDocTypeInternalSubset(bool aValue) { FHasDocTypeInternalSubset = aValue; }

    // Decides the mode from the identifiers and the internal-subset mark.
    void SetDocMode();

private:
    QString FRootElement;
    QString FSubType;
    QString FPublicID;
    QString FSystemID;
    uint8_t FRootElementint = RootNone;
    uint8_t FSubTypeint = SubTypeNone;
    uint8_t FDocMode = 0;
    bool FHasPublicID = false;
    bool FHasSystemID = false;
    bool FHasDocTypeInternalSubset = false;
};
