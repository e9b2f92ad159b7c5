#pragma once

// Value records of the mail, news, feed, chat and file-transfer parts, with their reset and copy
// routines. Texts are copied by value, so a copy never changes with its source. No record owns an
// object. Colours are 0x00BBGGRR; 0x1FFFFFFF means no colour.

#include <array>
#include <cstdint>

#include <QString>

#include "core/text/DateTime.h"

// News settings.
struct TNNTPConfig {
    // Index of the settings dialog's age list: 0 never, 1 one month ... 9 five years.
    int32_t DelOldArticles {0};
    bool DelUnsubsArts {false};

    bool operator==(const TNNTPConfig&) const = default;
};

// Feed settings.
struct TFeedConfig {
    // Index of the settings dialog's age list: 0 never, 1 one day ... 11 one year.
    int32_t AutoDelete {0};

    bool operator==(const TFeedConfig&) const = default;
};

// A font of the chat views.
struct TSimpleFontSettings {
    QString FontName;
    int32_t FontSize {0};
    // Stored style bits: 1 bold, 2 italic, 4 underline, 16 strike-out.
    int32_t FontStyle {0};
    uint32_t Color {0};

    bool operator==(const TSimpleFontSettings&) const = default;
};

// Chat settings.
struct TIRCConfig {
    TSimpleFontSettings Nickname;
    TSimpleFontSettings Comment;
    // Also the colour of the separator line.
    TSimpleFontSettings OtherText;
    uint32_t BkgColor {0};
    bool AddLine {false};
    QString AwayMessage;

    bool operator==(const TIRCConfig&) const = default;
};

// A mail folder as the mail store keeps it.
struct TEmailFolder {
    int32_t id {0};
    int32_t accountid {0};
    int32_t parentid {0};
    // 0 ordinary, 1 inbox, 2 sent, 3 drafts, 4 templates, 5 trash, 6 none, 7 account root, 8 archive.
    int32_t FldrType {0};
    QString name;
    QString uidvalidity;
    int32_t attributes {0};
    int32_t chngflags {0};
    int32_t flags {0};
    int32_t recentmsgs {0};
    // 1 read-only, 0 read-write.
    int32_t state {0};
    int32_t totalmsgs {0};
    int32_t unseenmsgs {0};
    QString uidnext;
    // The three markers live only in memory while the folders are edited.
    bool deleted {false};
    bool modified {false};
    bool used {false};
    int32_t extraflags {0};

    bool operator==(const TEmailFolder&) const = default;
};

// What the IMAP client knows of a mailbox after selecting it, as the mail store keeps it.
struct TIMAPMailBoxStatus {
    // 0 none, 1 \Noinferiors, 2 \Noselect, 3 \Marked, 4 \Unmarked.
    int32_t Attribute = 0;
    // As message flag bits 0x1 to 0x20.
    int32_t ChangeableFlags = 0;
    int32_t Flags = 0;
    bool ReadOnly = false;
    QString UIDValidity;
    QString UIDNext;
    int32_t Recent = 0;
    int32_t Total = 0;
    int32_t Unseen = 0;
};

// A change of one stored message of an IMAP account that the server makes first.
struct TIMAPMessageChange {
    enum class TKind : uint8_t { Flags, Move, Delete };
    TKind Kind {TKind::Flags};
    int32_t MessageID {0};
    // Flags: the message's new flags; the server keeps read, answered, flagged and draft, the
    // labels stay in the store.
    int32_t Flags {0};
    // Move: the destination folder, a mailbox of the same account.
    int32_t Destination {0};
};

// One row of a mail folder's message list.
struct TEmailHeaderInfo {
    QString Subject;
    QString From_name;
    QString From_address;
    QString Recipients;
    TDateTime Date {0};
    TDateTime IMAPInternalDate {0};
    QString UID;
    int32_t Flags {0};
    bool Used {false};
    int32_t ID {0};

    bool operator==(const TEmailHeaderInfo&) const = default;
};

// One recipient of the composer's list and of the contacts' address array.
struct TEmailHeaderLbxItem {
    // 1 To, 2 CC, 3 BCC.
    int32_t ItemType {0};
    QString eMail;
    QString Name;

    bool operator==(const TEmailHeaderLbxItem&) const = default;
};

// The incoming or outgoing server of a mail account.
struct TEmailServerConfig {
    QString user;
    QString password;
    QString host;
    int32_t port {0};
    // 0 POP3, 1 IMAP.
    int32_t acctype {0};
    // 0 user name and password, 1 APOP, 2 SASL CRAM-MD5, 3 SASL LOGIN.
    int32_t secauth {0};
    // 0 none, 1 implicit TLS, 2 TLS required, 3 explicit TLS when offered.
    int32_t usetls {0};

    bool operator==(const TEmailServerConfig&) const = default;
};

// A mail filter of an account.
struct TFilterItem {
    int32_t ID {0};
    int32_t AccountID {0};
    int32_t FolderID {0};
    // 0 none, 1 From, 2 To, 3 Subject.
    int32_t Field {0};
    QString SearchStr;
    QString FolderStr;
    QString Description;
    bool deleted {false};
    bool modified {false};

    bool operator==(const TFilterItem&) const = default;
};

// The search filter of a message list: empty texts and zero dates set no condition.
struct TFilterParameters {
    QString MsgFrom;
    QString MsgTo;
    QString MsgSubject;
    QString MsgText;
    TDateTime MsgDateFrom {0};
    TDateTime MsgDateTo {0};

    bool operator==(const TFilterParameters&) const = default;
};

// One label rule; its position 0-15 in the array is the rule's index.
struct TArticlesFlagsCfg {
    // 0 nothing, 1 the sender, 2 the recipients, 3 the subject.
    int32_t Field {0};
    int32_t ImageIdx {0};
    // Searched case-sensitively.
    QString SearchStr;
    QString Description;

    bool operator==(const TArticlesFlagsCfg&) const = default;
};

inline constexpr int32_t ArticlesFlagsCfgCount = 16;
using TArticlesFlagsCfgArray = std::array<TArticlesFlagsCfg, ArticlesFlagsCfgCount>;

// A subscribed feed.
struct TFeedSubscription {
    int32_t id {0};
    int32_t FolderID {0};
    QString name;
    QString Link;
    uint32_t Unread {0};
    // Minutes between updates.
    uint32_t update {0};
    uint32_t color {0};
    // 0 a panel in color, 1 a system notification.
    uint8_t AnnType {0};

    bool operator==(const TFeedSubscription&) const = default;
};

// The image of a feed channel, as the feed gives it.
struct TFeedImgInfo {
    QString Title;
    QString Desc;
    QString URL;
    QString Link;
    QString Width;
    QString Height;
    bool HasInfo {false};

    bool operator==(const TFeedImgInfo&) const = default;
};

// A feed channel.
struct TFeedChannelInfo {
    QString Title;
    QString Desc;
    QString Link;
    TFeedImgInfo ImgInfo;
    bool HasInfo {false};

    bool operator==(const TFeedChannelInfo&) const = default;
};

// A file in the transfer list of the FTP tab.
struct TSelectedFileInfo {
    QString Name;
    QString SrcPath;
    QString DstPath;
    uint32_t ID {0};
    int64_t Size {0};
    int64_t WorkCount {0};
    // UTC.
    TDateTime StartDT {0};
    // 0 waiting, 1 transferring, 2 finished, 4 cancelled.
    uint8_t Status {0};

    bool operator==(const TSelectedFileInfo&) const = default;
};

// Reset routines.
void SetNNTPConfigDefaults(TNNTPConfig& aConfig);
void SetFeedConfigDefaults(TFeedConfig& aConfig);
void ClearSimpleFontSettings(TSimpleFontSettings& aSettings);
// Leaves AddLine true, unlike the defaults.
void ClearIRCConfig(TIRCConfig& aConfig);
// The away message is user-interface text 262 of the current language.
void SetIRCConfigDefaults(TIRCConfig& aConfig);
// Kind 6 (none), not 0 (an ordinary folder).
void ClearEmailFolder(TEmailFolder& aFolder);
void ClearEmailHeaderItem(TEmailHeaderLbxItem& aItem);
void ClearFilterItem(TFilterItem& aItem);
void ClearFilterParameters(TFilterParameters& aParameters);
void InitArticlesFlagsCfg(TArticlesFlagsCfg& aCfg);
void InitArticlesFlagsCfgArray(TArticlesFlagsCfgArray& aArray);
void ClearFeedSubscription(TFeedSubscription& aSubscription);
void ClearFeedImgInfo(TFeedImgInfo& aInfo);
void ClearFeedChannelInfo(TFeedChannelInfo& aInfo);
void ClearSelectedFileInfo(TSelectedFileInfo& aInfo);

// Resets an IMAP search record of the IMAP client: any record with the fields Date, Size, Text,
// SearchKey (an enumeration, reset to its first value) and FieldName.
template <class TSearchRec> void ClearIMAPSearchRec(TSearchRec& aRec) {
    aRec.Date = 0;
    aRec.Size = 0;
    aRec.Text.clear();
    aRec.SearchKey = {};
    aRec.FieldName.clear();
}

// Copy routines. The order of source and destination differs between them; callers rely on it.
void CopySimpleFontSettings(const TSimpleFontSettings& aSource, TSimpleFontSettings& aDest);
void AssignIRCConfig(const TIRCConfig& aSource, TIRCConfig& aDest);
void AssignEmailFolder(const TEmailFolder& aSource, TEmailFolder& aDest);
void CopyNameValueItem(TEmailHeaderLbxItem& aDest, const TEmailHeaderLbxItem& aSource);
void AssignFilterItem(const TFilterItem& aSource, TFilterItem& aDest);
void AssignFilterParameters(TFilterParameters& aDest, const TFilterParameters& aSource);
void CopyArticlesFlagsCfg(const TArticlesFlagsCfg& aSource, TArticlesFlagsCfg& aDest);
void CopyArticlesFlagsCfgArray(const TArticlesFlagsCfgArray& aSource, TArticlesFlagsCfgArray& aDest);
void AssignFeedSubscription(TFeedSubscription& aDest, const TFeedSubscription& aSource);
void AssignFeedImgInfo(TFeedImgInfo& aDest, const TFeedImgInfo& aSource);
void AssignSelectedFileInfo(const TSelectedFileInfo& aSource, TSelectedFileInfo& aDest);
