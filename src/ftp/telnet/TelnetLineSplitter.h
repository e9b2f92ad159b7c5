#pragma once

#include <QString>
#include <QStringList>

// Cuts received Telnet text into the lines of the tab's view: CR LF ends a line, and every other
// character below 32 (a lone CR or LF, TAB, BS, ESC) is dropped. A CR that ends one block waits for
// the next (an empty block in between included), so a line end cut between two reads still ends the
// line. A line longer than MaxLineLength goes on in a new line: a server that never ends its line
// cannot grow one without bound.
class TTelnetLineSplitter {
public:
    static constexpr qsizetype MaxLineLength = 16 * 1024;

    // The first part continues the current line; each further part starts a new line.
    [[nodiscard]] QStringList Split(const QString& aBlock);
    // Forgets a CR waiting for its LF: a new session starts.
    void Reset() {
        FPendingCR = false;
        FLineLength = 0;
    }

private:
    // Ends the current line: the next part starts a new one.
    void NewLine(QStringList& aParts);

    bool FPendingCR = false;
    // The characters of the current line so far, the parts of earlier blocks included.
    qsizetype FLineLength = 0;
};
