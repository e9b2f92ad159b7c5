#pragma once

// The hand-over of a second start's command-line parameters to the running instance, over a local
// socket in the user's private runtime folder. A request is the WM_COPYDATA record: dwData and
// cbData as 32-bit little-endian numbers, then cbData bytes (UTF-16 text); the answer is the
// receiver's result as a 32-bit little-endian number, 1 when it took the parameters.

#include <cstdint>

#include <QtContainerFwd>

class QByteArray;
class QString;

inline constexpr int CopyDataHeaderSize = 8;
// Far above any command line the system lets a program start with.
inline constexpr uint32_t MaxCopyDataBytes = 8U * 1024U * 1024U;

// The socket the running instance listens on; empty when the runtime folder cannot be used.
[[nodiscard]] QString ParametersServerPath();
// The parameters (without the program name) joined by carriage returns; empty for none.
[[nodiscard]] QString GetParametersText(const QStringList& aParameters);
[[nodiscard]] QByteArray EncodeCopyDataRequest(uint32_t aData, const QByteArray& aBytes);
// Sends the text to the server at aServerPath and waits for its answer; true when the answer is
// 1. False without sending when the path or the text is empty, and when no server answers.
[[nodiscard]] bool SendParametersMessage(const QString& aServerPath, const QString& aText);
// Hands aParameters to the running instance, if one listens; nothing is shown either way.
void SendParametersToFirstInstance(const QStringList& aParameters);
