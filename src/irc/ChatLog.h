#pragma once

#include <deque>

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTimer>

#include "core/MessageConfigRecords.h"

// The read-only text of a chat tab: event lines and "nickname : text" message lines, each entry
// followed by a thin separator. Lines come in bursts, so they wait briefly and are written
// together, and only the newest MaxEntries entries are kept. The chat settings give the fonts,
// colours, background and whether separators are drawn as rules; changing them restyles what is
// already shown.
class TChatLog final : public QPlainTextEdit {
    Q_OBJECT

public:
    static constexpr int MaxEntries = 10000;
    // How long a line may wait to be written with the ones that follow it; during a flood, how
    // often the log looks whether it goes on.
    static constexpr int BatchMs = 30;
    // Entries written at one go; more wait for the next turn of the event loop, so that the
    // window keeps answering the user during a flood.
    static constexpr int SliceEntries = 4000;
    // Lines arriving at FloodEntries or more per BatchMs are a flood (over 30,000 a second): it is
    // written once every FloodWriteMs. Nobody reads lines at that rate, and those that the kept
    // ones push out meanwhile are never written. The first look that finds the flood over writes
    // its end at once.
    static constexpr int FloodEntries = 1000;
    static constexpr int FloodWriteMs = 1000;

    explicit TChatLog(QWidget* aParent = nullptr);

    void SetConfig(const TIRCConfig& aConfig);
    [[nodiscard]] const TIRCConfig& Config() const { return FConfig; }
    // Nothing for an empty line.
    void AddEventLine(const QString& aText);
    // Nothing when either part is empty.
    void AddMessageLine(const QString& aNickname, const QString& aText);
    // Writes the waiting lines now.
    void Flush();
    // Entries shown and waiting.
    [[nodiscard]] int EntryCount() const;
    // The text of every entry, one per line, the waiting ones included.
    [[nodiscard]] QString Text();

protected:
    void paintEvent(QPaintEvent* aEvent) override;

private:
    // What a run of text is, for styling it again when the settings change.
    enum class TRunKind { Nickname = 1, Comment, Other, Separator };
    struct TEntry {
        QString Nickname; // empty for an event line
        QString Text;
    };

    // The batch timer: starts a round, or during a flood waits for the next.
    void Look();
    // Takes the entries waiting now as the round to write.
    void StartRound();
    // Writes at most aCount entries of the round.
    void WriteRound(size_t aCount);
    // Removes the oldest entries, so that aComing more leave at most MaxEntries.
    void DropOldest(int aComing);
    [[nodiscard]] QTextCharFormat FormatOf(TRunKind aKind) const;
    void Restyle();
    void ApplyBackground();

    TIRCConfig FConfig;
    // Arrived since the round started. The page, the round and these follow each other without a
    // gap, unless FWaitingCut: more arrived than is kept, and the next round replaces the page.
    std::deque<TEntry> FWaiting;
    bool FWaitingCut = false;
    // Being written, a slice a turn.
    std::deque<TEntry> FRound;
    bool FRoundReplaces = false;
    QTimer FBatchTimer;
    QTimer FSliceTimer;
    QElapsedTimer FSinceLook;
    QElapsedTimer FSinceRound;
    int FArrived = 0;      // since the last look
    QString FLastNickname; // the newest entry's, shared by the next entries of that sender
    bool FFlooded = false;
};

// The look of a chat text before the settings are read: the stored defaults.
[[nodiscard]] TIRCConfig DefaultChatLook();
