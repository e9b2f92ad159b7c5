#pragma once

#include <cstdint>

#include <QString>

// Saving a Chromium tab's page from the button bar's save dialog: the name the dialog's filter
// asks for, and the page's HTML written as UTF-8, the encoding its own "charset" most likely names
// and the only one that keeps every character. Pure and file work, any thread.
class TCEFPageSave {
public:
    static constexpr int32_t FilterWebPage = 1;
    static constexpr int32_t FilterShortcut = 2;

    // aFileName with the filter's extension: ".htm" unless it ends in ".htm" or ".html", ".url"
    // unless it ends in ".url" (any case); empty for another filter.
    [[nodiscard]] static QString FileNameFor(const QString& aFileName, int32_t aFilterIndex);
    // The text's lines, each ended by CR LF, as UTF-8 without a byte-order mark, replacing aFileName
    // whole (an existing file stays as it was when the write fails). False when it could not.
    [[nodiscard]] static bool WriteHTML(const QString& aFileName, const QString& aText);
};
