#pragma once

#include <cstdint>
#include <optional>

#include <QString>
#include <QStringList>

class TFormDataSetList;

// Whether a composed text carries the user name and password. They are left out unless a caller
// asks for them, so credentials typed into an address never reach history, caches or the screen
// by accident; a caller that logs in reads them through Username() and Password().
enum class TUserInfo { Hidden, Included };

// The address value of the whole system. Reading is lenient and never fails: what does not fit a
// component is escaped, dropped or read as part of the next one, and the presence flags tell what
// was found. One address has one text: the components are kept in a canonical form and URI()
// composes them, and the composed text reads back as itself. In that form the host is in lower
// case, the scheme's default port is not written and an http(s) address has at least the path "/".
// A character that may not stand in a path, query or fragment is escaped (as its UTF-8 bytes
// outside ASCII); what may stand there stays as written, and an escape stays an escape, because a
// server may tell "a;b" from "a%3Bb".
//
// Only SetURI and MergeBaseURI set what Hash() and SHA256Hash() describe; the other writes change
// components without touching them. To hash a changed address, write back its own text with the user
// information included: SetURI(URI(TUserInfo::Included)).
//
// Several threads may read one address at once; a write needs the address to itself. Scheme names
// are looked up in the global scheme table; while that table has not been created no scheme is
// recognised.
class TURI {
public:
    TURI() = default;
    TURI(const TURI&) = default;
    TURI& operator=(const TURI&) = default;
    virtual ~TURI() = default;

    // Reads a whole address, starting from the empty address.
    virtual void SetURI(const QString& aURI);
    // The address its own text reads back as, with this raw path: what SetURI(URI(TUserInfo::Included))
    // and SetRawPath(RawPath()) give. An address read and not changed since is that already and is
    // copied, not read again, unless its text leaves out something it holds (see ReadsBackAsItself).
    [[nodiscard]] TURI ReadBack() const;

    [[nodiscard]] QString URI(TUserInfo aUserInfo = TUserInfo::Hidden) const;
    [[nodiscard]] QString URI_NoFrag(TUserInfo aUserInfo = TUserInfo::Hidden) const;
    // Scheme, host and port without path: "http://a.b:81/".
    [[nodiscard]] QString PartialURI(TUserInfo aUserInfo = TUserInfo::Hidden) const;
    // The lower-case host without user information, port or fragment: the text to compare sites by.
    [[nodiscard]] QString CanonicalURI() const;
    // As URI() with the host and user information decoded for display.
    [[nodiscard]] QString DecodedURI(TUserInfo aUserInfo = TUserInfo::Hidden) const;

    [[nodiscard]] QString Authority(TUserInfo aUserInfo = TUserInfo::Hidden) const;
    [[nodiscard]] QString CanonicalAuthority() const;
    [[nodiscard]] QString DecodedAuthority(TUserInfo aUserInfo = TUserInfo::Hidden) const;

    [[nodiscard]] const QString& SchemeStr() const { return FSchemeStr; }
    // The scheme table's number: 132 for a scheme it does not list and when there is no scheme.
    [[nodiscard]] int32_t Scheme() const { return FScheme; }
    void SetScheme(int32_t aScheme);

    // Stored percent-escaped. The writes decode the value and escape it again.
    [[nodiscard]] const QString& Username() const { return FUsername; }
    void SetUsername(const QString& aUsername);
    [[nodiscard]] const QString& Password() const { return FPassword; }
    void SetPassword(const QString& aPassword);
    [[nodiscard]] QString DecodedUsername() const;
    [[nodiscard]] QString DecodedPassword() const;

    // The labels joined with ".", in lower case; labels with characters outside ASCII are kept in
    // IDNA form. A label that escapes reduce to nothing is dropped like an empty one. An escaped ":",
    // "[", "]" or "%" stays escaped, as each would be read otherwise in the written address.
    [[nodiscard]] QString Host() const;
    void SetHost(const QString& aHost);
    [[nodiscard]] QString DecodedHost() const;
    [[nodiscard]] const QStringList& Labels() const { return FLabels; }

    // The explicit port, also when it is the scheme's default; 0 when none.
    [[nodiscard]] int32_t Port() const { return FPort; }
    void SetPort(int32_t aPort);
    // The explicit port, else the scheme's default (21, 80, 443), else 0.
    [[nodiscard]] int32_t RealPort() const;

    // As written, with characters that may not stand there escaped (not in a data address).
    [[nodiscard]] const QString& Query() const { return FQuery; }
    [[nodiscard]] const QString& Fragment() const { return FFragment; }
    // Stores the text only: the fragment flag does not change.
    void SetFragment(const QString& aFragment) {
        Changed();
        FFragment = aFragment;
    }

    [[nodiscard]] QString Path() const;
    void SetPath(const QString& aPath);
    // Decoded texts read a run of escaped bytes as UTF-8, or byte by byte when it is not UTF-8, and
    // drop escapes of the value 0.
    [[nodiscard]] QString DecodedPath() const;
    // The path without its last segment.
    [[nodiscard]] QString FolderPath() const;
    [[nodiscard]] QString DecodedFolderPath() const;
    // The last segment, decoded.
    [[nodiscard]] QString FileName() const;
    // The local path of a file address ("/home/u/a b.txt"); empty for other schemes.
    [[nodiscard]] QString FilePath() const;
    // Reads the file address of a local path.
    void SetFilePath(const QString& aFilePath);

    // Each segment in canonical escaped form (escapes of unreserved characters decoded, other
    // escapes in upper case); empty when there is no segment list.
    [[nodiscard]] const QStringList& Segments() const;
    // Copies aSegments as they are and sets the path flag; the absolute flag does not change.
    void SetSegments(const QStringList& aSegments);
    // Drops the segment list; the path flag does not change.
    void DestroySegments() {
        Changed();
        FSegments.reset();
    }
    // Appends one segment, given unescaped or escaped, and sets the path flag.
    void AddSegment(const QString& aSegment);
    // The decoded segment at the 0-based aIndex; empty outside the list.
    [[nodiscard]] QString GetDecodedSegment(int32_t aIndex) const;

    [[nodiscard]] const QString& RawPath() const { return FRawPath; }
    void SetRawPath(const QString& aRawPath);
    [[nodiscard]] bool AbsPath() const { return FAbsPath; }
    void SetAbsPath(bool aAbsPath) {
        Changed();
        FAbsPath = aAbsPath;
    }

    // StringHash64 of URI(), as of the last reading or merge.
    [[nodiscard]] uint64_t Hash() const { return FHash; }
    [[nodiscard]] uint32_t Hash_high() const { return static_cast<uint32_t>(FHash >> 32); }
    [[nodiscard]] uint32_t Hash_low() const { return static_cast<uint32_t>(FHash); }
    // SHA-256 of URI() as 64 upper-case hexadecimal digits; empty when SHA-256 is unavailable or
    // nothing was read. Computed when asked: only the phishing and allowed-address lists read it,
    // and every address read would otherwise pay for it.
    [[nodiscard]] QString SHA256Hash() const;
    // Makes SHA256Hash() the digest of aURI.
    void RecalculateSHA256Hash(const QString& aURI);

    [[nodiscard]] bool HasScheme() const { return Has(TComponent::Scheme); }
    [[nodiscard]] bool HasUsername() const { return Has(TComponent::Username); }
    [[nodiscard]] bool HasPassword() const { return Has(TComponent::Password); }
    [[nodiscard]] bool HasHost() const { return Has(TComponent::Host); }
    [[nodiscard]] bool HasPort() const { return Has(TComponent::Port); }
    [[nodiscard]] bool HasPath() const { return Has(TComponent::Path); }
    [[nodiscard]] bool HasQuery() const { return Has(TComponent::Query); }
    [[nodiscard]] bool HasFragment() const { return Has(TComponent::Fragment); }

    // A scheme and a host, or a data address with a path.
    [[nodiscard]] bool IsComplete() const;
    [[nodiscard]] bool IsCompleteMailTo() const;
    // Four labels of decimal digits, each below 256.
    [[nodiscard]] bool IsIPv4() const;

    // Resolves this address as a reference against aBaseURI, as a browser resolves a link.
    void MergeBaseURI(const TURI* aBaseURI);
    // Completes a typed address: the default scheme, a first segment read as the host, and
    // optionally ".com" after a single-label host name.
    void Fix(int32_t aDefaultScheme, bool aAddComLabel);

    // Whether a connection made for one address serves the other: scheme, host, user name,
    // password and port.
    [[nodiscard]] bool SameConnectionData(const TURI* aURI) const;
    [[nodiscard]] bool SameConnectionData(const QString& aURI) const;

    // Appends form data to the query, encoded in aCodePage (65535: no code page).
    void AddQuery(const TFormDataSetList* aFormDataSetList, int32_t aCodePage);
    void AddQuery(const QString& aName, const QString& aValue, int32_t aCodePage);
    // Splits the query at "&" and "=" into decoded names and values; false when the query is
    // absent or yields no name.
    [[nodiscard]] bool GetDecodedQuery(QStringList& aRsltQryNames, QStringList& aRsltQryValues) const;
    // The host-suffix and path-prefix expressions of the address, appended to aURIs unless already
    // there (compared ignoring case), and their SHA-256 digests appended to aHashes in the same
    // order. False when no expression was added.
    [[nodiscard]] bool HashedExpressions(QStringList& aURIs, QStringList& aHashes) const;

private:
    enum class TComponent : uint8_t { Scheme, Username, Password, Host, Port, Path, Query, Fragment };

    [[nodiscard]] bool Has(TComponent aComponent) const {
        return (FComponents & (1U << static_cast<unsigned>(aComponent))) != 0;
    }
    void Include(TComponent aComponent) {
        FComponents |= static_cast<uint8_t>(1U << static_cast<unsigned>(aComponent));
    }
    void Exclude(TComponent aComponent) {
        FComponents &= static_cast<uint8_t>(~(1U << static_cast<unsigned>(aComponent)));
    }

    // Every write but a whole reading or merge calls this first: the text kept from the last one
    // no longer describes the address.
    void Changed() {
        FTextCurrent = false;
        FJustRead = false;
    }
    [[nodiscard]] bool ReadsBackAsItself() const;
    void Reset();
    void Read(const QString& aText);
    [[nodiscard]] bool ReadAuthority(const QString& aAuthority);
    [[nodiscard]] bool ReadHost(const QString& aHost);
    void ReadPath(const QString& aPath);
    void RemoveDotSegments();
    [[nodiscard]] QString ReadQueryText(QStringView aText) const;
    void DropPathGuard();
    void CompleteCanonicalForm();
    void ComputeHashes();
    [[nodiscard]] bool WritesPort() const;
    [[nodiscard]] QString ComposedPath() const;
    [[nodiscard]] QString Compose(TUserInfo aUserInfo, bool aFragment) const;
    void AppendQuery(const QString& aEncoded);

    int32_t FScheme {132}; // the scheme table's number for "not listed"
    int32_t FPort {0};
    QString FSchemeStr;
    QString FUsername;
    QString FPassword;
    QString FQuery;
    QString FFragment;
    QString FRawPath;
    uint64_t FHash {0};
    // The text SHA256Hash() digests; none before the first reading.
    std::optional<QString> FDigestedText;
    std::optional<QStringList> FSegments;
    QStringList FLabels;
    // URI() as the last reading or merge composed it for the hashes, while FTextCurrent: an address
    // is read once and its text asked for many times (each cache look-up, each log line), and
    // composing it costs an allocation and nearly 2,000 instructions, a tenth of a cache look-up.
    // Set by the writes, never by a const read, so readers on several threads share it safely.
    QString FText;
    uint8_t FComponents {0};
    bool FAbsPath {false};
    bool FTextCurrent {false};
    // Whether the last write was a whole reading: only then are the components the canonical ones
    // that reading their own text gives (a merge or a component write may leave others).
    bool FJustRead {false};
};

// A form data set as application/x-www-form-urlencoded text, as a GET query or a POST body has
// it: name=value pairs joined by "&", encoded in aCodePage; a file item gives its file name only.
[[nodiscard]] QString FormURLEncoded(const TFormDataSetList& aFormDataSetList, int32_t aCodePage);
