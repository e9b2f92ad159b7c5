/*
 * Checks, suggests and adds words through one Hunspell dictionary. Initialize has to run first: it
 * loads the dictionary and finds its code page. Words then go through ToDictionary into the
 * dictionary's encoding, and suggestions come back through FromDictionary. Without a loaded
 * dictionary or a known code page, words count as misspelt, get no suggestions and cannot be
 * added.
 */
#include "compose/spelling/DicInfo.h"

#include <string>

#include <hunspell.hxx>

#include <QFile>
#include <QStringList>

#include "core/tables/CharSetList.h"
#include "core/text/Encodings.h"
#include "platform/base/CodePage.h"

namespace {

// Decoding keeps the terminator the conversion adds.
bool FromDictionary(const std::string& aBytes, int32_t aCodePage, QString& aText) {
    if (aCodePage == int32_t(plat::CP_UTF8)) {
        aText = QString::fromStdString(aBytes);
        return !aText.isEmpty();
    }
    if (!CodePageBytesToString(QByteArray::fromStdString(aBytes), 0, uint32_t(aCodePage), 0, aText)) {
        return false;
    }
    while (aText.endsWith(QChar(0))) {
        aText.chop(1);
    }
    return !aText.isEmpty();
}

// The word in UTF-8, in one pass and without an intermediate copy; false for a lone surrogate,
// which has no UTF-8 form.
bool ToUtf8(const QString& aWord, std::string& aBytes) {
    aBytes.clear();
    // Three bytes for each UTF-16 unit are enough: a surrogate pair takes two units and gives four
    // bytes.
    aBytes.reserve(size_t(aWord.size()) * 3);
    const qsizetype length = aWord.size();
    for (qsizetype i = 0; i < length; ++i) {
        char32_t code = aWord[i].unicode();
        if (code < 0x80) {
            aBytes.push_back(char(code));
            continue;
        }
        if (QChar::isSurrogate(code)) {
            if (!QChar::isHighSurrogate(code) || i + 1 == length || !aWord[i + 1].isLowSurrogate()) {
                return false;
            }
            // The pair is consumed here, the index moving on to its low half: D83D DE00 becomes
            // U+1F600, written as F0 9F 98 80.
            code = QChar::surrogateToUcs4(char16_t(code), aWord[++i].unicode());
        }
        if (code < 0x800) {
            aBytes.push_back(char(0xC0 | (code >> 6)));
        } else if (code < 0x10000) {
            aBytes.push_back(char(0xE0 | (code >> 12)));
            aBytes.push_back(char(0x80 | ((code >> 6) & 0x3F)));
        } else {
            aBytes.push_back(char(0xF0 | (code >> 18)));
            aBytes.push_back(char(0x80 | ((code >> 12) & 0x3F)));
            aBytes.push_back(char(0x80 | ((code >> 6) & 0x3F)));
        }
        // The last byte of every form longer than one byte holds the low six bits.
        aBytes.push_back(char(0x80 | (code & 0x3F)));
    }
    return true;
}

} // namespace

TDicInfo::TDicInfo(const QString& aLanguage) : FLanguage(aLanguage) {}

TDicInfo::~TDicInfo() = default;

// The folder and the language are joined as they are, so aFolder must end with a separator. When a
// file is missing or loading throws, no new dictionary is set and the other methods take their
// failure paths.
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
    // Lower-cased for the lookup of the code page by name.
    const QString encoding = Encoding().toLower();
    if (!encoding.isEmpty()) {
        FCodePage = aCharSets.GetCodePageByName(encoding);
    }
}

QString TDicInfo::Encoding() const {
    return FSpell != nullptr ? QString::fromLatin1(FSpell->get_dict_encoding()) : QString();
}

bool TDicInfo::ToDictionary(const QString& aWord, std::string& aBytes) const {
    if (FSpell == nullptr || FCodePage == UnknownCodePage || aWord.isEmpty()) {
        return false;
    }
    // Most dictionaries are in UTF-8, which holds every word that is valid UTF-16: converted once,
    // with nothing to check on the way back.
    if (FCodePage == int32_t(plat::CP_UTF8)) {
        return ToUtf8(aWord, aBytes);
    }
    QByteArray bytes;
    if (!StringToCodePageByteArray(aWord, uint32_t(FCodePage), bytes, 0)) {
        return false;
    }
    aBytes = bytes.toStdString();
    // A character the code page lacks would come out as another one and check a different word.
    QString back;
    return FromDictionary(aBytes, FCodePage, back) && back == aWord;
}

// False means either a misspelt word or one that could not be checked: empty, not convertible, or
// without a dictionary.
bool TDicInfo::Check(const QString& aWord) const {
    std::string bytes;
    if (!ToDictionary(aWord, bytes)) {
        return false;
    }
    try {
        return FSpell->spell(bytes);
    } catch (...) {
        return false;
    }
}

QStringList TDicInfo::Suggestions(const QString& aWord) const {
    QStringList result;
    std::string bytes;
    if (!ToDictionary(aWord, bytes)) {
        return result;
    }
    try {
        for (const std::string& suggestion : FSpell->suggest(bytes)) {
            QString text;
            // A suggestion that cannot be decoded is left out and the rest are kept.
            if (FromDictionary(suggestion, FCodePage, text)) {
                result.append(text);
            }
        }
    } catch (...) {
    }
    // After an exception this holds the suggestions gathered before it.
    return result;
}

bool TDicInfo::Add(const QString& aWord) {
    std::string bytes;
    if (!ToDictionary(aWord, bytes)) {
        return false;
    }
    try {
        // Hunspell returns 0 for success. The word joins the dictionary in memory, not the .dic
        // file, so it lasts as long as FSpell.
        return FSpell->add(bytes) == 0;
    } catch (...) {
        return false;
    }
}
