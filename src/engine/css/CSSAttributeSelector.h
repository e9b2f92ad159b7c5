#pragma once

#include <cstdint>

#include <QString>

class TNode;

// One attribute test of a compound selector: "[name]", "[name=value]" and the other operators.
class TCSSAttributeSelector {
public:
    // The operator codes.
    static constexpr int32_t Exists = 1;
    static constexpr int32_t Equals = 2;
    static constexpr int32_t Includes = 3;  // ~=
    static constexpr int32_t DashMatch = 4; // |=
    static constexpr int32_t Prefix = 5;    // ^=
    static constexpr int32_t Suffix = 6;    // $=
    static constexpr int32_t Substring = 7; // *=

    // Fills the test from the text between the brackets.
    void ParseAttribute(const QString& AttribString);
    // Sets the test as an element class builds it in code: nothing is unquoted or unescaped.
    void Assign(const QString& aName, const QString& aValue, int32_t aRelation);
    // An attribute the element does not have never passes, whatever the operator; nor does an
    // empty value with "~=", "^=", "$=" or "*=".
    [[nodiscard]] bool CheckAttrib(const TNode& TempNode) const;
    // Equal number, value, operator and case flag; names are not compared.
    [[nodiscard]] bool SameAs(const TCSSAttributeSelector& aSrc) const;
    [[nodiscard]] QString AsString() const;

    int32_t FAttribTagNumber = 0; // 0 when the name is not a known attribute
    QString FAttribName;
    QString FAttribValue;
    int32_t FAttribRelation = 0;
    bool FIgnoreCase = false; // the value was given with the "i" flag; FAttribValue is lower case

private:
    [[nodiscard]] bool ReadValue(const TNode& aNode, QString& aValue) const;
};
