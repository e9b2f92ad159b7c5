#include "news/NewsErrors.h"

#include <array>

#include "i18n/TranslationsEx.h"

namespace {

constexpr int32_t TextErrorCode = 200;
constexpr int32_t TextDatabaseError = 1045;
constexpr int32_t TextNetworkError = 1044;

struct TErrorRow {
    int32_t Code;
    int32_t Text;
    int32_t Caption;
    uint32_t Task;
};

constexpr std::array<TErrorRow, 23> ErrorRows {{
    {1, 278, TextDatabaseError, 0x40},
    {2, 279, TextDatabaseError, 0x200},
    {3, 280, TextDatabaseError, 0x800},
    {4, 281, TextDatabaseError, 0x200},
    {5, 282, TextDatabaseError, 0x400},
    {6, 283, TextNetworkError, 0x1},
    {7, 284, TextNetworkError, 0x20},
    {8, 285, TextDatabaseError, 0x80},
    {9, 286, TextNetworkError, 0x40},
    {10, 287, 297, 0x1},
    {11, 288, 298, 0x20},
    {12, 289, 299, 0x40},
    {13, 290, 300, 0x20},
    {14, 291, TextDatabaseError, 0x1000},
    {15, 292, TextDatabaseError, 0x2000},
    {16, 293, TextDatabaseError, 0x4000},
    {17, 294, TextDatabaseError, 0x8000},
    {18, 295, TextDatabaseError, 0x10000},
    {19, 425, TextDatabaseError, 0x2},
    {20, 426, TextDatabaseError, 0x4},
    {21, 428, TextDatabaseError, 0x10},
    {22, 429, TextDatabaseError, 0x8},
    {23, 296, TextDatabaseError, 0x20000},
}};

const TErrorRow* Find(int32_t aCode) {
    for (const TErrorRow& row : ErrorRows)
        if (row.Code == aCode)
            return &row;
    return nullptr;
}

} // namespace

namespace NewsErrors {

QString ErrorText(int32_t aCode) {
    const TErrorRow* row = Find(aCode);
    const QString message = row != nullptr ? GlobalTranslations().GetItem(row->Text) : QString();
    return message + QStringLiteral("\r\n(") + GlobalTranslations().GetItem(TextErrorCode) +
           QStringLiteral(" : ") + QString::number(aCode) + QLatin1Char(')');
}

QString ErrorCaption(int32_t aCode) {
    const TErrorRow* row = Find(aCode);
    return row != nullptr ? GlobalTranslations().GetItem(row->Caption) : QString();
}

uint32_t FailedTask(int32_t aCode) {
    const TErrorRow* row = Find(aCode);
    return row != nullptr ? row->Task : 0;
}

} // namespace NewsErrors
