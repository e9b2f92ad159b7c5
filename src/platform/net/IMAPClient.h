#pragma once

#include <cstdint>
#include <functional>

#include <QByteArray>
#include <QList>
#include <QString>

#include "platform/net/LineClient.h"
#include "platform/net/ProtocolAccount.h"

namespace plat {

// A folder as LIST names it.
struct TIMAPFolder {
    QByteArray Name; // as on the wire (modified UTF-7 for names beyond ASCII)
    QByteArray Delimiter;
    QList<QByteArray> Attributes;
};

// A mailbox name as LIST gives it (modified UTF-7) read as text. A name that is not valid modified
// UTF-7, as some servers send raw UTF-8, is read as UTF-8 instead, so that nothing is lost.
[[nodiscard]] QString DecodeMailboxName(const QByteArray& aWireName);
// The mailbox name aName as commands send it: printable ASCII as it is ("&" as "&-"), every other
// run of characters as "&", their UTF-16 in base64 with "," for "/" and no padding, and "-".
[[nodiscard]] QByteArray EncodeMailboxName(const QString& aName);

// What selecting or examining a mailbox told; -1 or 0 for what the server did not say.
struct TIMAPMailbox {
    int64_t Exists {-1};
    int64_t Recent {-1};
    uint32_t UIDValidity {0};
    uint32_t UIDNext {0};
    QList<QByteArray> Flags;          // the flags the mailbox knows
    QList<QByteArray> PermanentFlags; // the flags a client may change for good
    bool ReadOnly {false};
};

// One message of a FETCH answer.
struct TIMAPMessage {
    int64_t Sequence {0};
    uint32_t UID {0};
    int64_t Size {-1};
    QList<QByteArray> Flags;
    QByteArray Content;      // the whole message, or its header, when fetched, raw
    QByteArray InternalDate; // when the server received it, as INTERNALDATE gives it; empty when not asked
    bool TooLarge {false};   // the content was over the size cap and was dropped
};

// A blocking IMAP4rev1 client for one worker thread with the commands the mail fetch uses: log in
// (LOGIN, or SASL PLAIN, LOGIN, CRAM-MD5), list folders, select or examine a mailbox, search,
// fetch, flag, copy and move by UID, expunge, log out. Literals are read to their announced end even when
// dropped, so the connection stays in step.
class TIMAPClient {
public:
    // Called for each message of a fetch; false drops the rest (still read to the command's end).
    using TMessageSink = std::function<bool(const TIMAPMessage& aMessage)>;

    static constexpr int DefaultMaxListing = 100000;
    static constexpr int64_t DefaultMaxMessageSize = int64_t {64} * 1024 * 1024;
    // Messages one piece of a search covers: their UIDs, ten digits and a blank each, fit the line cap.
    static constexpr int64_t SearchPiece = 5000;
    // Most messages of one mailbox a search keeps (their UIDs take 16 MiB).
    static constexpr int64_t MaxMailboxMessages = 4 * 1024 * 1024;
    // Fetch commands UIDFetchEach has on the way at once.
    static constexpr qsizetype FetchesAhead = 3;

    // Connects and logs in. A password that would travel without TLS is not sent unless the account
    // allows it: the result is then TLSUnavailable.
    [[nodiscard]] TNetError Connect(const TProtocolAccount& aAccount);
    [[nodiscard]] bool Connected() { return FLine.Socket().Connected(); }
    [[nodiscard]] bool Encrypted() { return FLine.Socket().Encrypted(); }
    [[nodiscard]] const QList<QByteArray>& Capabilities() const { return FCapabilities; }
    // Entries a listing or search keeps; the rest is read and dropped.
    void SetMaxListing(int aCount) { FMaxListing = aCount > 0 ? aCount : DefaultMaxListing; }
    // Largest message content kept by a fetch; larger ones come with TooLarge and no content.
    void SetMaxMessageSize(int64_t aBytes) { FMaxMessageSize = aBytes > 0 ? aBytes : DefaultMaxMessageSize; }

    [[nodiscard]] TNetError ListFolders(QList<TIMAPFolder>& aFolders);
    // Selects aName read-only (EXAMINE) or for changes (SELECT).
    [[nodiscard]] TNetError Examine(const QByteArray& aName, TIMAPMailbox& aMailbox);
    [[nodiscard]] TNetError Select(const QByteArray& aName, TIMAPMailbox& aMailbox);
    // UID SEARCH with aCriteria (e.g. "UNSEEN", "UID 5:*"): the UIDs found, ascending. A mailbox
    // of more than SearchPiece messages is searched in pieces of that many sequence numbers, so
    // that no answer outgrows the line cap however large the mailbox; ESEARCH, where the server
    // has it, sends each piece's UIDs as ranges.
    [[nodiscard]] TNetError UIDSearch(const QByteArray& aCriteria, QList<uint32_t>& aUIDs);
    // How many messages UID SEARCH with aCriteria finds: one short ESEARCH answer where the server
    // has it, else the search's UIDs counted.
    [[nodiscard]] TNetError SearchCount(const QByteArray& aCriteria, int64_t& aCount);
    // UID FETCH of aSet ("1:*", "4,7") with UID, size and flags, and the content when aContent.
    // Fetching the content does not mark the messages seen.
    [[nodiscard]] TNetError UIDFetch(const QByteArray& aSet, bool aContent, const TMessageSink& aSink);
    // UID FETCH of aSet with UID and flags only: what a comparison with stored rows needs, and
    // what a server answers from its index alone.
    [[nodiscard]] TNetError UIDFetchFlags(const QByteArray& aSet, const TMessageSink& aSink);
    // UID FETCH of aSet with UID, size, flags, the received date and the header (not marking them seen).
    [[nodiscard]] TNetError UIDFetchHeaders(const QByteArray& aSet, const TMessageSink& aSink);
    // What UIDFetchEach asks of each message: as UIDFetchFlags, UIDFetchHeaders, or UIDFetch with
    // the content.
    enum class TFetchItems { Flags, Headers, Whole };
    // UID FETCH of each set of aSets, up to FetchesAhead commands sent before their answers: a server
    // that answers one command at a time then never waits for the next one. Answers are matched by
    // their tags in whatever order they come. A refused set, or aSink answering false, stops the
    // sending; the commands already sent are still read to their end. The first refusal is the result.
    [[nodiscard]] TNetError UIDFetchEach(const QList<QByteArray>& aSets, TFetchItems aItems,
                                         const TMessageSink& aSink);
    // Makes, removes or renames a mailbox (names as on the wire).
    [[nodiscard]] TNetError CreateMailbox(const QByteArray& aName);
    [[nodiscard]] TNetError DeleteMailbox(const QByteArray& aName);
    [[nodiscard]] TNetError RenameMailbox(const QByteArray& aName, const QByteArray& aNewName);
    // Adds aMessage to mailbox aName with aFlags ("\\Seen"; none when empty).
    [[nodiscard]] TNetError Append(const QByteArray& aName, const QList<QByteArray>& aFlags,
                                   const QByteArray& aMessage);
    // Adds (aAdd) or removes aFlags ("\\Seen", "\\Flagged") on the messages of aSet in the selected
    // mailbox.
    [[nodiscard]] TNetError UIDStore(const QByteArray& aSet, bool aAdd, const QList<QByteArray>& aFlags);
    // aNewUIDs: the UIDs the copies got in aMailbox, in the order of aSet, when the server tells
    // them (UIDPLUS); else empty.
    [[nodiscard]] TNetError UIDCopy(const QByteArray& aSet, const QByteArray& aMailbox,
                                    QList<uint32_t>& aNewUIDs);
    // Moves the messages of aSet into aMailbox: MOVE where the server has it, else a copy, the
    // originals marked deleted and expunged. aNewUIDs as for UIDCopy.
    [[nodiscard]] TNetError UIDMove(const QByteArray& aSet, const QByteArray& aMailbox,
                                    QList<uint32_t>& aNewUIDs);
    // Removes the messages marked deleted from the selected mailbox; with aSet and a server that
    // has UIDPLUS, only those of aSet, so that deletions marked by another client stay.
    [[nodiscard]] TNetError Expunge(const QByteArray& aSet = {});
    // A UID set of aUIDs ("4,7,9"); empty for none.
    [[nodiscard]] static QByteArray UIDSet(const QList<uint32_t>& aUIDs);
    // The UIDs of aSet ("4,7:9" gives 4, 7, 8, 9), at most aMax of them; empty for a malformed set.
    [[nodiscard]] static QList<uint32_t> ExpandUIDSet(const QByteArray& aSet, int aMax);
    // Ends the session politely and closes the connection.
    [[nodiscard]] TNetError Logout();
    void Disconnect() { FLine.Disconnect(); }
    // From any thread: ends the call in progress.
    void Abort() { FLine.Socket().Abort(); }

    [[nodiscard]] const QByteArray& LastReply() const { return FLastReply; }
    [[nodiscard]] const QString& LastError() const { return FLastError; }

private:
    struct TResponse;
    using TUntaggedSink = std::function<void(TResponse& aResponse)>;

    // Sends a tagged command and reads until its tagged answer, giving each untagged answer to
    // aSink. ServerRefused for NO or BAD.
    [[nodiscard]] TNetError Command(const QByteArray& aCommand, const TUntaggedSink& aSink);
    // Reads one answer whole: its lines and literals. An answer that would hold more than
    // MaxResponseBytes fails with TooLarge and drops the connection.
    [[nodiscard]] TNetError ReadResponse(TResponse& aResponse);
    [[nodiscard]] int64_t MaxResponseBytes() const;
    // Drops the connection, whose answer was left unread, and returns aError.
    [[nodiscard]] TNetError Drop(TNetError aError);
    [[nodiscard]] TNetError ReadCapabilities();
    [[nodiscard]] TNetError Login(const TProtocolAccount& aAccount);
    [[nodiscard]] TNetError Authenticate(const QByteArray& aMechanism, const TProtocolAccount& aAccount);
    [[nodiscard]] TNetError OpenMailbox(const QByteArray& aVerb, const QByteArray& aName,
                                        TIMAPMailbox& aMailbox);
    [[nodiscard]] TNetError Fetch(const QList<QByteArray>& aSets, const QByteArray& aItems,
                                  const TMessageSink& aSink);
    // The message of an untagged FETCH answer; false for another answer. A FETCH the server sends on
    // its own (a flag change) carries no UID and is no message either.
    [[nodiscard]] static bool ReadFetched(const TResponse& aResponse, TIMAPMessage& aMessage);
    // One UID SEARCH command of UIDSearch; its UIDs are added to aUIDs, at most aMax in all. The
    // search keeps at most the mailbox's messages (up to MaxMailboxMessages), or the listing cap
    // where that is more.
    [[nodiscard]] TNetError SearchPart(const QByteArray& aCriteria, qsizetype aMax, QList<uint32_t>& aUIDs);
    // Takes the message count of an untagged "* n EXISTS".
    void NoteExists(const QByteArray& aText);
    // A command on one mailbox name, checked first.
    [[nodiscard]] TNetError MailboxCommand(const QByteArray& aVerb, const QByteArray& aName,
                                           const QByteArray& aNewName = {});
    // UID COPY or MOVE of aSet into aMailbox, with the new UIDs when the server tells them.
    [[nodiscard]] TNetError Transfer(const QByteArray& aVerb, const QByteArray& aSet,
                                     const QByteArray& aMailbox, QList<uint32_t>& aNewUIDs);
    // Fails, sending nothing, for a mailbox name that could break out of its quoted string.
    [[nodiscard]] TNetError CheckName(const QByteArray& aName, const QString& aWhat);
    [[nodiscard]] QByteArray NextTag();
    [[nodiscard]] TNetError Fail(TNetError aError, const QString& aWhat);

    TLineClient FLine;
    QByteArray FLastReply;
    QString FLastError;
    QList<QByteArray> FCapabilities;
    int FTagNumber {0};
    // The tag of the command in progress.
    QByteArray FTag;
    // Messages in the selected mailbox as the server last told.
    int64_t FExists {0};
    int FMaxListing {DefaultMaxListing};
    int64_t FMaxMessageSize {DefaultMaxMessageSize};
};

} // namespace plat
