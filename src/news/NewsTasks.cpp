#include "news/NewsTasks.h"

#include <array>

namespace {

struct TTaskText {
    uint32_t Bit;
    int32_t Text;
};

// In the order the status bar prefers them.
constexpr std::array<TTaskText, 18> TaskTexts {{
    {0x20, 1053},
    {0x1, 1048},
    {0x40, 1054},
    {0x80, 1055},
    {0x100, 1056},
    {0x200, 1057},
    {0x400, 1058},
    {0x800, 1059},
    {0x1000, 1060},
    {0x2000, 1061},
    {0x4000, 1062},
    {0x8000, 1063},
    {0x10000, 1064},
    {0x20000, 1065},
    {0x2, 1049},
    {0x4, 1050},
    {0x8, 1051},
    {0x10, 1052},
}};

} // namespace

int32_t TNewsTasks::StatusTextNumber() const {
    for (const TTaskText& task : TaskTexts)
        if ((FBits & task.Bit) != 0)
            return task.Text;
    return 0;
}

bool TNewsTasks::ShowsProgress() const {
    return Has(Headers);
}
