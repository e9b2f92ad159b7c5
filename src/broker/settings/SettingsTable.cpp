/*
 * Describes the hub's stored settings as rows, each with a name in the store, a kind, a load rule
 * and a Get and Set pair that reaches the field in THubSettingValues. BuildTable makes the rows
 * once, in the order in which saves write them. BuildReadingOrder derives from them a list of
 * pointers in the order of loading, and FindSetting an index by name. All of these share the rows
 * of one static table, so the rows must keep their addresses. A load or save can walk the rows and
 * move values through Get and Set without naming the fields.
 */
#include "broker/settings/SettingsTable.h"

#include <algorithm>
#include <climits>
#include <initializer_list>
#include <type_traits>

#include <QHash>

#include "broker/settings/HubSettingValues.h"

namespace {

using V = THubSettingValues;
using W = TWriterFamily;

// The value type a field is stored as: the narrower and unsigned integers go as 32-bit numbers.
template <typename TField> struct TStoredAs {
    using Type = TField;
    // Serves int32_t, which is stored unchanged. A field type that has no specialisation and is
    // not an alternative of TSettingValue is stopped by the compiler in Field, where
    // std::in_place_type finds no place for it.
    static constexpr TSettingKind Kind = TSettingKind::Integer;
};
template <> struct TStoredAs<bool> {
    using Type = bool;
    // A kind of its own, not a number 0 or 1: the registry load asks ReadBool for such a row, and
    // a value that cannot be read that way stops the load.
    static constexpr TSettingKind Kind = TSettingKind::Boolean;
};
template <> struct TStoredAs<QString> {
    using Type = QString;
    // The text in THubSettingValues is the usable one. TSettingsStore turns it into its stored
    // form and back by the row's name, so a password row is built here like the other text rows
    // and needs no mark.
    static constexpr TSettingKind Kind = TSettingKind::Text;
};
template <> struct TStoredAs<TDateTime> {
    using Type = TDateTime;
    // Time stamps pass through Admit untouched, since its limits concern integers alone. Min and
    // Max have no effect on such a row.
    static constexpr TSettingKind Kind = TSettingKind::DateTime;
};
template <> struct TStoredAs<uint8_t> {
    using Type = int32_t;
    // Get widens 0 to 255 without loss, but Set narrows: a stored 300 arrives as 300 - 256 = 44.
    // The narrowing comes after Admit, so a field that must refuse larger numbers needs a Range or
    // Clamp rule on its row.
    static constexpr TSettingKind Kind = TSettingKind::Integer;
};
template <> struct TStoredAs<uint32_t> {
    using Type = int32_t;
    // The 32 bits survive both ways: the colour 0xFF0000FF is stored as -16776961, and Set turns
    // that into the same unsigned number again. An integer rule on such a row would compare the
    // signed number, so a lower limit of 0 would change every value from 0x80000000 up.
    static constexpr TSettingKind Kind = TSettingKind::Integer;
};

// A setting kept in one field; an 8-bit field keeps the low 8 bits of what it is given.
template <typename TField> TSettingRow Field(QStringView aName, TField& (*aRef)(V&), W aFamily) {
    using TStored = typename TStoredAs<TField>::Type;
    // TField is deduced from what the accessor returns, and the stored type and the kind follow
    // from it, so a row cannot claim a kind its field does not have. Deduction needs a real
    // function pointer, which is why the lambdas in BuildTable carry a plus sign. One accessor
    // serves both directions, so Get and Set reach the same field.
    TSettingRow row;
    // The row keeps a view, not the characters. The names given here are string literals, which
    // last as long as the program; a view of a temporary QString would dangle in the static table.
    row.Name = aName;
    row.Kind = TStoredAs<TField>::Kind;
    // The walks of TSettingsStore do not look at the family: a load reads and a save writes the
    // row whatever is given here.
    row.Family = aFamily;
    // The accessor hands out a mutable reference because Set needs one, so the const is cast away
    // here, and the field is then only copied into the variant. An accessor must do nothing but
    // return its field: a side effect would change values the caller passed as const. Naming the
    // alternative leaves no choice to overload resolution, which matters with bool and int32_t
    // side by side.
    row.Get = [aRef](const V& aValues) {
        return TSettingValue(std::in_place_type<TStored>,
                             static_cast<TStored>(aRef(const_cast<V&>(aValues))));
    };
    // The variant must hold the row's own stored type, or std::get throws std::bad_variant_access.
    // TSettingsStore meets this by choosing the read call from Kind. No limit is tested here, so a
    // value from the store has to pass Admit first.
    row.Set = [aRef](V& aValues, const TSettingValue& aValue) {
        aRef(aValues) = static_cast<TField>(std::get<TStored>(aValue));
    };
    return row;
}

// Puts a load rule on a finished row, taken by value and returned, so that calls can wrap Field.
// What Min and Max mean depends on the rule: Clamp and Range use both as inclusive limits, AtLeast
// reads Min alone (its rows pass 50 and 0), and StyleNames, FileEngineChoice and FileFlashWritable
// read neither. A row has room for one rule, so a second Ruled around the first would replace the
// rule and its limits.
TSettingRow Ruled(TSettingRow aRow, TLoadRule aRule, int32_t aMin = 0, int32_t aMax = 0) {
    aRow.Rule = aRule;
    // For a Range row LoadConfigFile also computes Min - 1 as its sign of a missing value: 0 gives
    // -1 for MaxCookieLifetime. Min must therefore lie above INT32_MIN, where the subtraction
    // would overflow.
    aRow.Min = aMin;
    aRow.Max = aMax;
    return aRow;
}

// Moves a row to the second pass of a registry load, after ApplyFixUps. That pass does not call
// AfterRead, so StyleNames or CacheClearOnZero on such a row would do nothing there. A value of
// the wrong kind in one of these rows ends the load when the fix-ups are already applied.
// LoadConfigFile does not look at the mark and reads the row in its ordinary place, and saves
// write it in table order.
TSettingRow ReadAfterFixUps(TSettingRow aRow) {
    aRow.ReadAfterFixUps = true;
    return aRow;
}

// Stored as the low 32 bits and read back sign-extended.
TSettingRow MaxDatabaseSizeRow() {
    TSettingRow row;
    row.Name = u"MaxDatabaseSize";
    row.Kind = TSettingKind::Integer;
    row.Family = W::Change;
    // Makes AfterRead stamp AutomaticCacheClearDate with the load's time when the size is 0. That
    // date has its own row further down in both orders, so a stored date replaces the stamp, and
    // the stamp lasts when none is stored. A file load keeps it too, because it offers the field's
    // present value as the fallback.
    row.Rule = TLoadRule::CacheClearOnZero;
    row.Get = [](const V& aValues) {
        // Sizes up to 2147483647 are stored as they are. A larger one loses its upper bits:
        // 5000000000 goes out as 5000000000 - 4294967296 = 705032704.
        return TSettingValue(std::in_place_type<int32_t>, static_cast<int32_t>(aValues.MaxDatabaseSize));
    };
    row.Set = [](V& aValues, const TSettingValue& aValue) {
        aValues.MaxDatabaseSize = std::get<int32_t>(aValue);
    };
    return row;
}

// The main window's width or height, kept as its right or bottom edge.
TSettingRow WindowExtentRow(QStringView aName, TLoadRule aRule) {
    // The rule also chooses the edge, so it must be WindowWidth or WindowHeight; anything but
    // WindowWidth builds the height row. The lambdas below capture the bool by value, because they
    // are called long after this function has returned.
    const bool width = aRule == TLoadRule::WindowWidth;
    TSettingRow row;
    row.Name = aName;
    row.Kind = TSettingKind::Integer;
    row.Family = W::Guarded;
    // Admit raises the extent to the environment's minimum before Set computes the edge: a stored
    // 640 with a minimum of 800 reaches Set as 800. A file load treats a missing extent the same
    // way, taking what Get works out from the edges of the moment. A registry load leaves the
    // right or bottom edge alone when nothing is stored, so the minimum is not applied there.
    row.Rule = aRule;
    row.Get = [width](const V& aValues) {
        const TSettingRect& rect = aValues.WindowRect;
        // Both edges belong to the window, hence the + 1: Left 100 and Right 899 give 899 - 100 +
        // 1 = 800. Set takes the 1 away again; without that pair the window would change its size
        // with each save and load.
        return TSettingValue(std::in_place_type<int32_t>,
                             width ? rect.Right - rect.Left + 1 : rect.Bottom - rect.Top + 1);
    };
    row.Set = [width](V& aValues, const TSettingValue& aValue) {
        TSettingRect& rect = aValues.WindowRect;
        // Only the far edge moves, so the near edge must be in place first. With Left 100 a width
        // of 800 puts Right at 100 + 800 - 1 = 899; if Left became 200 afterwards, the width would
        // be down to 700. For this reason WindowLeft and WindowTop stand above the two extent rows
        // in BuildTable, and BuildReadingOrder moves none of the four.
        if (width)
            rect.Right = rect.Left + std::get<int32_t>(aValue) - 1;
        else
            rect.Bottom = rect.Top + std::get<int32_t>(aValue) - 1;
    };
    return row;
}

// Lists the rows in writing order: both saves go through them from top to bottom, and the Position
// of a WrongKind result counts from here. The name is the key under which a value is stored, so
// renaming a row cuts it off from the value already saved, and two rows of one name would write
// over each other. A new setting takes one entry here; loads, saves and FindSetting then pick it
// up. Rows named in BuildReadingOrder must keep their names there as well.
std::vector<TSettingRow> BuildTable() {
    // Some neighbours depend on their order. VisualStyleName comes before ImageStyleName because
    // the StyleNames rule sits on the second row and works on both names. Both rows reach the Next
    // fields, not the names in use, which AfterRead fills. UserAgentIdx and UserAgent may come in
    // either order, since ApplyFixUps compares them after both are read. CEFDeleteCache and
    // CEFDeleteCookies are also weighed there, so the time stamps it sets replace the stored ones.
    return {
        Field(
            u"DownloadsDir", +[](V& v) -> QString& { return v.Config.DownloadsDir; }, W::Guarded),
        Field(
            u"AskOpenLink", +[](V& v) -> bool& { return v.AskOpenLink; }, W::Change),
        Field(
            u"LoadExternalLinks", +[](V& v) -> bool& { return v.Config.LoadExternalLinks; }, W::Change),
        Field(
            u"AskForDownloadDir", +[](V& v) -> bool& { return v.Config.AskForDownloadDir; }, W::Guarded),
        Field(
            u"ShowDownloadForm", +[](V& v) -> bool& { return v.Config.ShowDownloadForm; }, W::Guarded),
        Field(
            u"HistoryDepth", +[](V& v) -> int32_t& { return v.Config.HistoryDepth; }, W::Change),
        Field(
            u"MaxHistoryLongevity", +[](V& v) -> int32_t& { return v.MaxHistoryLongevity; }, W::Change),
        Field(
            u"VisualStyleName", +[](V& v) -> QString& { return v.NextVisualStyleName; }, W::Guarded),
        Ruled(Field(
                  u"ImageStyleName", +[](V& v) -> QString& { return v.NextImageStyleName; }, W::Guarded),
              TLoadRule::StyleNames),
        Field(
            u"ReadTimeOut", +[](V& v) -> int32_t& { return v.Config.HTTP_cfg.ReadTimeOut; }, W::Change),
        Field(
            u"SendReferer", +[](V& v) -> bool& { return v.Config.HTTP_cfg.SendReferer; }, W::Change),
        Field(
            u"AcceptLanguage", +[](V& v) -> QString& { return v.Config.HTTP_cfg.AcceptLanguage; }, W::Change),
        Field(
            u"DoNotTrack", +[](V& v) -> bool& { return v.Config.HTTP_cfg.DoNotTrack; }, W::Change),
        Field(
            u"AllowCookies", +[](V& v) -> bool& { return v.Config.HTTP_cfg.AllowCookies; }, W::Change),
        Field(
            u"Allow3rdPtyCookies", +[](V& v) -> bool& { return v.Config.HTTP_cfg.Allow3rdPtyCookies; },
            W::Change),
        Ruled(Field(
                  u"MaxCookieLifetime", +[](V& v) -> int32_t& { return v.Config.HTTP_cfg.MaxCookieLifetime; },
                  W::Change),
              TLoadRule::Range, 0, INT32_MAX),
        Ruled(
            Field(
                u"UserAgentIdx", +[](V& v) -> int32_t& { return v.Config.HTTP_cfg.UserAgentIdx; }, W::Change),
            TLoadRule::Clamp, 0, 1),
        Field(
            u"UserAgent", +[](V& v) -> QString& { return v.Config.HTTP_cfg.UserAgent; }, W::Change),
        Field(
            u"Proxy_UseSettings", +[](V& v) -> bool& { return v.Config.ProxyConfig.UseProxySettings; },
            W::Change),
        Field(
            u"Proxy_BasicAuth", +[](V& v) -> bool& { return v.Config.ProxyConfig.HTTP_BasicAuth; },
            W::Change),
        Field(
            u"Proxy_Server", +[](V& v) -> QString& { return v.Config.ProxyConfig.Server; }, W::Change),
        Ruled(Field(
                  u"Proxy_Port", +[](V& v) -> int32_t& { return v.Config.ProxyConfig.Port; }, W::Change),
              TLoadRule::Range, 0, 65535),
        Ruled(Field(
                  u"Proxy_Type", +[](V& v) -> int32_t& { return v.Config.ProxyConfig.FTP_ProxyType; },
                  W::Change),
              TLoadRule::Range, 0, 7),
        Field(
            u"Proxy_Username", +[](V& v) -> QString& { return v.Config.ProxyConfig.Username; }, W::Change),
        Field(
            u"Proxy_Password", +[](V& v) -> QString& { return v.Config.ProxyConfig.Password; }, W::Change),
        Field(
            u"DefaultFont", +[](V& v) -> QString& { return v.DefaultFont; }, W::Plain),
        Field(
            u"DefaultViewerFont", +[](V& v) -> QString& { return v.DefaultViewerFont; }, W::Plain),
        Field(
            u"SerifFamilyFont", +[](V& v) -> QString& { return v.SerifFamilyFont; }, W::Plain),
        Field(
            u"SansserifFamilyFont", +[](V& v) -> QString& { return v.SansserifFamilyFont; }, W::Plain),
        Field(
            u"CursiveFamilyFont", +[](V& v) -> QString& { return v.CursiveFamilyFont; }, W::Plain),
        Field(
            u"FantasyFamilyFont", +[](V& v) -> QString& { return v.FantasyFamilyFont; }, W::Plain),
        Field(
            u"MonospaceFamilyFont", +[](V& v) -> QString& { return v.MonospaceFamilyFont; }, W::Plain),
        Field(
            u"ShelldlgFont", +[](V& v) -> QString& { return v.ShelldlgFont; }, W::Plain),
        Field(
            u"Shelldlg2Font", +[](V& v) -> QString& { return v.Shelldlg2Font; }, W::Plain),
        Field(
            u"SimbolFont", +[](V& v) -> QString& { return v.SimbolFont; }, W::Plain),
        MaxDatabaseSizeRow(),
        Field(
            u"ConnectionsPerHost", +[](V& v) -> int32_t& { return v.ConnectionsPerHost; }, W::Plain),
        Field(
            u"MaxResourceTasks", +[](V& v) -> int32_t& { return v.MaxResourceTasks; }, W::Plain),
        Ruled(Field(
                  u"MinimumFontHeight", +[](V& v) -> int32_t& { return v.MinimumFontHeight; }, W::Plain),
              TLoadRule::Range, 7, 20),
        Field(
            u"UseMinimumFontHeight", +[](V& v) -> bool& { return v.UseMinimumFontHeight; }, W::Plain),
        Field(
            u"UseGDIPlus", +[](V& v) -> bool& { return v.UseGDIPlus; }, W::Plain),
        Field(
            u"PrintBackground", +[](V& v) -> bool& { return v.PrintBackground; }, W::Plain),
        Field(
            u"UseCustomPPI", +[](V& v) -> bool& { return v.UseCustomPPI; }, W::Plain),
        Field(
            u"CustomPPI", +[](V& v) -> int32_t& { return v.CustomPPI; }, W::Plain),
        Field(
            u"RefreshDocs", +[](V& v) -> bool& { return v.RefreshDocs; }, W::Unconditional),
        Field(
            u"ClosePageOnNewTab", +[](V& v) -> bool& { return v.ClosePageOnNewTab; }, W::Change),
        Field(
            u"UILangID", +[](V& v) -> int32_t& { return v.Config.UILangID; }, W::Change),
        Field(
            u"LeftPrinterMargin", +[](V& v) -> int32_t& { return v.PrinterMargins.Left; }, W::Plain),
        Field(
            u"TopPrinterMargin", +[](V& v) -> int32_t& { return v.PrinterMargins.Top; }, W::Plain),
        Field(
            u"RightPrinterMargin", +[](V& v) -> int32_t& { return v.PrinterMargins.Right; }, W::Plain),
        Field(
            u"BottomPrinterMargin", +[](V& v) -> int32_t& { return v.PrinterMargins.Bottom; }, W::Plain),
        Field(
            u"LeftDocMargin", +[](V& v) -> int32_t& { return v.DocumentMargins.Left; }, W::Change),
        Field(
            u"TopDocMargin", +[](V& v) -> int32_t& { return v.DocumentMargins.Top; }, W::Change),
        Field(
            u"RightDocMargin", +[](V& v) -> int32_t& { return v.DocumentMargins.Right; }, W::Change),
        Field(
            u"BottomDocMargin", +[](V& v) -> int32_t& { return v.DocumentMargins.Bottom; }, W::Change),
        Field(
            u"PrinterTitle", +[](V& v) -> uint8_t& { return v.PrinterTitle; }, W::Plain),
        Field(
            u"PrinterTime", +[](V& v) -> uint8_t& { return v.PrinterTime; }, W::Plain),
        Field(
            u"PrinterPageNumber", +[](V& v) -> uint8_t& { return v.PrinterPageNumber; }, W::Plain),
        Field(
            u"SpellCheckLang", +[](V& v) -> QString& { return v.SpellCheckLang; }, W::Change),
        Field(
            u"MustCheckSpelling", +[](V& v) -> bool& { return v.MustCheckSpelling; }, W::Change),
        Field(
            u"MultimediaAudioViewer", +[](V& v) -> int32_t& { return v.MultimediaAudioViewer; }, W::Change),
        Field(
            u"MultimediaVideoRenderer", +[](V& v) -> int32_t& { return v.MultimediaVideoRenderer; },
            W::Change),
        Field(
            u"EmailArrangement", +[](V& v) -> int32_t& { return v.EmailPanelArrangement; }, W::Change),
        Field(
            u"EmailReplyOptions", +[](V& v) -> int32_t& { return v.EmailReplyOptions; }, W::Change),
        Field(
            u"EmailForwardOptions", +[](V& v) -> int32_t& { return v.EmailForwardOptions; }, W::Change),
        Field(
            u"EmailAccountsWidth", +[](V& v) -> int32_t& { return v.EmailAccountsWidth; }, W::Change),
        Ruled(Field(
                  u"EmailEnumeratorWidth", +[](V& v) -> int32_t& { return v.EmailEnumeratorWidth; }, W::Size),
              TLoadRule::AtLeast, 50, 0),
        Ruled(
            Field(
                u"EmailEnumeratorHeight", +[](V& v) -> int32_t& { return v.EmailEnumeratorHeight; }, W::Size),
            TLoadRule::AtLeast, 50, 0),
        Field(
            u"EmailEnumeratorDateWidth", +[](V& v) -> int32_t& { return v.EmailEnumeratorDateWidth; },
            W::Change),
        Field(
            u"NNTPArrangement", +[](V& v) -> int32_t& { return v.NNTPPanelArrangement; }, W::Change),
        Field(
            u"NNTPReplyOptions", +[](V& v) -> int32_t& { return v.NNTPReplyOptions; }, W::Change),
        Field(
            u"NNTPNewsgroupsWidth", +[](V& v) -> int32_t& { return v.NNTPNewsgroupsWidth; }, W::Change),
        Ruled(Field(
                  u"NNTPEnumeratorWidth", +[](V& v) -> int32_t& { return v.NNTPEnumeratorWidth; }, W::Size),
              TLoadRule::AtLeast, 50, 0),
        Ruled(Field(
                  u"NNTPEnumeratorHeight", +[](V& v) -> int32_t& { return v.NNTPEnumeratorHeight; }, W::Size),
              TLoadRule::AtLeast, 50, 0),
        Field(
            u"NNTPEnumeratorDateWidth", +[](V& v) -> int32_t& { return v.NNTPEnumeratorDateWidth; },
            W::Change),
        Field(
            u"NNTPDeleteUnsubscribedArts", +[](V& v) -> bool& { return v.NNTP.DelUnsubsArts; },
            W::Unconditional),
        Field(
            u"NNTPDeleteOldArticles", +[](V& v) -> int32_t& { return v.NNTP.DelOldArticles; },
            W::Unconditional),
        Field(
            u"FeedPanelArrangement", +[](V& v) -> int32_t& { return v.FeedPanelArrangement; }, W::Change),
        Field(
            u"FeedSelectorWidth", +[](V& v) -> int32_t& { return v.FeedSelectorWidth; }, W::Change),
        Ruled(Field(
                  u"FeedEnumeratorWidth", +[](V& v) -> int32_t& { return v.FeedEnumeratorWidth; }, W::Size),
              TLoadRule::AtLeast, 50, 0),
        Ruled(Field(
                  u"FeedEnumeratorHeight", +[](V& v) -> int32_t& { return v.FeedEnumeratorHeight; }, W::Size),
              TLoadRule::AtLeast, 50, 0),
        Field(
            u"FeedEnumeratorDateWidth", +[](V& v) -> int32_t& { return v.FeedEnumeratorDateWidth; },
            W::Change),
        Field(
            u"FeedAutoDelete", +[](V& v) -> int32_t& { return v.Feed.AutoDelete; }, W::Unconditional),
        Field(
            u"TelnetFontName", +[](V& v) -> QString& { return v.TelnetFontName; }, W::Change),
        Field(
            u"TelnetFontSize", +[](V& v) -> int32_t& { return v.TelnetFontSize; }, W::Change),
        Field(
            u"TelnetFontStyle", +[](V& v) -> int32_t& { return v.TelnetFontStyle; }, W::Change),
        Field(
            u"TelnetFontColor", +[](V& v) -> int32_t& { return v.TelnetFontColor; }, W::Change),
        Field(
            u"TelnetBackgroundColor", +[](V& v) -> int32_t& { return v.TelnetBackgroundColor; }, W::Change),
        Field(
            u"TelnetCacheSize", +[](V& v) -> int32_t& { return v.TelnetCacheSize; }, W::Change),
        Field(
            u"IRCNickFontName", +[](V& v) -> QString& { return v.IRC.Nickname.FontName; }, W::Change),
        Field(
            u"IRCNickFontSize", +[](V& v) -> int32_t& { return v.IRC.Nickname.FontSize; }, W::Change),
        Field(
            u"IRCNickFontStyle", +[](V& v) -> int32_t& { return v.IRC.Nickname.FontStyle; }, W::Change),
        Field(
            u"IRCNickColor", +[](V& v) -> uint32_t& { return v.IRC.Nickname.Color; }, W::Change),
        Field(
            u"IRCCommentFontName", +[](V& v) -> QString& { return v.IRC.Comment.FontName; }, W::Change),
        Field(
            u"IRCCommentFontSize", +[](V& v) -> int32_t& { return v.IRC.Comment.FontSize; }, W::Change),
        Field(
            u"IRCCommentFontStyle", +[](V& v) -> int32_t& { return v.IRC.Comment.FontStyle; }, W::Change),
        Field(
            u"IRCCommentColor", +[](V& v) -> uint32_t& { return v.IRC.Comment.Color; }, W::Change),
        Field(
            u"IRCTextFontName", +[](V& v) -> QString& { return v.IRC.OtherText.FontName; }, W::Change),
        Field(
            u"IRCTextFontSize", +[](V& v) -> int32_t& { return v.IRC.OtherText.FontSize; }, W::Change),
        Field(
            u"IRCTextFontStyle", +[](V& v) -> int32_t& { return v.IRC.OtherText.FontStyle; }, W::Change),
        Field(
            u"IRCTextColor", +[](V& v) -> uint32_t& { return v.IRC.OtherText.Color; }, W::Change),
        Field(
            u"IRCBkgColor", +[](V& v) -> uint32_t& { return v.IRC.BkgColor; }, W::Change),
        Field(
            u"IRCAddLine", +[](V& v) -> bool& { return v.IRC.AddLine; }, W::Change),
        Field(
            u"IRCAwayMessage", +[](V& v) -> QString& { return v.IRC.AwayMessage; }, W::Change),
        Field(
            u"AutomaticCacheClearInterval", +[](V& v) -> int32_t& { return v.AutomaticCacheClearInterval; },
            W::Change),
        Field(
            u"AutomaticCacheClearDate", +[](V& v) -> TDateTime& { return v.AutomaticCacheClearDate; },
            W::Change),
        Field(
            u"TabPosition", +[](V& v) -> uint8_t& { return v.TabPosition; }, W::Guarded),
        Field(
            u"WindowState", +[](V& v) -> uint8_t& { return v.WindowState; }, W::Guarded),
        Field(
            u"WindowLeft", +[](V& v) -> int32_t& { return v.WindowRect.Left; }, W::Guarded),
        Field(
            u"WindowTop", +[](V& v) -> int32_t& { return v.WindowRect.Top; }, W::Guarded),
        WindowExtentRow(u"WindowWidth", TLoadRule::WindowWidth),
        WindowExtentRow(u"WindowHeight", TLoadRule::WindowHeight),
        Field(
            u"SearchBoxWidth", +[](V& v) -> int32_t& { return v.SearchBoxWidth; }, W::Guarded),
        Field(
            u"DefaultSearchEngine", +[](V& v) -> int32_t& { return v.DefaultSearchEngine; }, W::Guarded),
        Ruled(Field(
                  u"DefaultWebBrowserEngine", +[](V& v) -> int32_t& { return v.DefaultWebBrowserEngine; },
                  W::Guarded),
              TLoadRule::FileEngineChoice),
        Field(
            u"UseSafeBrowsing", +[](V& v) -> bool& { return v.UseSafeBrowsing; }, W::Guarded),
        Field(
            u"UsePhishTank", +[](V& v) -> bool& { return v.UsePhishTank; }, W::Guarded),
        Field(
            u"EDMExecutable", +[](V& v) -> QString& { return v.EDMExecutable; }, W::Guarded),
        Field(
            u"EDMParameters", +[](V& v) -> QString& { return v.EDMParameters; }, W::Guarded),
        Field(
            u"UseEDM", +[](V& v) -> bool& { return v.UseEDM; }, W::Guarded),
        Field(
            u"FTPLayout", +[](V& v) -> int32_t& { return v.FTPLayout; }, W::Guarded),
        Field(
            u"AskCloseSeveralTabs", +[](V& v) -> bool& { return v.AskCloseSeveralTabs; }, W::Guarded),
        Field(
            u"ShowBack", +[](V& v) -> bool& { return v.ShowBack; }, W::Guarded),
        Field(
            u"ShowForward", +[](V& v) -> bool& { return v.ShowForward; }, W::Guarded),
        Field(
            u"ShowReload", +[](V& v) -> bool& { return v.ShowReload; }, W::Guarded),
        Field(
            u"ShowHome", +[](V& v) -> bool& { return v.ShowHome; }, W::Guarded),
        Field(
            u"ShowDownloads", +[](V& v) -> bool& { return v.ShowDownloads; }, W::Guarded),
        Field(
            u"ShowSearch", +[](V& v) -> bool& { return v.ShowSearch; }, W::Guarded),
        Field(
            u"HQImageViewer", +[](V& v) -> bool& { return v.HQImageViewer; }, W::Guarded),
        Field(
            u"BrowserStartupTask", +[](V& v) -> int32_t& { return v.BrowserStartupTask; }, W::Guarded),
        Field(
            u"PopUpBlocker", +[](V& v) -> uint8_t& { return v.PopUpBlocker; }, W::Guarded),
        Field(
            u"PopUpsAsTabs", +[](V& v) -> bool& { return v.PopUpsAsTabs; }, W::Guarded),
        Field(
            u"OpenLinksAsTabs", +[](V& v) -> bool& { return v.OpenLinksAsTabs; }, W::Guarded),
        Field(
            u"UseAdBlocker", +[](V& v) -> bool& { return v.UseAdBlocker; }, W::Guarded),
        Field(
            u"CookieBlockerStatus", +[](V& v) -> int32_t& { return v.CookieBlockerStatus; }, W::Guarded),
        Field(
            u"NewBrowserTab", +[](V& v) -> uint8_t& { return v.NewBrowserTab; }, W::Guarded),
        Field(
            u"SpeedDialCols", +[](V& v) -> int32_t& { return v.SpeedDialCols; }, W::Guarded),
        Field(
            u"SpeedDialRows", +[](V& v) -> int32_t& { return v.SpeedDialRows; }, W::Guarded),
        Field(
            u"SpeedDialItemColor", +[](V& v) -> int32_t& { return v.SpeedDialItemColor; }, W::Guarded),
        Field(
            u"SpeedDialItemAlfa", +[](V& v) -> int32_t& { return v.SpeedDialItemAlfa; }, W::Guarded),
        Field(
            u"SpeedDialItemSize", +[](V& v) -> int32_t& { return v.SpeedDialItemSize; }, W::Guarded),
        Field(
            u"SpeedDialItemShowFavIcon", +[](V& v) -> bool& { return v.SpeedDialItemShowFavIcon; },
            W::Guarded),
        Field(
            u"SpeedDialImgQuality", +[](V& v) -> int32_t& { return v.SpeedDialImgQuality; }, W::Guarded),
        Field(
            u"SpeedDialBkgType", +[](V& v) -> int32_t& { return v.SpeedDialBkgType; }, W::Guarded),
        Field(
            u"SpeedDialBkgColor", +[](V& v) -> int32_t& { return v.SpeedDialBkgColor; }, W::Guarded),
        Field(
            u"SpeedDialBkgImage", +[](V& v) -> QString& { return v.SpeedDialBkgImage; }, W::Guarded),
        Field(
            u"SpeedDialBkgStretch", +[](V& v) -> bool& { return v.SpeedDialBkgStretch; }, W::Guarded),
        Field(
            u"SpeedDialBkgProportional", +[](V& v) -> bool& { return v.SpeedDialBkgProportional; },
            W::Guarded),
        Field(
            u"SpeedDialBkgCenter", +[](V& v) -> bool& { return v.SpeedDialBkgCenter; }, W::Guarded),
        Field(
            u"UseSearchSuggestionService", +[](V& v) -> bool& { return v.UseSearchSuggestionService; },
            W::Guarded),
        Field(
            u"DockedBookmarks", +[](V& v) -> bool& { return v.DockedBookmarks; }, W::Guarded),
        Field(
            u"DockedBookmarksWidth", +[](V& v) -> int32_t& { return v.DockedBookmarksWidth; }, W::Guarded),
        Field(
            u"LastVersionCheck", +[](V& v) -> TDateTime& { return v.LastVersionCheck; }, W::Guarded),
        Field(
            u"LastPhishTankUpdate", +[](V& v) -> TDateTime& { return v.LastPhishTankUpdate; }, W::Guarded),
        Field(
            u"LastSafeBrowsingUpdate", +[](V& v) -> TDateTime& { return v.LastSafeBrowsingUpdate; },
            W::Guarded),
        Field(
            u"LastSafeBrowsingMalwareChecksum",
            +[](V& v) -> TDateTime& { return v.LastSafeBrowsingMalwareChecksum; }, W::Guarded),
        Field(
            u"LastSafeBrowsingSocEngChecksum",
            +[](V& v) -> TDateTime& { return v.LastSafeBrowsingSocEngChecksum; }, W::Guarded),
        Field(
            u"MalwareListState", +[](V& v) -> QString& { return v.MalwareListState; }, W::Guarded),
        Field(
            u"SocEngListState", +[](V& v) -> QString& { return v.SocEngListState; }, W::Guarded),
        Field(
            u"SafeBrowsingService", +[](V& v) -> QString& { return v.SafeBrowsingService; }, W::Guarded),
        Field(
            u"SafeBrowsingKey", +[](V& v) -> QString& { return v.SafeBrowsingKey; }, W::Guarded),
        Field(
            u"SecondLookupService", +[](V& v) -> QString& { return v.SecondLookupService; }, W::Guarded),
        Field(
            u"SecondLookupKey", +[](V& v) -> QString& { return v.SecondLookupKey; }, W::Guarded),
        Field(
            u"PhishTankList", +[](V& v) -> QString& { return v.PhishTankList; }, W::Guarded),
        Field(
            u"LastTLDCheck", +[](V& v) -> TDateTime& { return v.LastTLDCheck; }, W::Guarded),
        Field(
            u"LastCRLCheck", +[](V& v) -> TDateTime& { return v.LastCRLCheck; }, W::Guarded),
        Field(
            u"SkipInstallFiltersWarning", +[](V& v) -> bool& { return v.SkipInstallFiltersWarning; },
            W::Guarded),
        Field(
            u"SkipImportBookmarksWarning", +[](V& v) -> bool& { return v.SkipImportBookmarksWarning; },
            W::Guarded),
        Field(
            u"CEFUserAgentIdx", +[](V& v) -> int32_t& { return v.CEF.UserAgentIdx; }, W::Guarded),
        Field(
            u"CEFUserAgent", +[](V& v) -> QString& { return v.CEF.UserAgent; }, W::Guarded),
        Field(
            u"CEFDoNotTrack", +[](V& v) -> bool& { return v.CEF.DoNotTrack; }, W::Guarded),
        Field(
            u"CEFSendReferrer", +[](V& v) -> bool& { return v.CEF.SendReferrer; }, W::Guarded),
        Field(
            u"CEFHyperlinkAuditing", +[](V& v) -> bool& { return v.CEF.HyperlinkAuditing; }, W::Guarded),
        Field(
            u"CEFstandard_font_family", +[](V& v) -> QString& { return v.CEF.standard_font_family; },
            W::Guarded),
        Field(
            u"CEFfixed_font_family", +[](V& v) -> QString& { return v.CEF.fixed_font_family; }, W::Guarded),
        Field(
            u"CEFserif_font_family", +[](V& v) -> QString& { return v.CEF.serif_font_family; }, W::Guarded),
        Field(
            u"CEFsans_serif_font_family", +[](V& v) -> QString& { return v.CEF.sans_serif_font_family; },
            W::Guarded),
        Field(
            u"CEFcursive_font_family", +[](V& v) -> QString& { return v.CEF.cursive_font_family; },
            W::Guarded),
        Field(
            u"CEFfantasy_font_family", +[](V& v) -> QString& { return v.CEF.fantasy_font_family; },
            W::Guarded),
        Field(
            u"CEFdefault_font_size", +[](V& v) -> int32_t& { return v.CEF.default_font_size; }, W::Guarded),
        Field(
            u"CEFdefault_fixed_font_size", +[](V& v) -> int32_t& { return v.CEF.default_fixed_font_size; },
            W::Guarded),
        Field(
            u"CEFminimum_font_size", +[](V& v) -> int32_t& { return v.CEF.minimum_font_size; }, W::Guarded),
        Field(
            u"CEFminimum_logical_font_size",
            +[](V& v) -> int32_t& { return v.CEF.minimum_logical_font_size; }, W::Guarded),
        Field(
            u"CEFdefault_encoding", +[](V& v) -> int32_t& { return v.CEF.default_encoding; }, W::Guarded),
        Ruled(Field(
                  u"CEFremote_fonts", +[](V& v) -> int32_t& { return v.CEF.remote_fonts; }, W::Guarded),
              TLoadRule::Clamp, 0, 2),
        Ruled(Field(
                  u"CEFjavascript", +[](V& v) -> int32_t& { return v.CEF.javascript; }, W::Guarded),
              TLoadRule::Clamp, 0, 2),
        Ruled(Field(
                  u"CEFplugins", +[](V& v) -> int32_t& { return v.CEF.plugins; }, W::Guarded),
              TLoadRule::Clamp, 0, 2),
        Ruled(Field(
                  u"CEFwebgl", +[](V& v) -> int32_t& { return v.CEF.webgl; }, W::Guarded),
              TLoadRule::Clamp, 0, 2),
        Ruled(Field(
                  u"CEFImageLoading", +[](V& v) -> int32_t& { return v.CEF.ImageLoading; }, W::Guarded),
              TLoadRule::Clamp, 0, 2),
        Field(
            u"CEFaccept_language_list", +[](V& v) -> QString& { return v.CEF.accept_language_list; },
            W::Guarded),
        Field(
            u"CEFpage_size", +[](V& v) -> int32_t& { return v.CEF.page_size; }, W::Guarded),
        Field(
            u"CEFmargin_top", +[](V& v) -> int32_t& { return v.CEF.margin_top; }, W::Guarded),
        Field(
            u"CEFmargin_right", +[](V& v) -> int32_t& { return v.CEF.margin_right; }, W::Guarded),
        Field(
            u"CEFmargin_bottom", +[](V& v) -> int32_t& { return v.CEF.margin_bottom; }, W::Guarded),
        Field(
            u"CEFmargin_left", +[](V& v) -> int32_t& { return v.CEF.margin_left; }, W::Guarded),
        Ruled(Field(
                  u"CEFmargin_type", +[](V& v) -> int32_t& { return v.CEF.margin_type; }, W::Guarded),
              TLoadRule::Clamp, 0, 3),
        Field(
            u"CEFscale_factor", +[](V& v) -> int32_t& { return v.CEF.scale_factor; }, W::Guarded),
        Field(
            u"CEFheader_footer_enabled", +[](V& v) -> bool& { return v.CEF.header_footer_enabled; },
            W::Guarded),
        Field(
            u"CEFlandscape", +[](V& v) -> bool& { return v.CEF.landscape; }, W::Guarded),
        Field(
            u"CEFbackgrounds_enabled", +[](V& v) -> bool& { return v.CEF.backgrounds_enabled; }, W::Guarded),
        Field(
            u"CEFDeleteCache", +[](V& v) -> bool& { return v.CEF.DeleteCache; }, W::Guarded),
        Field(
            u"CEFDeleteCookies", +[](V& v) -> bool& { return v.CEF.DeleteCookies; }, W::Guarded),
        Field(
            u"CEFSitePerProcess", +[](V& v) -> bool& { return v.CEF.SitePerProcess; }, W::Guarded),
        Field(
            u"CEFReadingFromCanvas", +[](V& v) -> bool& { return v.CEF.ReadingFromHTML5Canvas; }, W::Guarded),
        Field(
            u"CEFLastDeleteCache", +[](V& v) -> TDateTime& { return v.CEF.LastDeleteCache; }, W::Guarded),
        Field(
            u"CEFLastDeleteCookies", +[](V& v) -> TDateTime& { return v.CEF.LastDeleteCookies; }, W::Guarded),
        Field(
            u"CEFProxyType", +[](V& v) -> int32_t& { return v.CEF.ProxyType; }, W::Guarded),
        Field(
            u"CEFProxyScheme", +[](V& v) -> int32_t& { return v.CEF.ProxyScheme; }, W::Guarded),
        Field(
            u"CEFProxyPort", +[](V& v) -> int32_t& { return v.CEF.ProxyPort; }, W::Guarded),
        Field(
            u"CEFProxyServer", +[](V& v) -> QString& { return v.CEF.ProxyServer; }, W::Guarded),
        Field(
            u"CEFProxyUsername", +[](V& v) -> QString& { return v.CEF.ProxyUsername; }, W::Guarded),
        Field(
            u"CEFProxyPassword", +[](V& v) -> QString& { return v.CEF.ProxyPassword; }, W::Guarded),
        Field(
            u"CEFBlockUnknownProtocols", +[](V& v) -> bool& { return v.CEF.BlockUnknownProtocols; },
            W::Guarded),
        Ruled(Field(
                  u"CEFFlashEnabled", +[](V& v) -> bool& { return v.CEF.FlashEnabled; }, W::Guarded),
              TLoadRule::FileFlashWritable),
        Field(
            u"CEFEnableMediaStream", +[](V& v) -> bool& { return v.CEF.EnableMediaStreaming; }, W::Guarded),
        Field(
            u"CEFUseFakeUIForMediaStream", +[](V& v) -> bool& { return v.CEF.UseFakeUIForMediaStream; },
            W::Guarded),
        Field(
            u"CEFEnableGPU", +[](V& v) -> bool& { return v.CEF.EnableGPU; }, W::Guarded),
        Field(
            u"CEFSmoothScrolling", +[](V& v) -> int32_t& { return v.CEF.SmoothScrolling; }, W::Guarded),
        Field(
            u"CEFSpellCheckerDicts", +[](V& v) -> QString& { return v.CEF.SpellCheckerDicts; }, W::Guarded),
        Field(
            u"CEFDeleteCacheFreq", +[](V& v) -> int32_t& { return v.CEF.DeleteCacheFreq; }, W::Guarded),
        Field(
            u"CEFFilterCookies", +[](V& v) -> int32_t& { return v.CEF.FilterCookies; }, W::Guarded),
        Field(
            u"CEFWebRTCIPHandlingPolicy", +[](V& v) -> int32_t& { return v.CEF.WebRTCIPHandlingPolicy; },
            W::Guarded),
        Field(
            u"CEFWebRTCMultipleRoutes", +[](V& v) -> int32_t& { return v.CEF.WebRTCMultipleRoutes; },
            W::Guarded),
        Field(
            u"CEFWebRTCNonproxiedUDP", +[](V& v) -> int32_t& { return v.CEF.WebRTCNonproxiedUDP; },
            W::Guarded),
        Field(
            u"CEFAutoplayPolicy", +[](V& v) -> int32_t& { return v.CEF.AutoplayPolicy; }, W::Guarded),
        Field(
            u"CEFAutofill", +[](V& v) -> int32_t& { return v.CEF.Autofill; }, W::Guarded),
        Field(
            u"CEFIgnoreAutocompleteOFF", +[](V& v) -> bool& { return v.CEF.IgnoreAutocompleteOFF; },
            W::Guarded),
        Field(
            u"CEFSearchBarLayout", +[](V& v) -> int32_t& { return v.CEF.SearchBarLayout; }, W::Guarded),
        Ruled(Field(
                  u"IEWBUserAgentIdx", +[](V& v) -> int32_t& { return v.IE.UserAgentIdx; }, W::Guarded),
              TLoadRule::Clamp, 0, 1),
        Field(
            u"IEWBUserAgent", +[](V& v) -> QString& { return v.IE.UserAgent; }, W::Guarded),
        Field(
            u"IEWBImpResp", +[](V& v) -> bool& { return v.IE.ImprovedResponsiveness; }, W::Guarded),
        Field(
            u"IEWBDoNotTrack", +[](V& v) -> bool& { return v.IE.DoNotTrack; }, W::Guarded),
        Field(
            u"IEWBUseProxy", +[](V& v) -> bool& { return v.IE.UseProxy; }, W::Guarded),
        Field(
            u"IEWBProxyPort", +[](V& v) -> int32_t& { return v.IE.ProxyPort; }, W::Guarded),
        Field(
            u"IEWBProxyServer", +[](V& v) -> QString& { return v.IE.ProxyServer; }, W::Guarded),
        Field(
            u"IEWBProxyUsername", +[](V& v) -> QString& { return v.IE.ProxyUsername; }, W::Guarded),
        Field(
            u"IEWBProxyPassword", +[](V& v) -> QString& { return v.IE.ProxyPassword; }, W::Guarded),
        Field(
            u"HomePage", +[](V& v) -> QString& { return v.HomePage; }, W::Guarded),
        ReadAfterFixUps(Field(
            u"TorProxyScheme", +[](V& v) -> int32_t& { return v.Tor.ProxyScheme; }, W::Guarded)),
        ReadAfterFixUps(Field(
            u"TorProxyPort", +[](V& v) -> int32_t& { return v.Tor.ProxyPort; }, W::Guarded)),
        ReadAfterFixUps(Field(
            u"TorProxyServer", +[](V& v) -> QString& { return v.Tor.ProxyServer; }, W::Guarded)),
        ReadAfterFixUps(Field(
            u"TorProxyUsername", +[](V& v) -> QString& { return v.Tor.ProxyUsername; }, W::Guarded)),
        ReadAfterFixUps(Field(
            u"TorProxyPassword", +[](V& v) -> QString& { return v.Tor.ProxyPassword; }, W::Guarded)),
        ReadAfterFixUps(Field(
            u"TorBridges", +[](V& v) -> QString& { return v.Tor.Bridges; }, W::Guarded)),
        ReadAfterFixUps(Field(
            u"TorAllowedPorts", +[](V& v) -> QString& { return v.Tor.AllowedPorts; }, W::Guarded)),
        // Chosen by the program while the hub starts, so not a guarded one.
        ReadAfterFixUps(Field(
            u"TorSocksPort", +[](V& v) -> int32_t& { return v.Tor.SocksPort; }, W::Change)),
    };
}

// Owns the one set of rows that the reading order and the name index point into. Callers get a
// const reference, so they cannot add or sort rows and the addresses hold. A copy of the table
// would not do in its place: WrongKind subtracts the table's start from a row's address to find
// its position.
const std::vector<TSettingRow>& Table() {
    // Built at the first call, by one thread while others wait, as the language promises for a
    // local static. It is thus ready even for a caller that runs while globals of other source
    // files are still being set up.
    static const std::vector<TSettingRow> table = BuildTable();
    return table;
}

// Moves the named rows, in the order given, right before or after the anchor.
void Move(std::vector<const TSettingRow*>& aOrder, std::initializer_list<QStringView> aNames,
          QStringView aAnchor, bool aAfter) {
    // Collects the rows in the order of aNames, which need not be their order in aOrder. They are
    // put back together at the end, so they stand side by side even if they were apart before.
    std::vector<const TSettingRow*> moved;
    for (const QStringView name : aNames) {
        // Each name has to be a row still in the list, and may be given once per call, because
        // found is dereferenced directly. The names are the literals of BuildReadingOrder, so a
        // row renamed in BuildTable must be renamed there too.
        const auto found = std::find_if(aOrder.begin(), aOrder.end(),
                                        [&](const TSettingRow* aRow) { return aRow->Name == name; });
        moved.push_back(*found);
        // The pointer was saved on the line before, since erasing closes the gap and makes found
        // invalid. The next name is searched from the beginning again for the same reason. The row
        // itself stays in the table; only its place in this list goes.
        aOrder.erase(found);
    }
    // Searched after the removals, because an iterator taken earlier would no longer be valid and
    // the anchor may have moved up. The anchor must not be among aNames, as it would be out of the
    // list by now.
    auto anchor = std::find_if(aOrder.begin(), aOrder.end(),
                               [&](const TSettingRow* aRow) { return aRow->Name == aAnchor; });
    // Insertion happens in front of the given position, so one step further puts the rows behind
    // the anchor. If the anchor is the last row, the step leads to end(), which insert accepts.
    if (aAfter)
        ++anchor;
    // Moving rows 4 and 2 behind row 1 in the list 1, 2, 3, 4 gives 1, 4, 2, 3: the order of
    // aNames counts, and the rows left alone keep theirs.
    aOrder.insert(anchor, moved.begin(), moved.end());
}

// Starts from the table's order and applies a few moves, each to the result of those before it.
// The order matters because a registry load stops at the first value of the wrong kind: the rows
// ahead of it keep what was read, and those behind it keep their defaults. Moves neither add nor
// drop rows, and saves do not use this list.
std::vector<const TSettingRow*> BuildReadingOrder() {
    std::vector<const TSettingRow*> order;
    // Takes the address of the table's own element. The loop variable has to be a reference, or
    // the list would point at a local copy that is gone after each round.
    for (const TSettingRow& row : Table())
        order.push_back(&row);
    // In the table these rows run MaxCookieLifetime, UserAgentIdx, UserAgent; here they become
    // UserAgent, UserAgentIdx, MaxCookieLifetime. A wrong kind in UserAgent is still reported with
    // Position 18, its place in the table, although two rows that stand before it there have not
    // been read yet.
    Move(order, {u"UserAgent", u"UserAgentIdx"}, u"MaxCookieLifetime", false);
    // Gives Proxy_Server, Proxy_Username, Proxy_Password, Proxy_Port, Proxy_Type. If the registry
    // holds Proxy_Port in the wrong kind, the user name and password have been read by then, while
    // Proxy_Type keeps its default.
    Move(order, {u"Proxy_Username", u"Proxy_Password"}, u"Proxy_Port", false);
    // Puts the size behind ConnectionsPerHost, MaxResourceTasks and MinimumFontHeight. It must
    // stay ahead of AutomaticCacheClearDate: read after it, a size of 0 would make AfterRead
    // overwrite the stored date with the time of the load.
    Move(order, {u"MaxDatabaseSize"}, u"MinimumFontHeight", true);
    // Brings the home page from near the end of the table to the place just before UseGDIPlus, so
    // a wrong kind in the many rows between no longer costs the user a stored home page.
    Move(order, {u"HomePage"}, u"UseMinimumFontHeight", true);
    // The three keep their own order and land between BrowserStartupTask and PopUpBlocker, ahead
    // of the SpeedDial rows that precede them in the table.
    Move(order, {u"UseSearchSuggestionService", u"DockedBookmarks", u"DockedBookmarksWidth"},
         u"BrowserStartupTask", true);
    // Lifts the two over the seven rows from CEFBlockUnknownProtocols to CEFSpellCheckerDicts. The
    // anchor is the CEF proxy password, not Proxy_Password, which an earlier move has placed
    // elsewhere.
    Move(order, {u"CEFDeleteCacheFreq", u"CEFFilterCookies"}, u"CEFProxyPassword", true);
    return order;
}

} // namespace

// Returns a view, so no row is copied and the view stays good for the program's run. Addresses
// taken through it equal those in SettingsReadingOrder and FindSetting, which is what allows
// WrongKind to turn a pointer from the reading order into a position.
std::span<const TSettingRow> SettingsTable() {
    return Table();
}

// Both kinds of load walk this list. It includes the rows marked ReadAfterFixUps in their ordinary
// places, so a caller that wants two passes must test the mark itself, as LoadRegistry does.
const std::vector<const TSettingRow*>& SettingsReadingOrder() {
    static const std::vector<const TSettingRow*> order = BuildReadingOrder();
    return order;
}

// Answers null for a name that is no setting, and SaveConfigFile relies on this: a pair of the old
// file whose name answers null is carried over, while one that finds a row is left to the table.
// The comparison is exact, letter case included.
const TSettingRow* FindSetting(QStringView aName) {
    // Filled once, at the first lookup, and only read afterwards. The keys are strings of their
    // own, made from the rows' views, while the values point into the static table.
    static const QHash<QString, const TSettingRow*> byName = [] {
        QHash<QString, const TSettingRow*> names;
        // A later row replaces an earlier one of the same name in the index, so the names have to
        // be unique for each row to be found.
        for (const TSettingRow& row : Table())
            names.insert(row.Name.toString(), &row);
        return names;
    }();
    return byName.value(aName.toString(), nullptr);
}

// Goes by the alternative the variant holds, not by its content: an int32_t of 1 is Integer, and a
// bool that is true is Boolean.
TSettingKind KindOf(const TSettingValue& aValue) {
    // The numbers are the places of the alternatives in TSettingValue. Whoever reorders that
    // variant must change this switch as well, since the compiler would accept the old numbers
    // without a word.
    switch (aValue.index()) {
    case 0:
        return TSettingKind::Integer;
    case 1:
        return TSettingKind::Boolean;
    case 2:
        return TSettingKind::Text;
    // Takes index 3 and whatever is left, including std::variant_npos of a variant that lost its
    // value in an exception. A further alternative needs its own case here, or it would pass as
    // DateTime.
    default:
        return TSettingKind::DateTime;
    }
}
