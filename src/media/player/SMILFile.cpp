/*
 * Turns the element tree of a SMIL or WPL document into titles, head fields and a flat list of
 * media items. Parse reads the first head before it looks into the body, so the head fields may be
 * filled even when it answers false. Its answer tells whether this call added an item, not whether
 * the list holds some from an earlier load.
 */
#include "media/player/SMILFile.h"

#include "media/player/PlaylistXmlDocument.h"

namespace {

using TNode = TPlaylistXmlDocument::TNode;

void ReadHead(TSMILFile& aFile, const TNode& aHead) {
    if (aHead.Children.empty())
        return;
    aFile.HeadTitle = aHead.Attribute(u"title");
    struct TMetaField {
        const char* Name;
        QString TSMILFile::*Field;
    };
    // Names match in any letter case. Author and Title can also come from child elements of the
    // head, and whichever stands last in the document wins; a meta without content sets its field
    // to empty.
    const TMetaField metas[] = {{"Generator", &TSMILFile::Generator},
                                {"AverageRating", &TSMILFile::AverageRating},
                                {"TotalDuration", &TSMILFile::TotalDuration},
                                {"ItemCount", &TSMILFile::ItemCount},
                                {"author", &TSMILFile::Author},
                                {"title", &TSMILFile::Title},
                                {"copyright", &TSMILFile::Copyright}};
    for (const auto& child : aHead.Children) {
        if (child->Name == u"meta") {
            const QString name = child->Attribute(u"name");
            for (const TMetaField& meta : metas) {
                if (name.compare(QLatin1String(meta.Name), Qt::CaseInsensitive) == 0) {
                    aFile.*meta.Field = child->Attribute(u"content");
                    break;
                }
            }
        } else if (child->Name == u"author") {
            aFile.Author = child->Text();
        } else if (child->Name == u"title") {
            aFile.Title = child->Text();
        }
    }
}

bool IsMediaElement(const QString& aName) {
    return aName == u"media" || aName == u"audio" || aName == u"video" || aName == u"ref";
}

// Null for an element without a source, which Parse then leaves out of the list.
std::unique_ptr<TSMILItem> ItemOf(const TNode& aNode) {
    if (aNode.Attribute(u"src").isEmpty())
        return nullptr;
    auto item = std::make_unique<TSMILItem>();
    item->Source = aNode.Attribute(u"src");
    item->Alt = aNode.Attribute(u"alt");
    item->LongDesc = aNode.Attribute(u"longdesc");
    item->Dur = aNode.Attribute(u"dur");
    item->Title = aNode.Attribute(u"title");
    item->Abstract_ = aNode.Attribute(u"abstract");
    item->Author = aNode.Attribute(u"author");
    item->Copyright = aNode.Attribute(u"copyright");
    return item;
}

} // namespace

const TSMILItem* TSMILFile::Item(int aIdx) const {
    return aIdx >= 0 && aIdx < SequenceCount() ? FSequenceList[static_cast<size_t>(aIdx)].get() : nullptr;
}

bool TSMILFile::Parse(const TPlaylistXmlDocument::TNode& root) {
    if (root.Name != u"smil" || root.Children.empty())
        return false;
    SmilTitle = root.Attribute(u"title");
    const TNode* head = nullptr;
    const TNode* body = nullptr;
    for (const auto& child : root.Children) {
        if (!head && child->Name == u"head")
            head = child.get();
        else if (!body && child->Name == u"body")
            body = child.get();
    }
    if (head)
        ReadHead(*this, *head);
    if (!body || body->Children.empty())
        return false;
    BodyTitle = body->Attribute(u"title");
    // Walks the body's containers (seq, par, switch ...) in document order without recursion.
    bool added = false;
    std::vector<std::pair<const TNode*, size_t>> stack {{body, 0}};
    while (!stack.empty()) {
        auto& [node, next] = stack.back();
        if (next >= node->Children.size()) {
            stack.pop_back();
            continue;
        }
        // next is advanced through its reference before emplace_back below can move the stack and
        // leave node and next dangling; child refers to the tree itself and stays valid.
        const TNode& child = *node->Children[next++];
        if (IsMediaElement(child.Name)) {
            if (auto item = ItemOf(child)) {
                FSequenceList.push_back(std::move(item));
                added = true;
            }
        } else if (!child.Children.empty()) {
            // Any other element with children is entered whatever its name, so the items of each
            // branch of a switch are listed. Children of a media element are not visited.
            stack.emplace_back(&child, 0);
        }
    }
    return added;
}
