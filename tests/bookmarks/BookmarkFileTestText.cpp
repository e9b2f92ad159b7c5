/*
 * Supplies the bookmark tests with a shared sample tree and with a text form of node lists, so
 * that a failed comparison prints readable lines.
 */
#include "BookmarkFileTestText.h"

TLines NodeLines(const TBookmarkFileNodes& aNodes) {
    TLines lines;
    for (const TBookmarkFileNode& node : aNodes)
        lines.push_back(QStringLiteral("%1 %2 %3 %4 %5|%6|%7")
                            .arg(node.ID)
                            .arg(node.ParentID)
                            .arg(node.Position)
                            .arg(node.IsFolder ? QStringLiteral("F") : QStringLiteral("B"))
                            .arg(node.Title, node.Address)
                            .arg(node.Added)
                            .toStdString());
    return lines;
}

TBookmarkFileNodes MovedFolderTree() {
    TBookmarkFileNodes nodes;
    const auto add = [&](int32_t aID, int32_t aParent, int32_t aPosition, bool aFolder, const char* aTitle,
                         const char* aAddress) {
        TBookmarkFileNode node;
        node.ID = aID;
        node.ParentID = aParent;
        node.Position = aPosition;
        node.IsFolder = aFolder;
        node.Title = QString::fromUtf8(aTitle);
        node.Address = QString::fromUtf8(aAddress);
        nodes.push_back(node);
    };
    // Parents are listed before their children, but the order follows neither id nor position: 9
    // precedes 5, and 5 at position 1 precedes its sibling 10 at position 0.
    add(0, -1, 0, true, "root", "");
    add(9, 0, 0, true, "Newer", "");
    add(5, 9, 1, true, "Moved", "");
    // Angle brackets, an ampersand and both kinds of quote are here so that a writer has to escape
    // titles and addresses.
    add(6, 5, 0, false, "Inside <moved> & \"quoted\" 'x'", "https://example.org/?a=1&b=\"2\"");
    add(10, 9, 0, false, "First", "https://first.example/");
    add(11, 0, 1, false, "Top", "ftp://files.example/pub/");
    return nodes;
}
