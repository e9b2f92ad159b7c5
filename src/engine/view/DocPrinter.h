#pragma once

#include <memory>

#include "engine/document/PrintJob.h"

class QPainter;
class QPrinter;

// Puts a print run's pages on a printer as they come, on the interface thread: each page on a
// sheet of its own, its content inside the margins, the title, the date and time and "n / total"
// where the settings place them. The printer document starts with the first page, so a run without
// pages leaves no document. QPrinter in PDF mode writes a PDF file.
class TDocPrinter {
public:
    explicit TDocPrinter(QPrinter& aPrinter);
    ~TDocPrinter();
    TDocPrinter(const TDocPrinter&) = delete;
    TDocPrinter& operator=(const TDocPrinter&) = delete;

    // The run's one page in aRun on a sheet; false when the printer could not take it.
    [[nodiscard]] bool PrintPage(const TPrintedPages& aRun);
    // Ends the printer document; false when a page failed or the printer could not finish.
    [[nodiscard]] bool End();

private:
    [[nodiscard]] bool Begin(const TPrintSettings& aSettings, const QString& aTitle);

    QPrinter& FPrinter;
    std::unique_ptr<QPainter> FPainter;
    bool FFailed = false;
};
