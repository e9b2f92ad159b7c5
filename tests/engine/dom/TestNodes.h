#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include <QStringList>

#include <QString>

#include "engine/dom/Attr.h"
#include "engine/dom/NamedNodeMap.h"
#include "engine/dom/NodeExt.h"
#include "engine/dom/Style.h"
#include "engine/dom/SubDocumentLink.h"

// Small stand-ins for the element, text, comment and document classes, enough to build trees the
// node classes are tested on.
class TTestElement : public TNodeExt {
public:
    // aTag: the tag name in lower case ("div"); it answers the predicate of that tag.
    TTestElement(TNode* aOwnerDocument, const QString& aTag);

    [[nodiscard]] bool IsHandledNode() const override { return true; }
    [[nodiscard]] std::unique_ptr<TNode> CloneNode() const override;
#define TEST_TAG_PREDICATE(Tag)                                                                              \
    [[nodiscard]] bool Is_##Tag##_TAG() const override {                                                     \
        return FUpperTag == QLatin1String(#Tag);                                                             \
    }
    CORVALUNE_HTML_TAGS(TEST_TAG_PREDICATE)
#undef TEST_TAG_PREDICATE

    TAttr* setAttributeNode(std::unique_ptr<TAttr> aAttr) {
        return attributes()->setNamedItem(std::move(aAttr));
    }
    // Adds a plain, unnumbered attribute.
    TAttr* SetPlainAttribute(const QString& aName, const QString& aValue);

private:
    QString FUpperTag;
};

class TTestText : public TNodeExt {
public:
    TTestText(TNode* aOwnerDocument, const QString& aText);
    [[nodiscard]] bool IsHandledNode() const override { return true; }
    [[nodiscard]] std::unique_ptr<TNode> CloneNode() const override;
};

class TTestComment : public TNodeExt {
public:
    TTestComment(TNode* aOwnerDocument, const QString& aText);
    [[nodiscard]] bool HandledChildren() const override { return false; }
};

class TTestDocument : public TNodeExt {
public:
    explicit TTestDocument(bool aInsideBrowserTab = false);
    [[nodiscard]] bool IsHandledNode() const override { return true; }
    [[nodiscard]] bool InsideBrowserTab() const override { return FInsideBrowserTab; }

private:
    bool FInsideBrowserTab = false;
};

class TTestSubDocument final : public TTestDocument, public TSubDocumentLink {
public:
    explicit TTestSubDocument(TNode* aParentDocument) : FParentDocument(aParentDocument) {}
    [[nodiscard]] TNode* ParentDocument() const override { return FParentDocument; }

private:
    TNode* FParentDocument = nullptr;
};

// Appends a new node of type T to aParent and answers it.
template <typename T, typename... TArgs> T* AddChild(TNode* aParent, TArgs&&... aArgs) {
    return static_cast<T*>(aParent->appendChild(std::make_unique<T>(std::forward<TArgs>(aArgs)...)));
}

// Latin-1 texts as a string list, for expected values in tables.
inline QStringList Strings(const std::vector<const char*>& aTexts) {
    QStringList list;
    for (const char* text : aTexts)
        list << QString::fromLatin1(text);
    return list;
}
