#pragma once

#include <QString>

class TDocumentProcessor;
class THtmlTokenizer;
class TNode;

// The external identifier of a declaration: its keyword as written and its literals.
struct TExternalId {
    QString SubType;
    QString PublicId;
    QString SystemId;
    bool HasPublicId = false;
    bool HasSystemId = false;
};

// Reads the external identifier of a DOCTYPE and its internal subset in square brackets, whose
// declarations become child nodes of the DOCTYPE node. Nothing of the subset is interpreted: no
// entity is used for references and no attribute default applied.
class TDtdSubsetReader {
public:
    TDtdSubsetReader(TDocumentProcessor& aDocument, THtmlTokenizer& aTokenizer)
        : FDocument(aDocument), FTokenizer(aTokenizer) {}

    // "SYSTEM" or "PUBLIC" (any case) at the position, with its literals; an empty identifier
    // when neither stands there. A later identifier keeps the literal of an earlier one that it
    // lacks, while its flag turns false.
    [[nodiscard]] TExternalId ReadExternalID();
    // With the position on a '[': the declarations up to the matching ']' as children of aNode.
    void ParseInternalSubset(TNode* aNode);

private:
    // A literal in '"' or '\'' at the position, up to the same quote or a '>'; false, consuming
    // nothing, on any other character.
    [[nodiscard]] bool ReadQuotedLiteral(QString& aValue);
    void Declaration();

    TDocumentProcessor& FDocument;
    THtmlTokenizer& FTokenizer;
    TExternalId FLastId;
};
