#include "core/URI.h"

#include <array>
#include <limits>
#include <memory>

#include <QByteArray>
#include <QChar>

#include <openssl/evp.h>

#include "core/FormDataSetList.h"
#include "core/tables/GlobalLookupLists.h"
#include "core/tables/SchemeList.h"
#include "core/text/Encodings.h"
#include "core/text/IdnHelpers.h"
#include "core/text/StringHash.h"
#include "core/text/TextHelpers.h"
#include "core/tables/NameTableNumbers.h"

namespace {

constexpr int32_t NoCodePage = 0xFFFF;

const TCharSet256& SchemeStopSet() {
    static const TCharSet256 set = MakeCharSet(u"#/?@[]");
    return set;
}

const TCharSet256& SchemeCharSet() {
    static const TCharSet256 set =
        MakeCharSet(u"+-.0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return set;
}

const TCharSet256& UserInfoSet() {
    static const TCharSet256 set =
        MakeCharSet(u"!$%&'()*+,-.0123456789;=ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz~");
    return set;
}

// What a user name or password write escapes over: "%" is escaped too, so the stored text always
// decodes back to the value that was written.
const TCharSet256& UserInfoWriteSet() {
    static const TCharSet256 set = [] {
        TCharSet256 s = UserInfoSet();
        s.reset(u'%');
        return s;
    }();
    return set;
}

const TCharSet256& HostLabelSet() {
    static const TCharSet256 set =
        MakeCharSet(u"!$%&'()*+,-.0123456789:;=ABCDEFGHIJKLMNOPQRSTUVWXYZ[]_abcdefghijklmnopqrstuvwxyz~");
    return set;
}

const TCharSet256& UnreservedSet() {
    static const TCharSet256 set =
        MakeCharSet(u"-.0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz~");
    return set;
}

const TCharSet256& FilePathSet() {
    static const TCharSet256 set =
        MakeCharSet(u"!$%&'()*+,-./0123456789:;=@ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz~");
    return set;
}

const TCharSet256& FormValueSet() {
    static const TCharSet256 set =
        MakeCharSet(u"*-.0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz");
    return set;
}

QString Unescape(const QString& aText) {
    QString result;
    UnescapePercentText(aText, result);
    return result;
}

bool IsHexDigit(QChar aChar) {
    const char16_t u = aChar.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f');
}

int HexValue(QChar aChar) {
    const char16_t u = aChar.unicode();
    if (u <= u'9') {
        return u - u'0';
    }
    return (u | 0x20) - u'a' + 10;
}

bool AllInSet(QStringView aText, const TCharSet256& aSet) {
    for (const QChar c : aText) {
        if (!CharInSet(c, aSet)) {
            return false;
        }
    }
    return true;
}

// Most segments are plain words already in canonical form; they are taken without decoding.
QString CanonicalSegment(QStringView aSegment) {
    if (AllInSet(aSegment, UnreservedSet())) {
        return aSegment.toString();
    }
    return EscapePercentOverSet(Unescape(aSegment.toString()), UnreservedSet());
}

// An escape that stands for a host-label character becomes that character; other escapes stay as
// written, and empty or malformed ones go, as in decoding.
QString CanonicalLabel(const QString& aLabel) {
    if (!aLabel.contains(u'%')) {
        return aLabel;
    }
    QString result;
    result.reserve(aLabel.size());
    const qsizetype n = aLabel.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = aLabel.at(i);
        if (c != u'%') {
            result += c;
            ++i;
            continue;
        }
        qsizetype digitsAt = i + 1;
        qsizetype width = 2;
        if (digitsAt < n && (aLabel.at(digitsAt) == u'u' || aLabel.at(digitsAt) == u'U')) {
            ++digitsAt;
            width = 4;
        }
        const qsizetype digits = std::min(width, n - digitsAt);
        const qsizetype end = digitsAt + digits;
        bool wellFormed = digits > 0;
        uint32_t value = 0;
        for (qsizetype k = digitsAt; k < end && wellFormed; ++k) {
            wellFormed = IsHexDigit(aLabel.at(k));
            value = (value << 4) | static_cast<uint32_t>(wellFormed ? HexValue(aLabel.at(k)) : 0);
        }
        if (wellFormed && value != 0) {
            if (value <= 255 && CharInSet(QChar(static_cast<char16_t>(value)), HostLabelSet())) {
                result += QChar(static_cast<char16_t>(value));
            } else {
                result += QStringView(aLabel).mid(i, end - i);
            }
        }
        i = end;
    }
    return result;
}

// Digits only; false when the value does not fit 32 signed bits.
bool ReadPortDigits(QStringView aText, int32_t& aValue) {
    int64_t value = 0;
    for (const QChar c : aText) {
        if (c < u'0' || c > u'9') {
            return false;
        }
        value = value * 10 + (c.unicode() - u'0');
        if (value > std::numeric_limits<int32_t>::max()) {
            return false;
        }
    }
    aValue = static_cast<int32_t>(value);
    return true;
}

struct TEvpMdFree {
    void operator()(EVP_MD* aMd) const { EVP_MD_free(aMd); }
};

// Fetched once: looking the digest up by name on every address costs more than the digest itself.
const EVP_MD* Sha256() {
    static const std::unique_ptr<EVP_MD, TEvpMdFree> md(EVP_MD_fetch(nullptr, "SHA256", nullptr));
    return md.get();
}

// Characters above 127 are digested as "?", as the stored digests were made.
QString Sha256Hex(const QString& aText) {
    const EVP_MD* md = Sha256();
    if (md == nullptr) {
        return {};
    }
    QByteArray ascii(aText.size(), '?');
    for (qsizetype i = 0; i < aText.size(); ++i) {
        const char16_t u = aText.at(i).unicode();
        if (u < 128) {
            ascii[i] = static_cast<char>(u);
        }
    }
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest {};
    unsigned int length = 0;
    if (EVP_Digest(ascii.constData(), static_cast<size_t>(ascii.size()), digest.data(), &length, md,
                   nullptr) != 1) {
        return {};
    }
    static constexpr char16_t Digits[] = u"0123456789ABCDEF";
    QString result(static_cast<qsizetype>(length) * 2, Qt::Uninitialized);
    QChar* out = result.data();
    for (unsigned int k = 0; k < length; ++k) {
        *out++ = QChar(Digits[digest[k] >> 4]);
        *out++ = QChar(Digits[digest[k] & 0x0F]);
    }
    return result;
}

QString HexByte(uint32_t aValue, int aWidth) {
    return QString::number(aValue, 16).toUpper().rightJustified(aWidth, u'0');
}

// Form encoding: bytes of the code page when the text converts into it, else the characters
// themselves with the system's own escapes ("%U" and four digits above 255).
QString FormEncode(const QString& aText, int32_t aCodePage) {
    QString result;
    QString bytes;
    if (aCodePage != NoCodePage && StringToCodePageBytes(aText, static_cast<uint32_t>(aCodePage), bytes, 0)) {
        for (const QChar b : bytes) {
            const uint32_t v = b.unicode() & 0xFF;
            if (v == 0x20) {
                result += u'+';
            } else if (CharInSet(QChar(static_cast<char16_t>(v)), FormValueSet())) {
                result += QChar(static_cast<char16_t>(v));
            } else {
                result += u'%' + HexByte(v, 2);
            }
        }
        return result;
    }
    for (const QChar c : aText) {
        if (c == u' ') {
            result += u'+';
        } else if (CharInSet(c, FormValueSet())) {
            result += c;
        } else if (c.unicode() > 255) {
            result += QStringLiteral("%U") + HexByte(c.unicode(), 4);
        } else {
            result += u'%' + HexByte(c.unicode(), 2);
        }
    }
    return result;
}

QString TrimControls(const QString& aText) {
    qsizetype start = 0;
    qsizetype end = aText.size();
    while (start < end && aText.at(start).unicode() <= 32) {
        ++start;
    }
    while (end > start && aText.at(end - 1).unicode() <= 32) {
        --end;
    }
    return aText.mid(start, end - start);
}

// The position of the first of the characters that end a component (aEnds), or the length.
qsizetype FindFirstOf(const QString& aText, qsizetype aFrom, const TCharSet256& aEnds) {
    for (qsizetype i = aFrom; i < aText.size(); ++i) {
        if (CharInSet(aText.at(i), aEnds)) {
            return i;
        }
    }
    return aText.size();
}

const TCharSet256& AuthorityEnds() {
    static const TCharSet256 set = MakeCharSet(u"#/?");
    return set;
}

const TCharSet256& PathEnds() {
    static const TCharSet256 set = MakeCharSet(u"?#");
    return set;
}

void AddUnique(QStringList& aList, const QString& aCandidate) {
    if (!aCandidate.isEmpty() && !aList.contains(aCandidate, Qt::CaseInsensitive)) {
        aList.append(aCandidate);
    }
}

} // namespace

void TURI::Reset() {
    *this = TURI();
}

void TURI::SetURI(const QString& aURI) {
    Reset();
    try {
        Read(aURI);
    } catch (...) {
        // A reading keeps what it had found; nothing leaves the address value.
    }
}

void TURI::Read(const QString& aText) {
    const QString text = TrimControls(aText);
    const qsizetype length = text.size();
    qsizetype idx = 0;
    int status = 1;
    while (idx < length && status != 6) {
        switch (status) {
        case 1: {
            status = 2;
            qsizetype colon = -1;
            for (qsizetype i = idx; i < length; ++i) {
                const QChar c = text.at(i);
                if (c == u':') {
                    colon = i;
                    break;
                }
                if (CharInSet(c, SchemeStopSet())) {
                    break;
                }
            }
            const TSchemeList* schemes = SchemeList();
            if (colon > idx && schemes != nullptr &&
                AllInSet(QStringView(text).mid(idx, colon - idx), SchemeCharSet())) {
                FSchemeStr = text.mid(idx, colon - idx).toLower();
                FScheme = schemes->GetSchemeByName(FSchemeStr);
                Include(TComponent::Scheme);
                idx = colon + 1;
            }
            break;
        }
        case 2: {
            status = 3;
            if (idx + 2 < length && text.at(idx) == u'/' && text.at(idx + 1) == u'/') {
                const qsizetype end = FindFirstOf(text, idx + 2, AuthorityEnds());
                if (ReadAuthority(text.mid(idx + 2, end - idx - 2))) {
                    idx = end;
                } else {
                    // The slashes and the authority text are read as path; nothing the failed
                    // authority had found stays, so no host ends up both as host and as path.
                    FUsername.clear();
                    FPassword.clear();
                    FLabels.clear();
                    FPort = 0;
                    Exclude(TComponent::Username);
                    Exclude(TComponent::Password);
                    Exclude(TComponent::Host);
                    Exclude(TComponent::Port);
                }
            }
            break;
        }
        case 3: {
            status = 4;
            const qsizetype end = FindFirstOf(text, idx, PathEnds());
            ReadPath(text.mid(idx, end - idx));
            Include(TComponent::Path);
            idx = end;
            break;
        }
        case 4: {
            status = 5;
            if (text.at(idx) == u'?') {
                qsizetype end = text.indexOf(u'#', idx + 1);
                if (end < 0) {
                    end = length;
                }
                FQuery = text.mid(idx + 1, end - idx - 1);
                Include(TComponent::Query);
                idx = end;
            }
            break;
        }
        default: {
            status = 6;
            if (text.at(idx) == u'#') {
                FFragment = text.mid(idx + 1);
                Include(TComponent::Fragment);
            }
            idx = length;
            break;
        }
        }
    }
    if (IsComplete() && (FScheme == SchemeNumber::File || FScheme == SchemeNumber::Ftp ||
                         FScheme == SchemeNumber::Http || FScheme == SchemeNumber::Https)) {
        RemoveDotSegments();
    }
    if (FScheme == SchemeNumber::File) {
        Include(TComponent::Host);
    }
    CanonicalizeLabels();
    ComputeHashes();
}

bool TURI::ReadAuthority(const QString& aAuthority) {
    QString rest = aAuthority;
    const qsizetype at = aAuthority.indexOf(u'@');
    if (at >= 0) {
        const QString userInfo = aAuthority.left(at);
        rest = aAuthority.mid(at + 1);
        const qsizetype colon = userInfo.indexOf(u':');
        const QString user = colon >= 0 ? userInfo.left(colon) : userInfo;
        if (user.isEmpty() || !AllInSet(user, UserInfoSet())) {
            return false;
        }
        FUsername = user;
        Include(TComponent::Username);
        if (colon >= 0) {
            const QString password = userInfo.mid(colon + 1);
            if (password.isEmpty() || !AllInSet(password, UserInfoSet())) {
                return false;
            }
            FPassword = password;
            Include(TComponent::Password);
        }
    }
    QString host = rest;
    QString port;
    bool hasPort = false;
    if (rest.startsWith(u'[')) {
        const qsizetype close = rest.indexOf(u']');
        if (close >= 0) {
            host = rest.left(close + 1);
            if (close + 1 < rest.size() && rest.at(close + 1) == u':') {
                port = rest.mid(close + 2);
                hasPort = true;
            }
        }
    } else {
        const qsizetype colon = rest.indexOf(u':');
        if (colon >= 0) {
            host = rest.left(colon);
            port = rest.mid(colon + 1);
            hasPort = true;
        }
    }
    if (!ReadHost(host)) {
        return false;
    }
    // An empty port is no port ("http://h:/x" is http://h/x); one that does not fit fails the
    // authority like any other malformed port.
    if (hasPort && !port.isEmpty()) {
        int32_t value = 0;
        if (!ReadPortDigits(port, value)) {
            return false;
        }
        FPort = value;
        Include(TComponent::Port);
    }
    return true;
}

bool TURI::ReadHost(const QString& aHost) {
    FLabels.clear();
    for (const QStringView piece : QStringView(aHost).split(u'.')) {
        if (piece.isEmpty()) {
            continue;
        }
        bool ascii = true;
        for (const QChar c : piece) {
            if (c.unicode() > 127) {
                ascii = false;
                break;
            }
        }
        if (ascii) {
            FLabels.append(AllInSet(piece, HostLabelSet())
                               ? piece.toString()
                               : EscapePercentOverSet(piece.toString(), HostLabelSet()));
            continue;
        }
        QString normalized;
        QString label;
        // A label that cannot be converted fails the whole host: dropping it would turn
        // "é_x.example.com" into another site's "example.com".
        if (!NormalizeNFKC(piece.toString(), normalized) || !HostLabelToASCII(normalized, label) ||
            !AllInSet(label, HostLabelSet())) {
            FLabels.clear();
            Exclude(TComponent::Host);
            return false;
        }
        FLabels.append(label);
    }
    if (FLabels.isEmpty()) {
        Exclude(TComponent::Host);
        return false;
    }
    Include(TComponent::Host);
    return true;
}

void TURI::ReadPath(const QString& aPath) {
    FSegments.emplace();
    FRawPath = aPath;
    if (!aPath.isEmpty()) {
        FAbsPath = aPath.front() == u'/';
    }
    const QList<QStringView> pieces = QStringView(aPath).split(u'/');
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (pieces.at(i).isEmpty() && i + 1 < pieces.size()) {
            continue;
        }
        FSegments->append(CanonicalSegment(pieces.at(i)));
    }
}

// A path that ends in "." or ".." keeps its trailing "/", so "a/b/.." is "a/".
void TURI::RemoveDotSegments() {
    if (!FSegments) {
        return;
    }
    QStringList kept;
    kept.reserve(FSegments->size());
    for (qsizetype i = 0; i < FSegments->size(); ++i) {
        const QString& segment = FSegments->at(i);
        const bool dot = segment == u".";
        const bool dotDot = segment == u"..";
        if (!dot && !dotDot) {
            kept.append(segment);
            continue;
        }
        if (dotDot && !kept.isEmpty()) {
            kept.removeLast();
        }
        if (i + 1 == FSegments->size()) {
            kept.append(QString());
        }
    }
    *FSegments = kept;
}

void TURI::CanonicalizeLabels() {
    for (QString& label : FLabels) {
        label = CanonicalLabel(label);
    }
}

void TURI::ComputeHashes() {
    const QString text = URI();
    FHash = StringHash64(text);
    FSHA256Hash = Sha256Hex(text);
}

void TURI::RecalculateSHA256Hash(const QString& aURI) {
    FSHA256Hash = Sha256Hex(aURI);
}

QString TURI::Compose(TUserInfo aUserInfo, bool aFragment) const {
    QString result;
    if (HasScheme()) {
        result += FSchemeStr + u':';
    }
    if (HasHost()) {
        result += QStringLiteral("//") + Authority(aUserInfo);
    }
    if (HasPath()) {
        result += Path();
    }
    if (HasQuery()) {
        result += u'?' + FQuery;
    }
    if (aFragment && HasFragment()) {
        result += u'#' + FFragment;
    }
    return result;
}

QString TURI::URI(TUserInfo aUserInfo) const {
    return Compose(aUserInfo, true);
}

QString TURI::URI_NoFrag(TUserInfo aUserInfo) const {
    return Compose(aUserInfo, false);
}

QString TURI::PartialURI(TUserInfo aUserInfo) const {
    QString result;
    if (HasScheme()) {
        result += FSchemeStr + u':';
    }
    if (HasHost()) {
        result += QStringLiteral("//") + Authority(aUserInfo) + u'/';
    }
    return result;
}

QString TURI::CanonicalURI() const {
    QString result;
    if (HasScheme()) {
        result += FSchemeStr + u':';
    }
    if (HasHost()) {
        result += QStringLiteral("//") + CanonicalAuthority();
    }
    if (HasPath()) {
        result += Path();
    }
    if (HasQuery()) {
        result += u'?' + FQuery;
    }
    return result;
}

QString TURI::DecodedURI(TUserInfo aUserInfo) const {
    QString result;
    if (HasScheme()) {
        result += FSchemeStr + u':';
    }
    if (HasHost()) {
        result += QStringLiteral("//") + DecodedAuthority(aUserInfo);
    }
    if (HasPath()) {
        result += Path();
    }
    if (HasQuery()) {
        result += u'?' + FQuery;
    }
    if (HasFragment()) {
        result += u'#' + FFragment;
    }
    return result;
}

QString TURI::Authority(TUserInfo aUserInfo) const {
    if (!HasHost()) {
        return {};
    }
    QString result;
    if (aUserInfo == TUserInfo::Included && HasUsername()) {
        result += FUsername;
        if (HasPassword()) {
            result += u':' + FPassword;
        }
        result += u'@';
    }
    result += Host();
    if (HasPort()) {
        result += u':' + QString::number(FPort);
    }
    return result;
}

QString TURI::CanonicalAuthority() const {
    return Host().toLower();
}

QString TURI::DecodedAuthority(TUserInfo aUserInfo) const {
    if (!HasHost()) {
        return {};
    }
    QString result;
    if (aUserInfo == TUserInfo::Included && HasUsername()) {
        result += DecodedUsername();
        if (HasPassword()) {
            result += u':' + DecodedPassword();
        }
        result += u'@';
    }
    result += DecodedHost();
    if (HasPort()) {
        result += u':' + QString::number(FPort);
    }
    return result;
}

void TURI::SetScheme(int32_t aScheme) {
    FScheme = aScheme;
    const TSchemeList* schemes = SchemeList();
    FSchemeStr = schemes != nullptr ? schemes->GetNameByScheme(aScheme) : QString();
    Include(TComponent::Scheme);
}

void TURI::SetUsername(const QString& aUsername) {
    FUsername = EscapePercentOverSet(Unescape(aUsername), UserInfoWriteSet());
    Include(TComponent::Username);
}

void TURI::SetPassword(const QString& aPassword) {
    FPassword = EscapePercentOverSet(Unescape(aPassword), UserInfoWriteSet());
    Include(TComponent::Password);
}

QString TURI::DecodedUsername() const {
    return HasUsername() ? Unescape(FUsername) : QString();
}

QString TURI::DecodedPassword() const {
    return HasPassword() ? Unescape(FPassword) : QString();
}

QString TURI::Host() const {
    if (!HasHost()) {
        return {};
    }
    return FLabels.join(u'.');
}

void TURI::SetHost(const QString& aHost) {
    (void)ReadHost(aHost);
}

QString TURI::DecodedHost() const {
    if (!HasHost()) {
        return {};
    }
    QStringList labels;
    labels.reserve(FLabels.size());
    for (const QString& label : FLabels) {
        QString unicode;
        labels.append(HostLabelToUnicode(label, unicode) ? unicode : Unescape(label));
    }
    return labels.join(u'.');
}

void TURI::SetPort(int32_t aPort) {
    FPort = aPort;
    Include(TComponent::Port);
}

int32_t TURI::RealPort() const {
    if (HasPort()) {
        return FPort;
    }
    switch (FScheme) {
    case SchemeNumber::Ftp:
        return 21;
    case SchemeNumber::Http:
        return 80;
    case SchemeNumber::Https:
        return 443;
    default:
        return 0;
    }
}

QString TURI::Path() const {
    if (FScheme == SchemeNumber::Data) {
        return FRawPath;
    }
    QString result = FAbsPath ? QStringLiteral("/") : QString();
    if (FSegments) {
        result += FSegments->join(u'/');
    }
    return result;
}

void TURI::SetPath(const QString& aPath) {
    ReadPath(aPath);
    Include(TComponent::Path);
}

QString TURI::DecodedPath() const {
    return Unescape(Path());
}

QString TURI::FolderPath() const {
    QString result = FAbsPath ? QStringLiteral("/") : QString();
    if (FSegments && !FSegments->isEmpty()) {
        result += FSegments->first(FSegments->size() - 1).join(u'/');
    }
    return result;
}

QString TURI::DecodedFolderPath() const {
    return Unescape(FolderPath());
}

QString TURI::FileName() const {
    if (!FSegments || FSegments->isEmpty()) {
        return {};
    }
    return Unescape(FSegments->last());
}

// Local paths are POSIX paths: "\" is a file-name character here and is escaped, not a separator.
QString TURI::FilePath() const {
    return FScheme == SchemeNumber::File ? DecodedPath() : QString();
}

void TURI::SetFilePath(const QString& aFilePath) {
    SetURI(QStringLiteral("file:///") + EscapePercentOverSet(aFilePath, FilePathSet()));
}

const QStringList& TURI::Segments() const {
    static const QStringList none;
    return FSegments ? *FSegments : none;
}

void TURI::SetSegments(const QStringList& aSegments) {
    FSegments = aSegments;
    Include(TComponent::Path);
}

void TURI::AddSegment(const QString& aSegment) {
    if (!FSegments) {
        FSegments.emplace();
    }
    if (FSegments->isEmpty() && !aSegment.isEmpty()) {
        FAbsPath = true;
    }
    FRawPath += u'/' + aSegment;
    FSegments->append(CanonicalSegment(aSegment));
    Include(TComponent::Path);
}

QString TURI::GetDecodedSegment(int32_t aIndex) const {
    if (!FSegments || aIndex < 0 || aIndex >= FSegments->size()) {
        return {};
    }
    return Unescape(FSegments->at(aIndex));
}

bool TURI::IsComplete() const {
    return HasScheme() && (HasHost() || (FScheme == SchemeNumber::Data && HasPath()));
}

bool TURI::IsCompleteMailTo() const {
    return HasScheme() && FScheme == SchemeNumber::Mailto && HasPath();
}

bool TURI::IsIPv4() const {
    if (!HasHost() || FLabels.size() != 4) {
        return false;
    }
    for (const QString& label : FLabels) {
        int32_t value = 0;
        if (label.isEmpty() || !ReadPortDigits(label, value) || value > 255) {
            return false;
        }
    }
    return true;
}

void TURI::MergeBaseURI(const TURI* aBaseURI) {
    if (aBaseURI == nullptr || FScheme == SchemeNumber::Data || aBaseURI->FScheme == SchemeNumber::Data) {
        return;
    }
    if (!HasScheme()) {
        // The name is taken with the number, so a scheme the table does not list keeps its name.
        if (aBaseURI->HasScheme()) {
            FScheme = aBaseURI->FScheme;
            FSchemeStr = aBaseURI->FSchemeStr;
            Include(TComponent::Scheme);
        }
    } else if (aBaseURI->HasScheme() && FSchemeStr != aBaseURI->FSchemeStr) {
        return;
    }
    if (!HasHost()) {
        if (aBaseURI->HasUsername()) {
            SetUsername(aBaseURI->FUsername);
        }
        if (aBaseURI->HasPassword()) {
            SetPassword(aBaseURI->FPassword);
        }
        if (aBaseURI->HasPort()) {
            SetPort(aBaseURI->FPort);
        }
        SetHost(aBaseURI->Host());
        // A reference without path (the empty text, "?y", "#s") stands for the base's own
        // document: its path, and its query unless the reference has one.
        const bool emptyPath = !HasPath() || Path().isEmpty();
        if (emptyPath && !HasQuery() && aBaseURI->HasQuery()) {
            FQuery = aBaseURI->FQuery;
            Include(TComponent::Query);
        }
        if (aBaseURI->HasPath() && aBaseURI->FSegments) {
            if (emptyPath) {
                FSegments = aBaseURI->FSegments;
                FAbsPath = aBaseURI->FAbsPath;
                FRawPath = aBaseURI->FRawPath;
                Include(TComponent::Path);
            } else if (FAbsPath) {
                FRawPath = aBaseURI->FRawPath;
            } else {
                QStringList merged =
                    aBaseURI->FSegments->first(std::max<qsizetype>(aBaseURI->FSegments->size() - 1, 0));
                if (FSegments) {
                    merged += *FSegments;
                }
                FSegments = merged;
                FAbsPath = true;
                FRawPath.clear();
            }
        } else if (!emptyPath) {
            FAbsPath = true;
        }
    }
    RemoveDotSegments();
    if (FScheme == SchemeNumber::File) {
        Include(TComponent::Host);
    }
    CanonicalizeLabels();
    ComputeHashes();
}

void TURI::Fix(int32_t aDefaultScheme, bool aAddComLabel) {
    if (!HasScheme()) {
        SetScheme(aDefaultScheme);
    }
    if (FScheme != SchemeNumber::About && FScheme != SchemeNumber::Chrome && !HasHost() && HasPath() &&
        FSegments && !FSegments->isEmpty()) {
        SetHost(Unescape(FSegments->first()));
        FAbsPath = true;
        FSegments->removeFirst();
    }
    // Only a single-label name gets ".com": "localhost", a dotted host and an address literal stay.
    if (aAddComLabel && HasHost() && !IsIPv4() && FLabels.size() == 1) {
        const QString label = Unescape(FLabels.first());
        if (label.compare(u"com", Qt::CaseInsensitive) != 0 &&
            label.compare(u"localhost", Qt::CaseInsensitive) != 0 && !label.startsWith(u'[')) {
            FLabels.append(QStringLiteral("com"));
        }
    }
}

bool TURI::SameConnectionData(const TURI* aURI) const {
    if (aURI == nullptr || FScheme != aURI->FScheme) {
        return false;
    }
    return Host() == aURI->Host() && FUsername == aURI->FUsername && FPassword == aURI->FPassword &&
           RealPort() == aURI->RealPort();
}

bool TURI::SameConnectionData(const QString& aURI) const {
    TURI other;
    other.SetURI(aURI);
    return SameConnectionData(&other);
}

void TURI::AppendQuery(const QString& aEncoded) {
    if (aEncoded.isEmpty()) {
        return;
    }
    if (HasQuery()) {
        FQuery += u'&' + aEncoded;
    } else {
        FQuery = aEncoded;
        Include(TComponent::Query);
    }
}

void TURI::AddQuery(const TFormDataSetList* aFormDataSetList, int32_t aCodePage) {
    if (aFormDataSetList == nullptr) {
        return;
    }
    QString encoded;
    try {
        for (int32_t i = 0; i < aFormDataSetList->Count(); ++i) {
            const TFormDataSetItem* item = aFormDataSetList->Items[static_cast<size_t>(i)];
            QString value = item->Value();
            if (item->ValueType() == 1) {
                // A file field sends the file's name, not its folder.
                value = value.mid(value.lastIndexOf(u'/') + 1);
            }
            if (!encoded.isEmpty()) {
                encoded += u'&';
            }
            encoded += FormEncode(item->Name(), aCodePage) + u'=' + FormEncode(value, aCodePage);
        }
    } catch (...) {
        return;
    }
    AppendQuery(encoded);
}

void TURI::AddQuery(const QString& aName, const QString& aValue, int32_t aCodePage) {
    if (aName.isEmpty() || aValue.isEmpty()) {
        return;
    }
    AppendQuery(FormEncode(aName, aCodePage) + u'=' + FormEncode(aValue, aCodePage));
}

bool TURI::GetDecodedQuery(QStringList& aRsltQryNames, QStringList& aRsltQryValues) const {
    if (!HasQuery()) {
        return false;
    }
    aRsltQryNames.clear();
    aRsltQryValues.clear();
    QList<QStringView> pieces = QStringView(FQuery).split(u'&');
    if (pieces.size() > 1 && pieces.last().isEmpty()) {
        pieces.removeLast();
    }
    for (const QStringView piece : pieces) {
        const qsizetype eq = piece.indexOf(u'=');
        const QStringView name = eq >= 0 ? piece.left(eq) : piece;
        const QStringView value = eq >= 0 ? piece.mid(eq + 1) : QStringView();
        aRsltQryNames.append(Unescape(name.toString()));
        aRsltQryValues.append(Unescape(value.toString()));
    }
    return !aRsltQryNames.isEmpty();
}

bool TURI::HashedExpressions(QStringList& aURIs, QStringList& aHashes) const {
    QStringList hosts;
    const QString host = Host().toLower();
    AddUnique(hosts, host);
    if (!IsIPv4()) {
        for (qsizetype n = 5; n >= 2; --n) {
            const qsizetype from = std::max<qsizetype>(FLabels.size() - n, 0);
            AddUnique(hosts, FLabels.mid(from).join(u'.').toLower());
        }
    }
    QStringList paths;
    if (HasPath()) {
        const QString path = Path();
        if (HasQuery()) {
            AddUnique(paths, path + u'?' + FQuery);
        }
        AddUnique(paths, path);
        const QStringList& segments = Segments();
        QString prefix = QStringLiteral("/");
        for (qsizetype i = 0; i <= 3 && i < segments.size(); ++i) {
            AddUnique(paths, prefix);
            prefix += segments.at(i) + u'/';
        }
    } else {
        if (HasQuery()) {
            AddUnique(paths, QStringLiteral("/?") + FQuery);
        }
        AddUnique(paths, QStringLiteral("/"));
    }
    const qsizetype before = aURIs.size();
    for (const QString& h : hosts) {
        for (const QString& p : paths) {
            AddUnique(aURIs, h + p);
        }
    }
    for (qsizetype i = before; i < aURIs.size(); ++i) {
        aHashes.append(Sha256Hex(aURIs.at(i)));
    }
    return aURIs.size() > before;
}
