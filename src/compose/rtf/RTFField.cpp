/*
 * Finds out what a field shows by reading its direct child groups. ReadRTFField joins the text of
 * the instruction groups, keeps the first result group, and tests the joined text once as a link
 * and once as a picture. An address that fails its scheme check comes back empty, so callers need
 * only test for emptiness.
 */
#include "compose/rtf/RTFField.h"

#include <array>
#include <vector>

#include "compose/rtf/RTFContolWord.h"
#include "compose/rtf/RTFGroup.h"
#include "compose/rtf/RTFTags.h"

namespace {

bool IsGroupOf(const TRTFGroup& aGroup, int32_t aTag) {
    return aGroup.FirstCW() != nullptr && aGroup.FirstCW()->Tag() == aTag;
}

// The decoded text of a subtree; the instruction is often split by formatting groups.
QString SubtreeText(const TRTFGroup& aGroup) {
    QString result;
    std::vector<const TRTFNode*> pending {aGroup.FirstChild()};
    while (!pending.empty()) {
        const TRTFNode* node = pending.back();
        if (node == nullptr) {
            pending.pop_back();
            continue;
        }
        // Moved on before the push, which makes back() another entry.
        pending.back() = node->NextSibling();
        if (const TRTFGroup* group = node->AsGroup()) {
            pending.push_back(group->FirstChild());
        } else {
            result += node->AsString();
        }
    }
    return result;
}

bool HasLinkScheme(QStringView aAddress) {
    static constexpr std::array<QStringView, 5> kSchemes {u"http", u"https", u"mailto", u"ftp", u"news"};
    const qsizetype colon = aAddress.indexOf(u':');
    // A colon at position 0 leaves no scheme name, so it fails like a missing one.
    if (colon <= 0) {
        return false;
    }
    const QStringView scheme = aAddress.left(colon);
    for (const QStringView allowed : kSchemes) {
        if (scheme.compare(allowed, Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// The address after aKeyword at the start of the instruction, quoted or up to the next blank;
// empty when the instruction is another one.
QStringView InstructionAddress(const QString& aInstruction, QStringView aKeyword) {
    QStringView rest = QStringView(aInstruction).trimmed();
    // A blank must follow the keyword, so HYPERLINKS is not taken for HYPERLINK, and the size test
    // keeps the index in range.
    if (!rest.startsWith(aKeyword, Qt::CaseInsensitive) || rest.size() == aKeyword.size() ||
        !rest[aKeyword.size()].isSpace()) {
        return {};
    }
    rest = rest.mid(aKeyword.size()).trimmed();
    QStringView address;
    if (rest.startsWith(u'"')) {
        const qsizetype end = rest.indexOf(u'"', 1);
        // Without a closing quote the rest of the instruction is taken. The result is a view into
        // aInstruction and must not outlive it.
        address = end < 0 ? rest.mid(1) : rest.mid(1, end - 1);
    } else {
        qsizetype end = 0;
        while (end < rest.size() && !rest[end].isSpace()) {
            ++end;
        }
        address = rest.left(end);
    }
    return address.trimmed();
}

} // namespace

QString HyperlinkAddress(const QString& aInstruction) {
    const QStringView address = InstructionAddress(aInstruction, u"HYPERLINK");
    return HasLinkScheme(address) ? address.toString() : QString();
}

QString PictureAddress(const QString& aInstruction) {
    const QStringView address = InstructionAddress(aInstruction, u"INCLUDEPICTURE");
    // More than four characters are needed, so a bare "cid:" names no picture.
    return address.size() > 4 && address.startsWith(u"cid:", Qt::CaseInsensitive) ? address.toString()
                                                                                  : QString();
}

TRTFField ReadRTFField(const TRTFGroup& aField) {
    TRTFField field;
    QString instruction;
    for (const TRTFNode* child = aField.FirstChild(); child != nullptr; child = child->NextSibling()) {
        const TRTFGroup* group = child->AsGroup();
        if (group == nullptr) {
            continue;
        }
        if (IsGroupOf(*group, RTFTag::Fldinst)) {
            instruction += SubtreeText(*group);
        } else if (IsGroupOf(*group, RTFTag::Fldrslt) && field.Result == nullptr) {
            field.Result = group;
        }
    }
    field.LinkAddress = HyperlinkAddress(instruction);
    field.PictureAddress = PictureAddress(instruction);
    return field;
}
