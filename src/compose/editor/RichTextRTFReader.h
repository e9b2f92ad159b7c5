#pragma once

#include <QString>

class QTextDocument;

// Loads RTF into an editor's document through the program's RTF reader and its HTML. False, the
// document left as it was, when the text is no RTF document.
bool LoadRTFIntoDocument(const QString& aRTF, QTextDocument& aDocument);
