#pragma once

#include <QString>

class TDocumentProcessor;
class TNode;

// The tree under aRoot as indented text, one node a line, two spaces a level: elements as
// "<name>" followed by their attributes as name="value", text as "text", comments as <!-- text -->,
// references as &name;(number), other nodes by their node name and value.
[[nodiscard]] QString DumpTree(const TNode& aRoot);
// The document's children as above.
[[nodiscard]] QString DumpDocument(const TDocumentProcessor& aDocument);
