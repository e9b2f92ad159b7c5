#pragma once

#include "engine/document/PrintJob.h"

class QPrinter;

// Puts a print run's pages on a printer, on the interface thread: each page of the range on a
// sheet of its own, its content inside the margins, the title, the date and time and "n / total"
// where the settings place them. QPrinter in PDF mode writes a PDF file.
class TDocPrinter {
public:
    // False when the printer could not be started; true for a run without pages.
    [[nodiscard]] static bool Print(const TPrintedPages& aPages, QPrinter& aPrinter);
};
