/*
 * Every reset, default and copy here works in place on a record the caller owns. Most resets
 * assign a freshly built record, which puts back the defaults written in the type, and then set
 * the few fields whose cleared value differs, such as ids of -1. The chat settings are the
 * exception: they are reset, filled and copied field by field. The array routines apply the
 * single-record routine to each label rule in turn.
 */
#include "core/MessageConfigRecords.h"

#include "core/UITextSource.h"

using namespace Qt::StringLiterals;

namespace {

// Lies above the largest 0x00BBGGRR value, so it cannot be mistaken for a colour; 0 would be
// black.
constexpr uint32_t NoColor = 0x1FFFFFFF;
constexpr int32_t AwayMessageText = 262; // "I'm away!"

// Name and size are the same for the three chat fonts; only style and colour vary.
void SetFont(TSimpleFontSettings& aSettings, int32_t aStyle, uint32_t aColor) {
    aSettings.FontName = u"Tahoma"_s;
    aSettings.FontSize = 9;
    aSettings.FontStyle = aStyle;
    aSettings.Color = aColor;
}

} // namespace

void SetNNTPConfigDefaults(TNNTPConfig& aConfig) {
    // A position in the age list, not five months.
    aConfig.DelOldArticles = 5;
    aConfig.DelUnsubsArts = true;
}

void SetFeedConfigDefaults(TFeedConfig& aConfig) {
    // Also a list position, not a number of days.
    aConfig.AutoDelete = 7;
}

void ClearSimpleFontSettings(TSimpleFontSettings& aSettings) {
    aSettings.FontName.clear();
    aSettings.FontSize = 0;
    aSettings.FontStyle = 0;
    aSettings.Color = NoColor;
}

void ClearIRCConfig(TIRCConfig& aConfig) {
    ClearSimpleFontSettings(aConfig.Nickname);
    ClearSimpleFontSettings(aConfig.Comment);
    ClearSimpleFontSettings(aConfig.OtherText);
    aConfig.BkgColor = NoColor;
    aConfig.AddLine = true;
    aConfig.AwayMessage.clear();
}

void SetIRCConfigDefaults(TIRCConfig& aConfig) {
    SetFont(aConfig.Nickname, 0, 0x000000);
    SetFont(aConfig.Comment, 0, 0x808080);
    // Style 2 is the stored italic bit.
    SetFont(aConfig.OtherText, 2, 0xC0C0C0);
    aConfig.BkgColor = 0xFFFFFF;
    aConfig.AddLine = false;
    aConfig.AwayMessage = UIText(AwayMessageText);
}

// Assigning a new record also resets fields added to the type later.
void ClearEmailFolder(TEmailFolder& aFolder) {
    aFolder = TEmailFolder {};
    aFolder.FldrType = 6;
}

void ClearEmailHeaderItem(TEmailHeaderLbxItem& aItem) {
    aItem = TEmailHeaderLbxItem {};
    aItem.ItemType = 1;
}

void ClearFilterItem(TFilterItem& aItem) {
    aItem = TFilterItem {};
    aItem.ID = -1;
    aItem.AccountID = -1;
    aItem.FolderID = -1;
}

void ClearFilterParameters(TFilterParameters& aParameters) {
    aParameters = TFilterParameters {};
}

void InitArticlesFlagsCfg(TArticlesFlagsCfg& aCfg) {
    aCfg = TArticlesFlagsCfg {};
    aCfg.ImageIdx = -1;
}

// The range loop needs the reference; a copy would leave the caller's rules unchanged.
void InitArticlesFlagsCfgArray(TArticlesFlagsCfgArray& aArray) {
    for (TArticlesFlagsCfg& cfg : aArray)
        InitArticlesFlagsCfg(cfg);
}

void ClearFeedSubscription(TFeedSubscription& aSubscription) {
    aSubscription = TFeedSubscription {};
    aSubscription.id = -1;
    aSubscription.FolderID = -1;
    aSubscription.update = 30;
}

void ClearFeedImgInfo(TFeedImgInfo& aInfo) {
    aInfo = TFeedImgInfo {};
}

void ClearFeedChannelInfo(TFeedChannelInfo& aInfo) {
    aInfo = TFeedChannelInfo {};
}

void ClearSelectedFileInfo(TSelectedFileInfo& aInfo) {
    aInfo = TSelectedFileInfo {};
    // The unsigned counterpart of the -1 used for the signed ids.
    aInfo.ID = 0xFFFFFFFF;
}

void CopySimpleFontSettings(const TSimpleFontSettings& aSource, TSimpleFontSettings& aDest) {
    aDest = aSource;
}

// A field added to TIRCConfig has to be added here, in ClearIRCConfig and in SetIRCConfigDefaults.
void AssignIRCConfig(const TIRCConfig& aSource, TIRCConfig& aDest) {
    CopySimpleFontSettings(aSource.Nickname, aDest.Nickname);
    CopySimpleFontSettings(aSource.Comment, aDest.Comment);
    CopySimpleFontSettings(aSource.OtherText, aDest.OtherText);
    aDest.BkgColor = aSource.BkgColor;
    aDest.AddLine = aSource.AddLine;
    aDest.AwayMessage = aSource.AwayMessage;
}

void AssignEmailFolder(const TEmailFolder& aSource, TEmailFolder& aDest) {
    aDest = aSource;
}

// The destination comes first here; with two writable records a swapped call still compiles and
// overwrites the wrong one.
void CopyNameValueItem(TEmailHeaderLbxItem& aDest, const TEmailHeaderLbxItem& aSource) {
    aDest = aSource;
}

void AssignFilterItem(const TFilterItem& aSource, TFilterItem& aDest) {
    aDest = aSource;
}

void AssignFilterParameters(TFilterParameters& aDest, const TFilterParameters& aSource) {
    aDest = aSource;
}

void CopyArticlesFlagsCfg(const TArticlesFlagsCfg& aSource, TArticlesFlagsCfg& aDest) {
    aDest = aSource;
}

void CopyArticlesFlagsCfgArray(const TArticlesFlagsCfgArray& aSource, TArticlesFlagsCfgArray& aDest) {
    for (int32_t i = 0; i < ArticlesFlagsCfgCount; ++i)
        CopyArticlesFlagsCfg(aSource[i], aDest[i]);
}

void AssignFeedSubscription(TFeedSubscription& aDest, const TFeedSubscription& aSource) {
    aDest = aSource;
}

void AssignFeedImgInfo(TFeedImgInfo& aDest, const TFeedImgInfo& aSource) {
    aDest = aSource;
}

void AssignSelectedFileInfo(const TSelectedFileInfo& aSource, TSelectedFileInfo& aDest) {
    aDest = aSource;
}
