#pragma once

#include <QString>

// A file name a message proposes for one of its attachments, made fit to be joined to a folder the
// user chose: only its last path element, without control or direction-override characters, without
// leading and trailing dots and spaces, no device name, at most 255 bytes in UTF-8 with its
// extension kept. Empty when nothing usable is left ("..", "/", only dots or controls); the caller
// then names the file itself.
[[nodiscard]] QString SafeAttachmentFileName(const QString& aProposed);
