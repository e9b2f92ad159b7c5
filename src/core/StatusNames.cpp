#include "core/StatusNames.h"

#include <array>
#include <span>

#include <QString>

#include "core/UITextSource.h"

using namespace Qt::StringLiterals;

namespace {

// The name at aValue in aNames, or aFallback outside it.
QString NameAt(std::span<const char16_t* const> aNames, int64_t aValue, const char16_t* aFallback) {
    if (aValue < 0 || aValue >= static_cast<int64_t>(aNames.size()) || aNames[aValue] == nullptr)
        return QString::fromUtf16(aFallback);
    return QString::fromUtf16(aNames[aValue]);
}

constexpr std::array<const char16_t*, 5> PriorityNames {u"lowest", u"lower", u"normal", u"higher",
                                                        u"highest"};
constexpr std::array<const char16_t*, 7> ImageFormatNames {nullptr, u"GIF", u"PNG", u"JPEG",
                                                           u"BMP",  u"ICO", u"WEBP"};
constexpr std::array<const char16_t*, 8> ResourceStatusNames {u"IDLE",
                                                              u"LOADING",
                                                              u"PROCESSING",
                                                              u"OK",
                                                              u"DOWNLOAD_ERROR",
                                                              u"DOWNLOAD_CANCELLED",
                                                              u"PROCESSING_ERROR",
                                                              u"ABORTED"};
constexpr std::array<const char16_t*, 2> HTTPVersionNames {u"HTTP v1.0", u"HTTP v1.1"};
// Status 2 is not used by the workers and has no name.
constexpr std::array<const char16_t*, 9> ChildThreadStatusNames {
    u"INITIALIZING", u"IDLE",       nullptr,           u"PROCESSING",  u"WAITING",
    u"CANCELLED",    u"REDIRECTED", u"USE_DOWNLOADER", u"AUTO_EXECUTE"};
constexpr std::array<const char16_t*, 2> IdleInitializingNames {u"IDLE", u"INITIALIZING"};
constexpr std::array<const char16_t*, 17> DocStatusNames {u"IDLE",
                                                          u"INITIALIZING",
                                                          u"PREPROCESSING_READ_HTML",
                                                          u"PREPROCESSING_READ_HTML_WAIT",
                                                          u"PREPROCESSING_PARSE_HTML",
                                                          u"PREPROCESSING_PARSE_HTML_WAIT",
                                                          u"PREPROCESSING_SELECT_RULES",
                                                          u"PREPROCESSING_SELECT_RULES_RERUN",
                                                          u"PREPROCESSING_ESTIMATED_MINWIDTH",
                                                          u"PREPROCESSING_ESTIMATED_MINWIDTH_RERUN",
                                                          u"RESIZING",
                                                          u"PROCESSING",
                                                          u"CALCULATING_BKG_POS",
                                                          u"DRAWING",
                                                          u"WAIT_FOR_REFRESH",
                                                          u"ERROR",
                                                          u"DESTROYING"};
constexpr std::array<const char16_t*, 4> ThreadStatusNames {u"IDLE", u"INITIALIZING", u"BUSY", u"ERROR"};
constexpr std::array<const char16_t*, 4> WrapModeNames {nullptr, u"off", u"soft", u"hard"};

constexpr const char16_t* Unknown = u"UNKNOWN";

// HTTP statuses that have a message of their own, with the number of that message's text.
struct THTTPStatusText {
    int32_t Status;
    int32_t Text;
};

constexpr THTTPStatusText HTTPStatusTexts[] = {
    {400, 701}, {401, 702}, {402, 703}, {403, 704}, {404, 705}, {405, 706}, {406, 707}, {407, 708},
    {408, 709}, {409, 710}, {410, 711}, {411, 712}, {412, 713}, {413, 714}, {414, 715}, {415, 716},
    {416, 717}, {417, 718}, {418, 719}, {419, 720}, {420, 721}, {422, 722}, {423, 723}, {424, 724},
    {425, 725}, {426, 726}, {428, 727}, {429, 728}, {431, 729}, {440, 730}, {444, 731}, {449, 732},
    {450, 733}, {451, 734}, {494, 735}, {495, 736}, {496, 737}, {497, 738}, {499, 739}, {500, 740},
    {501, 741}, {502, 742}, {503, 743}, {504, 744}, {505, 745}, {506, 746}, {507, 747}, {508, 748},
    {509, 749}, {510, 750}, {511, 751}, {520, 752}, {521, 753}, {522, 754}, {523, 755}, {524, 756},
    {598, 757}, {599, 758},
};

constexpr int32_t UnknownStatusText = 759;

} // namespace

QString PriorityToStr(uint8_t aPriority) {
    return NameAt(PriorityNames, aPriority, u"unknown!!!");
}

QString ImageFormatToStr(int32_t aFormat) {
    return NameAt(ImageFormatNames, aFormat, Unknown);
}

QString ResourceStatusToStr(uint8_t aStatus) {
    return NameAt(ResourceStatusNames, aStatus, Unknown);
}

QString HTTPVersionToStr(uint8_t aVersion) {
    return NameAt(HTTPVersionNames, aVersion, u"Unknown");
}

QString ChildThreadStatusToStr(int32_t aStatus) {
    return NameAt(ChildThreadStatusNames, aStatus, Unknown);
}

QString EngineThreadStatusToStr(int32_t aStatus) {
    return NameAt(IdleInitializingNames, aStatus, Unknown);
}

QString ManagerThreadStatusToStr(int32_t aStatus) {
    return NameAt(IdleInitializingNames, aStatus, Unknown);
}

QString DocStatusToStr(int32_t aStatus) {
    return NameAt(DocStatusNames, aStatus, Unknown);
}

QString ThreadStatusToStr(int32_t aStatus) {
    return NameAt(ThreadStatusNames, aStatus, Unknown);
}

QString WrapModeToStr(uint8_t aMode) {
    return NameAt(WrapModeNames, aMode, u"unknown");
}

uint8_t StrToWrapMode(const QString& aValue) {
    struct TWrapWord {
        QLatin1StringView Word;
        uint8_t Mode;
    };
    static constexpr TWrapWord Words[] = {
        {"off"_L1, 1}, {"soft"_L1, 2}, {"virtual"_L1, 2}, {"hard"_L1, 3}, {"physical"_L1, 3},
    };
    // Only ASCII letters change case, so no other character can turn into one of the words.
    QString lower = aValue;
    for (QChar& c : lower) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    for (const TWrapWord& w : Words) {
        if (lower == w.Word)
            return w.Mode;
    }
    return 0;
}

QString HTTPStatusToMessage(int32_t aStatus) {
    int32_t text = UnknownStatusText;
    for (const THTTPStatusText& entry : HTTPStatusTexts) {
        if (entry.Status == aStatus) {
            text = entry.Text;
            break;
        }
    }
    return UIText(text);
}
