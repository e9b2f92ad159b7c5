/*
 * Checks and converts the small values of mail and chat: addresses, URIs, IRC names, message
 * flags, encoded header words, captions, font styles and sound volumes. Most functions stand alone
 * and work on their arguments only; the one object kept between calls is the character set table
 * in DecodeCharset, built at its first use. FormatMailAddress writes encoded words with
 * EncodedWords, and DecodeHeaderWords goes the other way: ReadEncodedWord finds and unpacks each
 * word, and DecodeCharset turns a run of them into text. GetArticleFlags adds its own bits to
 * those that MatchArticleFlagRules finds.
 */
#include "core/MailValueHelpers.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <QDir>
#include <QStringList>

#include "core/UITextSource.h"
#include "core/URI.h"
#include "core/text/Encodings.h"
#include "core/text/TextHelpers.h"
#include "core/tables/CharSetList.h"
#include "core/tables/NameTableNumbers.h"

using namespace Qt::StringLiterals;

namespace {

// User-interface text numbers.
constexpr int32_t TextFrom = 92;
constexpr int32_t TextTo = 95;
constexpr int32_t TextCC = 96;
constexpr int32_t TextBCC = 97;
constexpr int32_t TextSubject = 98;
constexpr int32_t TextNone = 111;

// The number of no scheme in particular stands for any scheme.
constexpr int32_t AnyScheme = SchemeNumber::Unknown;
constexpr qsizetype MaxChannelNameLength = 200;
constexpr qsizetype ChopLineLength = 50;
constexpr int32_t ChopMaxLines = 6;
// An encoded word is at most 75 characters: "=?UTF-8?B?" and "?=" leave 63 for base64, that is
// 45 bytes of UTF-8.
constexpr qsizetype EncodedWordMaxBytes = 45;

// The stored styles are bits that add up: bold and underlined is 1 + 4 = 5. The value 8 belongs to
// no style here, so strike-out is 16.
constexpr int32_t StoredBold = 1;
constexpr int32_t StoredItalic = 2;
constexpr int32_t StoredUnderline = 4;
constexpr int32_t StoredStrikeOut = 16;

// DirectShow counts volume in hundredths of a decibel below full volume, so this is -100 dB.
constexpr int32_t VolumeSilence = -10000;

bool IsNicknameChar(QChar aChar) {
    return aChar >= u'A' && aChar <= u'}';
}

// A line break within a name or an address would end the header line, and the rest would be read
// as a header of its own.
QString WithoutLineBreaks(const QString& aText) {
    QString result = aText;
    result.remove(u'\r');
    result.remove(u'\n');
    return result;
}

bool NeedsEncodedWords(const QString& aText) {
    for (const QChar c : aText) {
        // A tab may stay plain; the other control characters, DEL and everything beyond ASCII call
        // for encoding.
        if ((c < u' ' && c != u'\t') || c > u'~')
            return true;
    }
    return false;
}

QString QuotedString(const QString& aText) {
    QString result;
    result.reserve(aText.size() + 2);
    result += u'"';
    for (const QChar c : aText) {
        // Within quotes a quote or a backslash needs a backslash in front, or it would end the
        // string early or swallow the next character: a"b becomes "a\"b".
        if (c == u'"' || c == u'\\')
            result += u'\\';
        result += c;
    }
    result += u'"';
    return result;
}

// Base64 encoded words of at most 75 characters each, cut between whole characters.
QString EncodedWords(const QString& aText) {
    QStringList words;
    QByteArray chunk;
    qsizetype i = 0;
    while (i < aText.size()) {
        // Both halves of a surrogate pair are converted together, since one half alone has no
        // UTF-8 form.
        const qsizetype step = aText.at(i).isHighSurrogate() && i + 1 < aText.size() ? 2 : 1;
        const QByteArray bytes = aText.mid(i, step).toUtf8();
        // The word is closed before the character that would overfill it: 22 two-byte letters make
        // 44 bytes, and the 23rd starts a new word. A full 45 bytes give 60 base64 characters and
        // a word of 72. A character has at most 4 bytes, so the chunk written here is not empty.
        if (chunk.size() + bytes.size() > EncodedWordMaxBytes) {
            words << u"=?UTF-8?B?"_s + QString::fromLatin1(chunk.toBase64()) + u"?="_s;
            chunk.clear();
        }
        chunk += bytes;
        i += step;
    }
    if (!chunk.isEmpty())
        words << u"=?UTF-8?B?"_s + QString::fromLatin1(chunk.toBase64()) + u"?="_s;
    // The blank only separates the words: readers, DecodeHeaderWords among them, drop white space
    // between two encoded words.
    return words.join(u' ');
}

// An encoded word found in a header value: where it lies, its character set (lower case, without a
// language) and its decoded bytes.
struct TEncodedWord {
    qsizetype Start {0};
    // The position just after the closing "?=".
    qsizetype End {0};
    QByteArray Charset;
    QByteArray Bytes;
};

// Expects "=?" at aStart and leaves aWord untouched when it answers false. In "=?utf-8?Q?a_b?="
// with aStart 0, charsetEnd is 7, the encoding letter stands at 8, the text runs from 10 to
// textEnd at 13, End is 15 and the bytes are "a b".
bool ReadEncodedWord(const QByteArray& aValue, qsizetype aStart, TEncodedWord& aWord) {
    const qsizetype charsetEnd = aValue.indexOf('?', aStart + 2);
    if (charsetEnd < 0 || charsetEnd + 2 >= aValue.size() || aValue.at(charsetEnd + 2) != '?')
        return false;
    const char encoding =
        static_cast<char>(std::tolower(static_cast<unsigned char>(aValue.at(charsetEnd + 1))));
    // The text holds no "?": the first one ends the word. Searching no further also keeps a value
    // full of word starts that never end from being searched to its end again for each of them.
    const qsizetype textEnd = aValue.indexOf('?', charsetEnd + 3);
    if ((encoding != 'b' && encoding != 'q') || textEnd < 0 || textEnd + 1 >= aValue.size() ||
        aValue.at(textEnd + 1) != '=')
        return false;
    QByteArray charset = aValue.mid(aStart + 2, charsetEnd - aStart - 2);
    const QByteArray text = aValue.mid(charsetEnd + 3, textEnd - charsetEnd - 3);
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    // A word holds no white space. Refusing it keeps ordinary text that happens to contain "=?"
    // from being taken for a word.
    if (charset.isEmpty() || text.isEmpty() || std::any_of(charset.begin(), charset.end(), blank) ||
        std::any_of(text.begin(), text.end(), blank))
        return false;
    // A language may follow the character set: "utf-8*en" is read as "utf-8".
    if (const qsizetype star = charset.indexOf('*'); star >= 0)
        charset.truncate(star);
    QByteArray bytes;
    if (encoding == 'b') {
        bytes = QByteArray::fromBase64(text);
    } else {
        const auto hex = [&text](qsizetype i) {
            return i < text.size() && std::isxdigit(static_cast<unsigned char>(text.at(i)));
        };
        // "=" with two hexadecimal digits is one byte and "_" is a blank; a real underscore
        // arrives as "=5F". A "=" without two such digits after it is kept as it stands.
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i) == '=' && hex(i + 1) && hex(i + 2)) {
                bytes += static_cast<char>(text.mid(i + 1, 2).toInt(nullptr, 16));
                i += 2;
            } else {
                bytes += text.at(i) == '_' ? ' ' : text.at(i);
            }
        }
    }
    // The lower case matters: DecodeHeaderWords and DecodeCharset compare the name byte by byte.
    aWord = {.Start = aStart, .End = textEnd + 2, .Charset = charset.toLower(), .Bytes = bytes};
    return true;
}

// The bytes of a run of words in one character set; false when no code page serves it.
bool DecodeCharset(const QByteArray& aCharset, const QByteArray& aBytes, QString& aText) {
    aText.clear();
    // ASCII bytes mean the same in UTF-8, so both names share this path and need no code page.
    if (aCharset == "utf-8" || aCharset == "us-ascii") {
        aText = QString::fromUtf8(aBytes);
        return true;
    }
    static const TCharSetList charsets;
    const int32_t codePage = charsets.GetCodePageByName(QString::fromLatin1(aCharset));
    if (codePage == TCharSetList::Unknown)
        return false;
    // Base64 text made of padding alone gives no bytes. As the character set is known by now, that
    // is a success with empty text.
    if (aBytes.isEmpty())
        return true;
    if (!CodePageBytesToString(aBytes, 0, static_cast<uint32_t>(codePage), 0, aText))
        return false;
    // The conversion hands back the terminator too.
    if (aText.endsWith(QChar(0)))
        aText.chop(1);
    return true;
}

// As the system trims: every character up to the blank counts as white space.
QString TrimControls(const QString& aText) {
    qsizetype first = 0;
    qsizetype last = aText.size();
    while (first < last && aText.at(first) <= u' ')
        ++first;
    while (last > first && aText.at(last - 1) <= u' ')
        --last;
    return aText.mid(first, last - first);
}

} // namespace

bool IsValidEMailAddress(const QString& aAddress) {
    const qsizetype at = aAddress.indexOf(u'@');
    if (at <= 0 || at == aAddress.size() - 1)
        return false;
    const qsizetype dot = aAddress.indexOf(u'.', at + 1);
    return dot >= 0 && dot != aAddress.size() - 1;
}

// A host or a path is enough here, whereas IsURIOfScheme insists on a path.
bool IsValidURI(const QString& aURI) {
    TURI uri;
    uri.SetURI(aURI);
    return uri.HasScheme() && (uri.HasPath() || uri.HasHost());
}

bool IsURIOfScheme(const QString& aURI, int32_t aScheme) {
    TURI uri;
    uri.SetURI(aURI);
    return uri.HasScheme() && uri.HasPath() && (aScheme == AnyScheme || uri.Scheme() == aScheme);
}

bool IsValidIRCChannelName(const QString& aName) {
    if (aName.isEmpty() || aName.size() > MaxChannelNameLength)
        return false;
    // The test for an empty name above must come first, as front() needs a character. A prefix
    // alone, such as "#", passes.
    const QChar first = aName.front();
    if (first != u'!' && first != u'#' && first != u'&' && first != u'+')
        return false;
    // IRC separates parameters by blanks and the channels of a list by commas, so neither can be
    // part of a name.
    for (const QChar c : aName) {
        if (c == u'\a' || c == u',' || c == u' ')
            return false;
    }
    return true;
}

// Digits and "-" are allowed from the second character on: "abc1" passes, "1abc" does not. The
// length is not limited.
bool IsValidIRCNickname(const QString& aNickname) {
    if (aNickname.isEmpty() || !IsNicknameChar(aNickname.front()))
        return false;
    for (qsizetype i = 1; i < aNickname.size(); ++i) {
        const QChar c = aNickname.at(i);
        if (!IsNicknameChar(c) && !(c >= u'0' && c <= u'9') && c != u'-')
            return false;
    }
    return true;
}

// Swaps character for character, so the length stays the same: "Note It" becomes "N073_17". The
// result may start with a digit, as "echo" gives "3ch0", and IsValidIRCNickname refuses such a
// name.
QString LeetifyNickname(const QString& aNickname) {
    QString result = aNickname;
    for (QChar& c : result) {
        switch (c.unicode()) {
        case u' ':
            c = u'_';
            break;
        case u'a':
        case u'A':
            c = u'4';
            break;
        case u'e':
        case u'E':
            c = u'3';
            break;
        case u'i':
        case u'I':
            c = u'1';
            break;
        case u'o':
        case u'O':
            c = u'0';
            break;
        case u't':
        case u'T':
            c = u'7';
            break;
        default:
            break;
        }
    }
    return result;
}

bool IsMailboxReadOnly(TMailboxState aState) {
    return aState == TMailboxState::ReadOnly;
}

// The numbers are written out one by one, so they do not depend on the order of the enumeration.
// Any other attribute gives 0.
int32_t MailboxAttributeToInt(TMailboxAttribute aAttribute) {
    switch (aAttribute) {
    case TMailboxAttribute::Noinferiors:
        return 1;
    case TMailboxAttribute::Noselect:
        return 2;
    case TMailboxAttribute::Marked:
        return 3;
    case TMailboxAttribute::Unmarked:
        return 4;
    default:
        return 0;
    }
}

// Translates flag by flag because the bits are named separately on each side; a flag not listed
// here is dropped.
int32_t IMAPFlagsToMessageFlags(TIMAPMessageFlags aFlags) {
    int32_t result = 0;
    if (aFlags.testFlag(TIMAPMessageFlag::Answered))
        result |= MessageFlagAnswered;
    if (aFlags.testFlag(TIMAPMessageFlag::Flagged))
        result |= MessageFlagFlagged;
    if (aFlags.testFlag(TIMAPMessageFlag::Deleted))
        result |= MessageFlagDeleted;
    if (aFlags.testFlag(TIMAPMessageFlag::Draft))
        result |= MessageFlagDraft;
    if (aFlags.testFlag(TIMAPMessageFlag::Seen))
        result |= MessageFlagSeen;
    if (aFlags.testFlag(TIMAPMessageFlag::Recent))
        result |= MessageFlagRecent;
    return result;
}

// Label i is the first label's bit shifted left by i, the same layout that MatchArticleFlagRules
// sets. An index that stands for nothing gives the mask 0, which matches no flag.
int32_t FlagIndexToMask(int32_t aIndex) {
    if (aIndex >= 0 && aIndex < ArticlesFlagsCfgCount)
        return MessageFlagFirstLabel << aIndex;
    return aIndex == ReadMarkFlagIndex ? MessageFlagSeen : 0;
}

int32_t MatchArticleFlagRules(const QString& aFrom, const QString& aRecipients, const QString& aSubject,
                              const TArticlesFlagsCfgArray& aRules) {
    int32_t result = 0;
    for (int32_t i = 0; i < ArticlesFlagsCfgCount; ++i) {
        const TArticlesFlagsCfg& rule = aRules[static_cast<size_t>(i)];
        // Every text contains the empty string, so an empty rule would otherwise label every
        // article.
        if (rule.SearchStr.isEmpty())
            continue;
        // Stays null for a field number outside 1 to 3, and the rule then matches nothing.
        const QString* tested = nullptr;
        switch (rule.Field) {
        case 1:
            tested = &aFrom;
            break;
        case 2:
            tested = &aRecipients;
            break;
        case 3:
            tested = &aSubject;
            break;
        default:
            break;
        }
        if (tested != nullptr && tested->contains(rule.SearchStr, Qt::CaseSensitive))
            result |= MessageFlagFirstLabel << i;
    }
    return result;
}

int32_t GetArticleFlags(const QString& aFrom, const QString& aRecipients, const QString& aSubject,
                        bool aHasTextParts, bool aHasAttachments, const TArticlesFlagsCfgArray& aRules) {
    int32_t result = MatchArticleFlagRules(aFrom, aRecipients, aSubject, aRules);
    if (aHasTextParts)
        result |= MessageFlagTextParts;
    // Attachments set the text-parts bit as well, even when aHasTextParts is false.
    if (aHasAttachments)
        result |= MessageFlagAttachments | MessageFlagTextParts;
    return result;
}

QString FormatMailAddress(const QString& aName, const QString& aAddress) {
    // Line breaks go first: NeedsEncodedWords would otherwise take them for control characters and
    // have a plain name encoded.
    const QString name = WithoutLineBreaks(aName);
    const QString address = WithoutLineBreaks(aAddress);
    QString result;
    if (!name.isEmpty())
        result = NeedsEncodedWords(name) ? EncodedWords(name) : QuotedString(name);
    if (!address.isEmpty()) {
        if (!result.isEmpty())
            result += u' ';
        result += u'<' + address + u'>';
    }
    return result;
}

// Collects neighbouring words into a run and decodes it once it ends. In "=?utf-8?Q?=C3?=
// =?utf-8?Q?=A9?=" each word holds one byte of "é"; decoded singly, neither would give a
// character.
QString DecodeHeaderWords(const QByteArray& aValue) {
    QString result;
    // Adjacent words of one character set are decoded together: a character may be split
    // between them.
    QByteArray runCharset;
    QByteArray runBytes;
    // -1 means that no run is open.
    qsizetype runStart = -1;
    qsizetype runEnd = 0;
    // Closes the open run, if there is one. When its character set cannot be decoded, the run
    // appears exactly as it was written in the header.
    const auto flushRun = [&] {
        QString text;
        if (runStart >= 0)
            result += DecodeCharset(runCharset, runBytes, text)
                          ? text
                          : QString::fromUtf8(aValue.mid(runStart, runEnd - runStart));
        runStart = -1;
        runBytes.clear();
    };
    qsizetype plainStart = 0;
    qsizetype search = 0;
    TEncodedWord word;
    while ((search = aValue.indexOf("=?", search)) >= 0) {
        if (!ReadEncodedWord(aValue, search, word)) {
            // Steps over this "=?" only. plainStart stays where it is, so the skipped characters
            // are still copied as plain text later.
            search += 2;
            continue;
        }
        const QByteArray between = aValue.mid(plainStart, word.Start - plainStart);
        // White space between two words is dropped, but text between them ends the run and is
        // copied with its blanks. Before the first word everything is kept.
        if (runStart < 0 || !between.trimmed().isEmpty()) {
            flushRun();
            result += QString::fromUtf8(between);
        }
        // The bytes of two character sets cannot be decoded together, so a change of set starts a
        // new run.
        if (runStart >= 0 && word.Charset != runCharset)
            flushRun();
        if (runStart < 0) {
            runStart = word.Start;
            runCharset = word.Charset;
        }
        runBytes += word.Bytes;
        runEnd = word.End;
        plainStart = search = word.End;
    }
    // The last run has to be written before the text that follows it. In a value without encoded
    // words this does nothing, and the next line copies the whole value.
    flushRun();
    result += QString::fromUtf8(aValue.mid(plainStart));
    return result;
}

QString RecipientTypeCaption(int32_t aType) {
    switch (aType) {
    case 1:
        return UIText(TextTo);
    case 2:
        return UIText(TextCC);
    case 3:
        return UIText(TextBCC);
    default:
        return QString();
    }
}

// Uses the field numbers of the rules in MatchArticleFlagRules, with "To" standing for the
// recipients. Unlike RecipientTypeCaption, it has a caption for unknown numbers too.
QString FilterFieldCaption(int32_t aField) {
    switch (aField) {
    case 1:
        return UIText(TextFrom);
    case 2:
        return UIText(TextTo);
    case 3:
        return UIText(TextSubject);
    default:
        return UIText(TextNone);
    }
}

// Cuts by length alone, without regard to words: 120 characters give lines of 50, 50 and 20. Line
// breaks already in the text are kept and count as characters.
QString ChopTextIntoLines(const QString& aText) {
    QStringList lines;
    qsizetype start = 0;
    while (start < aText.size() && lines.size() < ChopMaxLines) {
        qsizetype length = qMin(ChopLineLength, aText.size() - start);
        // A surrogate pair stays on one line.
        if (start + length < aText.size() && aText.at(start + length - 1).isHighSurrogate() &&
            aText.at(start + length).isLowSurrogate()) {
            ++length;
        }
        lines << aText.mid(start, length);
        start += length;
    }
    // Only the two ends of the joined text are trimmed, and before the dots are added, so that
    // these follow the last visible character directly.
    QString result = TrimControls(lines.join(u"\r\n"_s));
    if (lines.size() == ChopMaxLines)
        result += u"..."_s;
    return result;
}

// Bits other than the four known ones are ignored, so converting back with FontStylesToStoredStyle
// does not restore them.
TFontStyles StoredStyleToFontStyles(int32_t aStyle) {
    TFontStyles result;
    result.setFlag(TFontStyle::fsBold, (aStyle & StoredBold) != 0);
    result.setFlag(TFontStyle::fsItalic, (aStyle & StoredItalic) != 0);
    result.setFlag(TFontStyle::fsUnderline, (aStyle & StoredUnderline) != 0);
    result.setFlag(TFontStyle::fsStrikeOut, (aStyle & StoredStrikeOut) != 0);
    return result;
}

int32_t FontStylesToStoredStyle(TFontStyles aStyles) {
    int32_t result = 0;
    if (aStyles.testFlag(TFontStyle::fsBold))
        result |= StoredBold;
    if (aStyles.testFlag(TFontStyle::fsItalic))
        result |= StoredItalic;
    if (aStyles.testFlag(TFontStyle::fsUnderline))
        result |= StoredUnderline;
    if (aStyles.testFlag(TFontStyle::fsStrikeOut))
        result |= StoredStrikeOut;
    return result;
}

float DecibelsToPowerRatio(float aDecibels) {
    return std::pow(10.0f, aDecibels / 10.0f);
}

float PowerRatioToDecibels(float aRatio) {
    // A ratio of 0 has no finite logarithm. The -100 dB used instead equals VolumeSilence in
    // DirectShow's hundredths.
    return aRatio > 0 ? 10.0f * std::log10(aRatio) : -100.0f;
}

int32_t DirectShowVolumeToPercent(int32_t aVolume) {
    // Hundredths of a decibel become decibels, then a share of full power: -1000 is -10 dB, a
    // ratio of 0.1 and so 10 percent.
    return RoundFloat(100.0f * DecibelsToPowerRatio(static_cast<float>(aVolume) / 100.0f));
}

int32_t PercentToDirectShowVolume(int32_t aPercent) {
    if (aPercent <= 0)
        return VolumeSilence;
    if (aPercent >= 100)
        return 0;
    // Rounds to whole decibels before scaling, so results go in steps of 100: 50 percent is -3.01
    // dB and gives -300, and 99 percent gives 0 just as 100 does.
    return RoundFloat(PowerRatioToDecibels(static_cast<float>(aPercent) / 100.0f)) * 100;
}

int32_t CountFilesInFolder(const QString& aFolder, const QString& aMask) {
    // An empty path would make QDir look in the current directory, so it is answered here.
    if (aFolder.isEmpty() || aMask.isEmpty())
        return 0;
    const QDir folder(aFolder);
    if (!folder.exists())
        return 0;
    // Without QDir::Hidden and QDir::System, dot files, sockets, devices and broken links stay out.
    return static_cast<int32_t>(folder.entryList({u"*"_s + aMask}, QDir::Files).size());
}
