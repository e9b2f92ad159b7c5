#pragma once

#include <cstdint>

#include "platform/base/WinTypes.h"

// The thread messages a document's engine thread takes and the window messages a document posts to
// its host. wParam of every host message is the document's id.
namespace DocMsg {
using plat::UINT;

// To the engine thread: the pipeline steps.
constexpr UINT ReadText = 0x8001;
constexpr UINT Parse = 0x8002;
constexpr UINT SelectRules = 0x8003;
constexpr UINT SelectRulesAgain = 0x8004;
constexpr UINT EstimateMinWidths = 0x8005;
constexpr UINT EstimateMinWidthsAgain = 0x8006;
constexpr UINT Resize = 0x8007;
constexpr UINT Layout = 0x8008;
constexpr UINT BackgroundPositions = 0x8009;
constexpr UINT Draw = 0x800A;        // wParam document id, lParam draw flag
constexpr UINT TextArrived = 0x800B; // wParam resource id, lParam error flag
constexpr UINT Refreshed = 0x800C;   // wParam document id
constexpr UINT ReDecode = 0x800D;
constexpr UINT ChosenOption = 0x801C; // a drop-down's choice, packed (PackDropDownChoice)
// lParam the command number (DocCommand); wParam the id of the document meant, 0 for the one
// posted to.
constexpr UINT Command = 0x801B;
// wParam document id, lParam the DOM inspector's request (1 to 9).
constexpr UINT InspectorRequest = 0x801D;
constexpr UINT ImageCompleted = 0x8024; // bits 16-23 background, 8-15 error, 0-7 from an object
constexpr UINT SubDocChangedSize = 0x8020; // a sub-document's host has a new size
constexpr UINT ReloadSubDocument = 0x8035; // wParam the id of the sub-document to reload
constexpr UINT FrameLink = 0x803D;         // wParam document id, lParam the number of the link
constexpr UINT FrameLinkInfo = 0x8021;     // a frame's link-bar text waits in the top document
// Input from the host: pointer points are client points, x and y as signed 16-bit values in the low
// and high word; wParam of pointer messages the modifier bits 1 Shift, 2 Ctrl. Keys carry the
// virtual key in wParam and the key data in lParam (repeat count in bits 0-15, Shift 27, Ctrl 28,
// Alt 29); the wheel its delta in lParam.
constexpr UINT RightButtonDown = 0x800E;
constexpr UINT LeftButtonDown = 0x800F;
constexpr UINT LeftButtonUp = 0x8010;
constexpr UINT MouseMove = 0x8011;
constexpr UINT MouseEnter = 0x8012;
constexpr UINT MouseLeave = 0x8013;
constexpr UINT DoubleClick = 0x8014;
constexpr UINT WheelVertical = 0x8015;
constexpr UINT WheelHorizontal = 0x8016;
constexpr UINT FocusLost = 0x8017;
constexpr UINT KeyDown = 0x8018;
constexpr UINT KeyUp = 0x8019;
constexpr UINT Character = 0x801A;
// Timers: wParam the tick counter, lParam the timer's thread id.
constexpr UINT TimerTick = 0x8050;
constexpr UINT TimerPulse = 0x8055;
constexpr UINT TimerRefresh = 0x8057;
constexpr UINT TimerBlink = 0x8058;
constexpr UINT TimerHeldButton = 0x805B;
constexpr UINT TimerReady = 0x805E;

// To the host window.
constexpr UINT HostIdle = 0x8030;      // lParam 0; also after an abort
constexpr UINT HostDraw = 0x8031;      // start the drawing step
constexpr UINT HostDrawn = 0x8032;     // show the back buffer, then confirm with Refreshed
constexpr UINT HostError = 0x8033;     // lParam the error code
constexpr UINT HostNotAPage = 0x8027;  // the answer went to the downloads: lParam 1, or 2 to be opened
constexpr UINT HostProgress = 0x8034;  // lParam (completed - 1) << 16 | (registered - 1)
constexpr UINT HostDropDown = 0x803C;  // a drop-down's menu, at lParam x | y << 16
constexpr UINT HostPointer = 0x803B;   // lParam the pointer kind
constexpr UINT HostLinkAction = 0x803D; // a link action waits in the document
constexpr UINT HostPageFacts = 0x8043;  // bit 0 feed links, bit 1 secure
// Show the back buffer, with no confirmation: a long page's first part, drawn before the whole.
constexpr UINT HostFirstScreen = 0x8036;
constexpr UINT HostFocusLeaves = 0x804B;
constexpr UINT HostFavIcon = 0x804C; // the page's icon is in (TDocument::FavIcon)
constexpr UINT HostParsing = 0x8045;
constexpr UINT HostProcessed = 0x8046;     // complete and laid out for the first time
constexpr UINT HostPrinterStatus = 0x803E; // lParam 1 started, 2 ended, 3 failed
constexpr UINT HostServerInfo = 0x8042;    // the server information waits in the document
constexpr UINT HostSource = 0x8047;        // the source text waits in the document
// Sent, not posted: a file input asks for a file; lParam a QString* that takes the chosen path, the
// answer 1 when there is one.
constexpr UINT HostChooseFile = 0x8048;
// Sent, not posted: a page of a print run; lParam a const TPrintedPages* with that one page, the
// answer 1 when it is on the printer.
constexpr UINT HostPrintPage = 0x8049;

// To the host window, for its context menu and search.
constexpr UINT HostContextMenu = 0x803A;  // lParam the menu flags (MenuFlag)
constexpr UINT HostSearchResult = 0x804D; // lParam 1 a match is selected, 0 none
constexpr UINT HostInspectNode = 0x804F;  // lParam the internal id of the element to inspect
} // namespace DocMsg

// The commands of DocMsg::Command.
namespace DocCommand {
constexpr int32_t SaveImage = 1;
constexpr int32_t SaveLink = 2;
constexpr int32_t OpenLinkNewTab = 3;
constexpr int32_t OpenLinkBackgroundTab = 4;
constexpr int32_t CopyLink = 5;
constexpr int32_t SaveBackgroundImage = 6;
constexpr int32_t SaveSource = 7;
constexpr int32_t Copy = 8;
constexpr int32_t Cut = 9;
constexpr int32_t Paste = 10;
constexpr int32_t Undo = 11;
constexpr int32_t Redo = 12;
constexpr int32_t SelectAll = 13;
constexpr int32_t Delete = 14;
constexpr int32_t ViewSource = 15;
constexpr int32_t ServerInfo = 16;
constexpr int32_t InspectNode = 17;
constexpr int32_t OpenFrameNewTab = 18;
constexpr int32_t Search = 19;
constexpr int32_t Print = 20;
} // namespace DocCommand
