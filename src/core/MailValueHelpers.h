#pragma once

// Value routines shared by the mail, news, feed, chat and media parts: address and chat-name tests,
// IMAP states and flags in the stored numbers, label rules, display texts of addresses, recipient
// kinds and filter fields, stored font styles, media volume, and a file count. No state; nothing
// throws.

#include <cstdint>

#include <QFlags>
#include <QString>

#include "core/MessageConfigRecords.h"

// Bits of the stored message flag word.
inline constexpr int32_t MessageFlagAnswered = 0x01;
inline constexpr int32_t MessageFlagFlagged = 0x02;
inline constexpr int32_t MessageFlagDeleted = 0x04;
inline constexpr int32_t MessageFlagDraft = 0x08;
inline constexpr int32_t MessageFlagRecent = 0x10;
inline constexpr int32_t MessageFlagSeen = 0x20;
inline constexpr int32_t MessageFlagAttachments = 0x40;
inline constexpr int32_t MessageFlagTextParts = 0x80;
// Label rule i sets MessageFlagFirstLabel << i.
inline constexpr int32_t MessageFlagFirstLabel = 0x1000;
// The rule index that stands for the read mark.
inline constexpr int32_t ReadMarkFlagIndex = 2147483647;

// What the IMAP client reports of a mailbox and a message.
enum class TMailboxState : uint8_t { ReadWrite, ReadOnly };
enum class TMailboxAttribute : uint8_t { Noinferiors, Noselect, Marked, Unmarked, Other };
enum class TIMAPMessageFlag : uint8_t {
    Answered = 0x01,
    Flagged = 0x02,
    Deleted = 0x04,
    Draft = 0x08,
    Seen = 0x10,
    Recent = 0x20,
};
Q_DECLARE_FLAGS(TIMAPMessageFlags, TIMAPMessageFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TIMAPMessageFlags)

enum class TFontStyle : uint8_t { fsBold = 0x1, fsItalic = 0x2, fsUnderline = 0x4, fsStrikeOut = 0x8 };
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFontStyles)

// Address and name tests.
// Something before the first "@", and a "." after it that is not the last character.
[[nodiscard]] bool IsValidEMailAddress(const QString& aAddress);
// A scheme, and a path or a host.
[[nodiscard]] bool IsValidURI(const QString& aURI);
// A scheme and a path, and the scheme's number is aScheme; 132 accepts any scheme.
[[nodiscard]] bool IsURIOfScheme(const QString& aURI, int32_t aScheme);
// 1 to 200 characters, starting with "!", "#", "&" or "+", without BEL, "," or a blank.
[[nodiscard]] bool IsValidIRCChannelName(const QString& aName);
// A first character from "A" to "}", further ones from that range, digits or "-".
[[nodiscard]] bool IsValidIRCNickname(const QString& aNickname);
// An alternative nickname: blanks to "_", and a e i o t (any case) to 4 3 1 0 7.
[[nodiscard]] QString LeetifyNickname(const QString& aNickname);

// IMAP values in the stored numbers.
[[nodiscard]] bool IsMailboxReadOnly(TMailboxState aState);
// 1 no inferiors, 2 not selectable, 3 marked, 4 unmarked, 0 anything else.
[[nodiscard]] int32_t MailboxAttributeToInt(TMailboxAttribute aAttribute);
[[nodiscard]] int32_t IMAPFlagsToMessageFlags(TIMAPMessageFlags aFlags);

// Label rules.
// 0-15 give the label's bit, ReadMarkFlagIndex the seen bit, anything else 0.
[[nodiscard]] int32_t FlagIndexToMask(int32_t aIndex);
// The label bits of the rules whose search text occurs, case-sensitively, in the field they test.
[[nodiscard]] int32_t MatchArticleFlagRules(const QString& aFrom, const QString& aRecipients,
                                            const QString& aSubject, const TArticlesFlagsCfgArray& aRules);
// The flags a message gets when it is stored or sent: its label bits, 0x80 when it has a body or
// text parts, 0x40 and 0x80 when it has attachments. aFrom is the sender's full text (name and
// address), aRecipients the address text of the To list.
[[nodiscard]] int32_t GetArticleFlags(const QString& aFrom, const QString& aRecipients,
                                      const QString& aSubject, bool aHasTextParts, bool aHasAttachments,
                                      const TArticlesFlagsCfgArray& aRules);

// Display texts.
// "name" <address>, either part alone when the other is empty. The name is a quoted string with
// its quotes and backslashes escaped, or encoded words when it holds characters outside printable
// ASCII; line breaks are dropped from both parts, so the text is safe in a header.
[[nodiscard]] QString FormatMailAddress(const QString& aName, const QString& aAddress);
// A header value as text: its encoded words ("=?charset?B?...?=", "=?charset?Q?...?=") decoded, the
// blanks between two adjacent ones dropped, the rest read as UTF-8. A word of a character set no
// code page serves, or one that is malformed, stays as it is.
[[nodiscard]] QString DecodeHeaderWords(const QByteArray& aValue);
// 1 "To", 2 "CC", 3 "BCC" in the user-interface language; empty otherwise.
[[nodiscard]] QString RecipientTypeCaption(int32_t aType);
// 1 "From", 2 "To", 3 "Subject", otherwise "None", in the user-interface language.
[[nodiscard]] QString FilterFieldCaption(int32_t aField);
// At most six lines of 50 characters joined by CR LF, trimmed; "..." follows when six were taken.
[[nodiscard]] QString ChopTextIntoLines(const QString& aText);

// Stored font styles: 1 bold, 2 italic, 4 underline, 16 strike-out.
[[nodiscard]] TFontStyles StoredStyleToFontStyles(int32_t aStyle);
[[nodiscard]] int32_t FontStylesToStoredStyle(TFontStyles aStyles);

// Media volume: hundredths of a decibel from -10000 (silence) to 0 (full), shown as 0-100 percent.
[[nodiscard]] float DecibelsToPowerRatio(float aDecibels);
// -100 for a ratio of 0 or less.
[[nodiscard]] float PowerRatioToDecibels(float aRatio);
[[nodiscard]] int32_t DirectShowVolumeToPercent(int32_t aVolume);
[[nodiscard]] int32_t PercentToDirectShowVolume(int32_t aPercent);

// The files of aFolder whose names match "*" followed by aMask, leaving out folders and hidden
// files; 0 when either argument is empty or the folder does not exist.
[[nodiscard]] int32_t CountFilesInFolder(const QString& aFolder, const QString& aMask);
