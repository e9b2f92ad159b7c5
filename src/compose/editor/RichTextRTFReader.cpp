#include "compose/editor/RichTextRTFReader.h"

#include <QTextDocument>

#include "compose/rtf/RTFDocument.h"

bool LoadRTFIntoDocument(const QString& aRTF, QTextDocument& aDocument) {
    TRTFDocument reader;
    // What was read before a fault is kept, as for any damaged file; a text that is no RTF at all
    // gives no page.
    (void)reader.ParseString(aRTF);
    reader.ProcessDoc();
    const QString html = reader.AsHTMLString();
    if (html.isEmpty()) {
        return false;
    }
    aDocument.setHtml(html);
    return true;
}
