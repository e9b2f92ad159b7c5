#pragma once

// The kinds of tab by their page type, the number every tab body creates pages by and that saved
// and recently closed tabs keep; 255 means none.

#include <cstdint>

namespace PageType {
inline constexpr int32_t HTTP = 1; // the own HTML engine
inline constexpr int32_t Email = 2;
inline constexpr int32_t NNTP = 3;
inline constexpr int32_t Feed = 4;
inline constexpr int32_t Whois = 5;
inline constexpr int32_t DNS = 6;
inline constexpr int32_t Telnet = 7;
inline constexpr int32_t Chat = 8;
inline constexpr int32_t NNTPMsgEditor = 9;
inline constexpr int32_t EmailMsgEditor = 10;
inline constexpr int32_t MessageViewer = 11;
inline constexpr int32_t ImageViewer = 12;
inline constexpr int32_t VCardViewer = 13;
inline constexpr int32_t TextAtt = 14;
inline constexpr int32_t MediaPlayer = 15;
inline constexpr int32_t FTP = 16;
inline constexpr int32_t Selector = 17;
inline constexpr int32_t ChatServer = 18;
inline constexpr int32_t ChatChannel = 19;
inline constexpr int32_t ChatPrivChannel = 20;
inline constexpr int32_t Text = 21;
inline constexpr int32_t HTTPIE = 22;
inline constexpr int32_t HTTPIEPrivate = 23;
inline constexpr int32_t HTTPCEF = 24;
inline constexpr int32_t HTTPCEFPrivate = 25;
inline constexpr int32_t Loader = 26;
inline constexpr int32_t First = HTTP;
inline constexpr int32_t Last = Loader;
inline constexpr int32_t None = 255;
} // namespace PageType

namespace PageTask {
inline constexpr int32_t LoadDefault = 0;
inline constexpr int32_t LoadNothing = 1; // the address follows
inline constexpr int32_t ReadParameters = 2;
inline constexpr int32_t HiddenCEF = 3; // kept ready for a new window of the engine
} // namespace PageTask

// How a kind names its tab. "Custom" is the page's custom caption, "Panel" the caption the panel
// gives for the page ID, "Fixed" the kind's own text; the first that is not empty wins.
enum class TCaptionRule : uint8_t { Fixed, CustomFixed, PanelFixed, CustomPanelFixed, PanelCustomFixed };

// What a kind's page asks before its tab closes (unless the close is forced, for CanClose).
enum class TCloseRule : uint8_t { Framework, PanelCanClose, PanelCloseQuery };

// One row of the table of page kinds.
struct TPageKind {
    int32_t Type = 0;
    int32_t CaptionText = -1; // translation number of the fixed caption; -1: the product's name
    const char* Caption = ""; // its English text
    int32_t Icon = -1;        // its tab's icon in the icon library; -1: the program's small logo
    TCaptionRule Rule = TCaptionRule::Fixed;
    TCloseRule Close = TCloseRule::Framework;
    bool DelayedDestruction = true;
    bool TabStop = false;
    bool OpensAddress = false;       // OpenURI(address) reaches the panel
    bool TellsClosingTab = false;    // the panel learns that its tab closes before it goes
    bool StopsOnRemove = false;      // the panel stops playing before the tab goes
    bool Reopenable = false;         // remembered when closed, and duplicated
    bool ShowsWaitAnimation = true;  // the tab shows the panel's wait animation
    bool FocusNextComponent = false; // focus goes to the panel's next component
};

// The row of a page type; nullptr outside 1 to 26.
[[nodiscard]] const TPageKind* PageKindOf(int32_t aPageType);
[[nodiscard]] bool IsWebPageType(int32_t aPageType);
[[nodiscard]] bool IsPrivatePageType(int32_t aPageType);
