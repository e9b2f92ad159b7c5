#include "platform/cef/CefDomDocument.h"

#include <QVariantMap>

namespace plat {

namespace {

// Reads the document in the layer's world. Values of password fields are left out, so a visit
// never carries a password out of the page.
constexpr const char* VisitSource = R"(function () {
  const nodeOf = function (element, withText) {
    const attributes = [];
    for (let i = 0; i < element.attributes.length; i++) {
      const a = element.attributes[i];
      if (a.name.toLowerCase() === 'value' && element.type === 'password') continue;
      attributes.push([a.name, a.value]);
    }
    const box = element.getBoundingClientRect();
    const control = /^(input|select|textarea|button)$/i.test(element.tagName);
    return {tag: element.tagName.toLowerCase(), type: control ? (element.type || '') : '',
            editable: !!element.isContentEditable || (control && !element.disabled && !element.readOnly),
            attributes: attributes, text: withText && element.type !== 'password' ? (element.innerText || '') : '',
            x: Math.round(box.left), y: Math.round(box.top), width: Math.round(box.width),
            height: Math.round(box.height)};
  };
  const selection = window.getSelection();
  let markup = '';
  if (selection && selection.rangeCount > 0) {
    const holder = document.createElement('div');
    for (let i = 0; i < selection.rangeCount; i++) holder.appendChild(selection.getRangeAt(i).cloneContents());
    markup = holder.innerHTML;
  }
  const focused = document.activeElement && document.activeElement !== document.body &&
                  document.activeElement !== document.documentElement ? nodeOf(document.activeElement, true) : null;
  const head = [];
  if (document.head)
    for (let i = 0; i < document.head.children.length; i++) {
      const child = document.head.children[i];
      if (/^(link|meta)$/i.test(child.tagName)) head.push(nodeOf(child, false));
    }
  return {title: document.title, base: document.baseURI,
          hasSelection: !!selection && !selection.isCollapsed && selection.rangeCount > 0,
          text: selection ? selection.toString() : '', markup: markup, focused: focused, head: head};
})";

std::optional<TCefDomNode> NodeOf(const QVariant& aValue) {
    if (aValue.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = aValue.toMap();
    TCefDomNode node {.TagName = map.value(QStringLiteral("tag")).toString(),
                      .FormControlType = map.value(QStringLiteral("type")).toString(),
                      .IsEditable = map.value(QStringLiteral("editable")).toBool(),
                      .InnerText = map.value(QStringLiteral("text")).toString(),
                      .Bounds = QRect(map.value(QStringLiteral("x")).toInt(),
                                      map.value(QStringLiteral("y")).toInt(),
                                      map.value(QStringLiteral("width")).toInt(),
                                      map.value(QStringLiteral("height")).toInt())};
    if (node.TagName.isEmpty())
        return std::nullopt;
    const QVariantList attributes = map.value(QStringLiteral("attributes")).toList();
    for (const QVariant& attribute : attributes) {
        const QVariantList pair = attribute.toList();
        if (pair.size() == 2)
            node.Attributes.append({pair[0].toString(), pair[1].toString()});
    }
    return node;
}

} // namespace

bool TCefDomNode::HasElementAttribute(const QString& aName) const {
    for (const auto& [name, value] : Attributes)
        if (name.compare(aName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString TCefDomNode::GetElementAttribute(const QString& aName) const {
    for (const auto& [name, value] : Attributes)
        if (name.compare(aName, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

int TCefDomNode::GetElementAttributes(QStringList& aList) const {
    int added = 0;
    for (const auto& [name, value] : Attributes) {
        if (name.isEmpty() && value.isEmpty())
            continue;
        if (!name.isEmpty() && !value.isEmpty())
            aList.append(name + QLatin1Char('=') + value);
        else
            aList.append(name.isEmpty() ? value : name);
        ++added;
    }
    return added;
}

QUrl TCefDomDocument::GetCompleteUrl(const QString& aPartialUrl) const {
    const QUrl partial(aPartialUrl.trimmed());
    if (aPartialUrl.trimmed().isEmpty() || !partial.isValid())
        return {};
    const QUrl complete = BaseUrl.resolved(partial);
    return complete.isValid() && !complete.isRelative() ? complete : QUrl();
}

QString TCefDomDocument::VisitFunction() {
    return QString::fromLatin1(VisitSource);
}

std::optional<TCefDomDocument> TCefDomDocument::FromScriptValue(const QVariant& aValue) {
    if (aValue.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = aValue.toMap();
    if (!map.contains(QStringLiteral("base")))
        return std::nullopt;
    TCefDomDocument document {.Title = map.value(QStringLiteral("title")).toString(),
                              .BaseUrl = QUrl(map.value(QStringLiteral("base")).toString()),
                              .HasSelection = map.value(QStringLiteral("hasSelection")).toBool(),
                              .SelectionAsText = map.value(QStringLiteral("text")).toString(),
                              .SelectionAsMarkup = map.value(QStringLiteral("markup")).toString(),
                              .FocusedNode = NodeOf(map.value(QStringLiteral("focused")))};
    const QVariantList head = map.value(QStringLiteral("head")).toList();
    for (const QVariant& element : head)
        if (std::optional<TCefDomNode> node = NodeOf(element))
            document.HeadElements.append(*node);
    return document;
}

} // namespace plat
