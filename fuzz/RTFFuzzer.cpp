// libFuzzer target for the RTF reader: a text (one character per byte) read into a node tree,
// processed and converted to the HTML page and the signature fragment. Writing the tree back as
// RTF and reading that again must give the same text back, and the same bytes read as they stand
// must give the same tree and page.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QByteArray>
#include <QString>

#include "compose/rtf/RTFDocument.h"

namespace {

// Every top-level node written back, not only the first child.
QString WrittenBack(const TRTFDocument& aDocument) {
    QString rtf;
    for (const TRTFNode* node = aDocument.FirstChild(); node != nullptr; node = node->NextSibling())
        rtf += node->AsRTFString();
    return rtf;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
    const QString text =
        QString::fromLatin1(reinterpret_cast<const char*>(aData), static_cast<qsizetype>(aSize));
    TRTFDocument document;
    static_cast<void>(document.ParseString(text));
    document.ProcessDoc();
    document.SetSignature(QStringLiteral("<p>signature</p>"));
    static_cast<void>(document.AsHTMLString());
    static_cast<void>(document.AsHeadlessHTMLString());
    static_cast<void>(document.AsString());

    const QString first = WrittenBack(document);
    // The file's bytes read as they stand make the same tree and the same page.
    TRTFDocument fromBytes;
    static_cast<void>(fromBytes.ParseBytes(
        QByteArray(reinterpret_cast<const char*>(aData), static_cast<qsizetype>(aSize))));
    fromBytes.ProcessDoc();
    fromBytes.SetSignature(QStringLiteral("<p>signature</p>"));
    if (WrittenBack(fromBytes) != first || fromBytes.AsHTMLString() != document.AsHTMLString())
        std::abort();

    TRTFDocument again;
    static_cast<void>(again.ParseString(first));
    if (WrittenBack(again) != first)
        std::abort();
    return 0;
}
