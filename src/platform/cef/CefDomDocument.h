#pragma once

#include <optional>

#include <QList>
#include <QPair>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>

namespace plat {

// One element of a page as a script of the layer read it: its tag (lower case), the type of a
// form control (empty for other elements), whether the user can edit it, its attributes in the
// document's order, its text (only for the focused element) and its box in the view's CSS pixels.
struct TCefDomNode {
    QString TagName;
    QString FormControlType;
    bool IsEditable {false};
    QList<QPair<QString, QString>> Attributes;
    QString InnerText;
    QRect Bounds;

    [[nodiscard]] bool HasElementAttribute(const QString& aName) const;
    // The value of the attribute named aName (ASCII case ignored), empty when there is none.
    [[nodiscard]] QString GetElementAttribute(const QString& aName) const;
    // Appends one line per attribute: "name=value", the bare name for an empty value, the bare
    // value for an empty name, nothing when both are empty. Returns the lines appended.
    int GetElementAttributes(QStringList& aList) const;
};

// A page's document at one moment: a copy, so it stays valid after the visit; the page may have
// changed since. A password field's value is never part of it.
struct TCefDomDocument {
    QString Title;
    QUrl BaseUrl;
    bool HasSelection {false};
    QString SelectionAsText;
    QString SelectionAsMarkup;
    std::optional<TCefDomNode> FocusedNode;
    // The link and meta elements that are children of the head, in order.
    QList<TCefDomNode> HeadElements;

    // aPartialUrl resolved against the base address; empty for an empty or unusable address.
    [[nodiscard]] QUrl GetCompleteUrl(const QString& aPartialUrl) const;

    // The function the layer's world runs to read a document (TCefPageScript).
    [[nodiscard]] static QString VisitFunction();
    // The document from what VisitFunction answered; nothing when the answer is not one.
    [[nodiscard]] static std::optional<TCefDomDocument> FromScriptValue(const QVariant& aValue);
};

} // namespace plat
