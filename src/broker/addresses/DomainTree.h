#pragma once

#include <memory>
#include <unordered_map>

#include <QString>
#include <QStringList>
#include <QStringView>

// A set of domains held as a tree of their labels, read from the right, that answers whether a host
// lies under one of them: an entry matches itself and its sub-domains, never a sibling under the
// same parent (an entry under co.uk does not cover co.uk as a whole). Labels are compared without
// regard to case, as host names are. An entry needs two labels at least, so that no entry covers a
// whole top-level domain. Used by one thread at a time.
class TDomainTree {
public:
    TDomainTree() = default;
    TDomainTree(const TDomainTree&) = delete;
    TDomainTree& operator=(const TDomainTree&) = delete;
    ~TDomainTree() = default;

    // False, changing nothing, for an entry that is not a domain of two labels or more (empty
    // labels, a leading or trailing dot) or that the tree holds already.
    [[nodiscard]] bool Insert(QStringView aDomain);
    // Inserts every entry; one that is refused does not stop the others. Answers the refused ones.
    [[nodiscard]] QStringList InsertAll(const QStringList& aDomains);
    [[nodiscard]] bool Matches(QStringView aHost) const;
    void Clear();

private:
    struct THash {
        using is_transparent = void;
        size_t operator()(QStringView aKey) const noexcept { return qHash(aKey); }
    };
    struct TEqual {
        using is_transparent = void;
        bool operator()(QStringView aLeft, QStringView aRight) const noexcept { return aLeft == aRight; }
    };
    struct TNode {
        bool IsFinal {false};
        std::unordered_map<QString, std::unique_ptr<TNode>, THash, TEqual> Children;
    };

    TNode FRoot;
};
