#pragma once

#include <optional>

#include <QChar>
#include <QStringView>

// Reads a text left to right; every reader either consumes what it accepts or leaves the position.
class TTextCursor {
public:
    explicit TTextCursor(QStringView aText) : FText(aText) {}

    bool AtEnd() const { return FPos >= FText.size(); }
    QChar Peek() const { return AtEnd() ? QChar() : FText.at(FPos); }
    void Skip() { ++FPos; }

    bool Take(QChar aChar) {
        if (AtEnd() || FText.at(FPos) != aChar)
            return false;
        ++FPos;
        return true;
    }

    bool SkipBlanks() {
        const qsizetype start = FPos;
        while (!AtEnd() && (FText.at(FPos) == u' ' || FText.at(FPos) == u'\t'))
            ++FPos;
        return FPos > start;
    }

    // Between aMin and aMax digits, and no digit right after them.
    std::optional<int> Number(int aMin, int aMax) {
        qsizetype end = FPos;
        while (end < FText.size() && end - FPos < aMax && IsDigit(FText.at(end)))
            ++end;
        if (end - FPos < aMin || (end < FText.size() && IsDigit(FText.at(end))))
            return std::nullopt;
        int value = 0;
        for (; FPos < end; ++FPos)
            value = value * 10 + (FText.at(FPos).unicode() - u'0');
        return value;
    }

    // Exactly aCount digits, whatever follows.
    std::optional<int> Digits(int aCount) {
        if (FText.size() - FPos < aCount)
            return std::nullopt;
        int value = 0;
        for (int i = 0; i < aCount; ++i) {
            const QChar c = FText.at(FPos + i);
            if (!IsDigit(c))
                return std::nullopt;
            value = value * 10 + (c.unicode() - u'0');
        }
        FPos += aCount;
        return value;
    }

    bool PeekLetter() const { return !AtEnd() && IsLetter(FText.at(FPos)); }

    qsizetype DigitsAhead() const {
        qsizetype end = FPos;
        while (end < FText.size() && IsDigit(FText.at(end)))
            ++end;
        return end - FPos;
    }

    // A view into the text, which outlives the cursor.
    QStringView Letters() {
        const qsizetype start = FPos;
        while (!AtEnd() && IsLetter(FText.at(FPos)))
            ++FPos;
        return FText.mid(start, FPos - start);
    }

private:
    static bool IsDigit(QChar aChar) { return aChar >= u'0' && aChar <= u'9'; }
    static bool IsLetter(QChar aChar) {
        return (aChar >= u'A' && aChar <= u'Z') || (aChar >= u'a' && aChar <= u'z');
    }

    QStringView FText;
    qsizetype FPos {0};
};
