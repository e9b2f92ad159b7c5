/*
 * Stores domains as paths of labels and walks a host down the same paths. Insert splits an entry
 * with LabelsFromRight, so "shop.example.com" becomes com, example, shop, and marks the last node
 * final. Matches takes the host's labels in that order and decides at the first final node. Both
 * sides are lower-cased first, because the map compares keys exactly.
 */
#include "broker/addresses/DomainTree.h"

#include <algorithm>

#include <QVarLengthArray>

namespace {

// The labels of a domain from the right, lower-cased; empty when any label is empty.
QVarLengthArray<QString, 8> LabelsFromRight(QStringView aDomain) {
    QVarLengthArray<QString, 8> labels;
    qsizetype end = aDomain.size();
    while (end >= 0) {
        // For "a.b", end is 3 and dot 1, giving "b"; then end is 1 and dot -1, giving "a". A
        // leading dot brings end to 0, where the empty label refuses the entry. The test for end >
        // 0 is needed because Qt reads a start of -1 as the last character.
        const qsizetype dot = end > 0 ? aDomain.lastIndexOf(u'.', end - 1) : -1;
        const QStringView label = aDomain.sliced(dot + 1, end - dot - 1);
        if (label.isEmpty())
            return {};
        labels.append(label.toString().toLower());
        if (dot < 0)
            break;
        end = dot;
    }
    return labels;
}

} // namespace

bool TDomainTree::Insert(QStringView aDomain) {
    const QVarLengthArray<QString, 8> labels = LabelsFromRight(aDomain);
    if (labels.size() < 2)
        return false;
    TNode* node = &FRoot;
    for (const QString& label : labels) {
        std::unique_ptr<TNode>& child = node->Children[label];
        if (!child)
            child = std::make_unique<TNode>();
        node = child.get();
    }
    // The path may already exist as part of a longer entry: after "a.b.com", "b.com" only marks a
    // node and is accepted, while a second "b.com" is refused.
    if (node->IsFinal)
        return false;
    node->IsFinal = true;
    return true;
}

QStringList TDomainTree::InsertAll(const QStringList& aDomains) {
    QStringList refused;
    for (const QString& domain : aDomains)
        if (!Insert(domain))
            refused.append(domain);
    return refused;
}

bool TDomainTree::Matches(QStringView aHost) const {
    const QString host = aHost.toString().toLower();
    const TNode* node = &FRoot;
    qsizetype end = host.size();
    while (end > 0) {
        const qsizetype dot = host.lastIndexOf(u'.', end - 1);
        const QStringView label = QStringView(host).sliced(dot + 1, end - dot - 1);
        if (label.isEmpty())
            return false;
        const auto child = node->Children.find(label);
        if (child == node->Children.end())
            return false;
        node = child->second.get();
        // Only a label of its own may stand left of a matched entry: "a..b.c" is no host.
        if (node->IsFinal) {
            // With "b.com" listed, "a.b.com" leaves "a" and matches, "b.com" itself ends with dot
            // at -1 and matches, and ".b.com" ends with dot at 0 and does not. std::max keeps the
            // -1 away from first().
            const QStringView rest = QStringView(host).first(std::max<qsizetype>(dot, 0));
            return dot < 0 ||
                   (dot > 0 && !rest.startsWith(u'.') && !rest.endsWith(u'.') && !rest.contains(u".."));
        }
        end = dot;
    }
    // Reached when the host runs out before a final node, as "com" does when only "b.com" is
    // listed.
    return false;
}

void TDomainTree::Clear() {
    FRoot.Children.clear();
    FRoot.IsFinal = false;
}
