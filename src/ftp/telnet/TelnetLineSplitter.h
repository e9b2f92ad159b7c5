#pragma once

#include <QString>
#include <QStringList>

// Cuts received Telnet text into the lines of the tab's view: CR LF ends a line, and every other
// character below 32 (a lone CR or LF, TAB, BS, ESC) is dropped. A CR that ends one block waits for
// the next, so a line end cut between two reads still ends the line.
class TTelnetLineSplitter {
public:
    // The first part continues the current line; each further part starts a new line.
    [[nodiscard]] QStringList Split(const QString& aBlock);
    // Forgets a CR waiting for its LF: a new session starts.
    void Reset() { FPendingCR = false; }

private:
    bool FPendingCR = false;
};
