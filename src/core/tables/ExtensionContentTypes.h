#pragma once

// Media types of file-name extensions, for files that arrive without a server to type them.

#include <span>

#include "core/tables/SortedNameTable.h"

// Whether the desktop's own file-type registrations (shared-mime-info) are asked first.
enum class TSystemFileTypes { Consult, Ignore };

// The media type of aExt (with its leading dot, such as ".html"): the desktop's registration
// when it knows the extension, else the built-in table (ASCII letters compared without case),
// else aDefault.
[[nodiscard]] QString ExtToContentType(const QString& aExt, const QString& aDefault,
                                       TSystemFileTypes aSystem = TSystemFileTypes::Consult);

// The built-in extensions proposed for every subtype of the top-level type aType ("image"), each
// with its dot, in ordinal order; empty for a type that has none ("model", an unknown type).
[[nodiscard]] std::span<const TExtensionContentType> BuiltInTopLevelTypeExtensions(QStringView aType);

// The built-in table, in ordinal order of the lower-case extensions.
[[nodiscard]] std::span<const TExtensionContentType> BuiltInExtensionContentTypes();
