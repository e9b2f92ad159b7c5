#include "compose/spelling/DicInfo.h"

#include <string>

#include <hunspell.hxx>

#include <QFile>
#include <QStringList>

#include "core/tables/CharSetList.h"
#include "core/text/Encodings.h"

namespace {

// Decoding keeps the terminator the conversion adds.
bool FromDictionary(const std::string& aBytes, int32_t aCodePage, QString& aText) {
    if (!CodePageBytesToString(QByteArray::fromStdString(aBytes), 0, uint32_t(aCodePage), 0, aText)) {
        return false;
    }
    while (aText.endsWith(QChar(0))) {
        aText.chop(1);
    }
    return !aText.isEmpty();
}

} // namespace

TDicInfo::TDicInfo(const QString& aLanguage) : FLanguage(aLanguage) {}

TDicInfo::~TDicInfo() = default;

void TDicInfo::Initialize(const QString& aFolder, const TCharSetList& aCharSets) {
    const QString aff = aFolder + FLanguage + QStringLiteral(".aff");
    const QString dic = aFolder + FLanguage + QStringLiteral(".dic");
    if (FLanguage.isEmpty() || !QFile::exists(aff) || !QFile::exists(dic)) {
        return;
    }
    try {
        FSpell = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(),
                                            QFile::encodeName(dic).constData());
    } catch (...) {
        FSpell.reset();
        return;
    }
    const QString encoding = Encoding().toLower();
    if (!encoding.isEmpty()) {
        FCodePage = aCharSets.GetCodePageByName(encoding);
    }
}

QString TDicInfo::Encoding() const {
    return FSpell != nullptr ? QString::fromLatin1(FSpell->get_dict_encoding()) : QString();
}

bool TDicInfo::ToDictionary(const QString& aWord, QByteArray& aBytes) const {
    if (FSpell == nullptr || FCodePage == UnknownCodePage || aWord.isEmpty()) {
        return false;
    }
    if (!StringToCodePageByteArray(aWord, uint32_t(FCodePage), aBytes, 0)) {
        return false;
    }
    // A character the code page lacks would come out as another one and check a different word.
    QString back;
    return FromDictionary(aBytes.toStdString(), FCodePage, back) && back == aWord;
}

bool TDicInfo::Check(const QString& aWord) const {
    QByteArray bytes;
    if (!ToDictionary(aWord, bytes)) {
        return false;
    }
    try {
        return FSpell->spell(bytes.toStdString());
    } catch (...) {
        return false;
    }
}

QStringList TDicInfo::Suggestions(const QString& aWord) const {
    QStringList result;
    QByteArray bytes;
    if (!ToDictionary(aWord, bytes)) {
        return result;
    }
    try {
        for (const std::string& suggestion : FSpell->suggest(bytes.toStdString())) {
            QString text;
            if (FromDictionary(suggestion, FCodePage, text)) {
                result.append(text);
            }
        }
    } catch (...) {
    }
    return result;
}

bool TDicInfo::Add(const QString& aWord) {
    QByteArray bytes;
    if (!ToDictionary(aWord, bytes)) {
        return false;
    }
    try {
        return FSpell->add(bytes.toStdString()) == 0;
    } catch (...) {
        return false;
    }
}
