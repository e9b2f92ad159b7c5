#include "core/FastStringList.h"

#include <algorithm>

#include <QCollator>
#include <QLocale>
#include <QStringList>

#include "core/FastList.h"

namespace {

// Case-insensitive comparison in the collation of the user's locale, made once per operation.
class TTextComparer {
public:
    TTextComparer() { FCollator.setCaseSensitivity(Qt::CaseInsensitive); }

    int operator()(const QString& a, const QString& b) const { return FCollator.compare(a, b); }

private:
    QCollator FCollator {QLocale()};
};

} // namespace

void TFastStringList::SetCapacity(int32_t aCapacity) {
    if (aCapacity > Capacity())
        Items.resize(static_cast<size_t>(aCapacity));
}

int32_t TFastStringList::Add(QString aText) {
    if (FCount == Capacity())
        Items.resize(static_cast<size_t>(FastListGrownCapacity(Capacity())));
    Items[FCount] = std::move(aText);
    return FCount++;
}

void TFastStringList::Delete(int32_t aIndex) {
    if (aIndex < 0 || aIndex >= FCount)
        return;
    std::move(Items.begin() + aIndex + 1, Items.begin() + FCount, Items.begin() + aIndex);
    --FCount;
    Items[FCount] = QString();
}

void TFastStringList::DeleteItemsFromIndex(int32_t aIndex) {
    for (int32_t i = FCount - 1; i > aIndex; --i)
        Delete(i);
}

void TFastStringList::Clear() {
    if (FCount == 0)
        return;
    FCount = 0;
    std::vector<QString>().swap(Items);
}

void TFastStringList::SetText(const QString& aSource) {
    Clear();
    qsizetype lineStart = 0;
    // The last character never separates, so a closing carriage return stays in the last text.
    for (qsizetype i = 0; i + 1 < aSource.size(); ++i) {
        if (aSource.at(i) == u'\r') {
            Add(aSource.mid(lineStart, i - lineStart));
            lineStart = i + 1;
        }
    }
    Add(aSource.mid(lineStart));
}

void TFastStringList::AddStrings(const QStringList& aSource) {
    for (const QString& text : aSource)
        Add(text);
}

void TFastStringList::AddStrings(const TFastStringList& aSource) {
    // The count is taken first, so that a list may append itself.
    const int32_t count = aSource.FCount;
    for (int32_t i = 0; i < count; ++i)
        Add(aSource.Items[i]);
}

void TFastStringList::Sort() {
    if (FCount > 1) {
        TTextComparer compare;
        QuickSortItems(Items.data(), 0, FCount - 1, compare);
    }
    FSorted = true;
}

int32_t TFastStringList::IndexOf(const QString& aText) const {
    const TTextComparer compare;
    if (!FSorted) {
        for (int32_t i = 0; i < FCount; ++i) {
            if (compare(aText, Items[i]) == 0)
                return i;
        }
        return -1;
    }
    int32_t low = -1;
    int32_t high = FCount - 1;
    while (high - low > 1) {
        const int32_t middle = low + (high - low) / 2;
        const int result = compare(aText, Items[middle]);
        if (result < 0)
            high = middle;
        else if (result == 0)
            return middle;
        else
            low = middle;
    }
    if (high >= 0 && compare(aText, Items[high]) == 0)
        return high;
    return -1;
}
