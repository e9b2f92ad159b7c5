/*
 * Holds a content type as two texts and two numbers, answers questions about it, and finds the
 * file extensions that go with it. The setters keep text and number in step through the name
 * tables; a subtype number has meaning only within its type's table, so the type has to be set
 * before the subtype. A text the tables do not know gets MimeUnknown and is kept, which lets some
 * tests and extension rules match it by text. The tests mostly compare numbers and change nothing.
 * ContentTypeToExtensions parses a type through the same class and merges the desktop's suffixes
 * with the built-in ones into one sorted list.
 */
#include "core/ContentType.h"

#include <algorithm>
#include <span>

#include <QMimeDatabase>
#include <QMimeType>
#include <QStringList>

#include "core/UITextSource.h"
#include "core/tables/GlobalLookupLists.h"
#include "core/tables/MimeSubtypeApplicationList.h"
#include "core/tables/MimeSubtypeAudioList.h"
#include "core/tables/MimeSubtypeImageList.h"
#include "core/tables/MimeSubtypeMessageList.h"
#include "core/tables/MimeSubtypeModelList.h"
#include "core/tables/MimeSubtypeMultipartList.h"
#include "core/tables/MimeSubtypeTextList.h"
#include "core/tables/MimeSubtypeVideoList.h"
#include "core/tables/MimeTypeList.h"
#include "core/tables/NameTableNumbers.h"

namespace {

// Folds ASCII letters only, so the result does not depend on the user's language.
QString AsciiLower(const QString& aText) {
    // Most names come in lower case already: they share the text rather than copy it.
    const auto upper =
        std::find_if(aText.cbegin(), aText.cend(), [](QChar c) { return c >= u'A' && c <= u'Z'; });
    if (upper == aText.cend()) {
        return aText;
    }
    // Changing this copy detaches it from the shared text, so the caller's string keeps its case.
    QString lower = aText;
    for (QChar& c : lower) {
        if (c >= u'A' && c <= u'Z') {
            c = QChar(c.unicode() + (u'a' - u'A'));
        }
    }
    return lower;
}

// Neither value stands for a table entry, so no name can be looked up for it; SetAllInfo then
// keeps the text it was given.
bool IsNoneOrUnknown(int32_t aValue) {
    return aValue == TContentType::MimeNone || aValue == TContentType::MimeUnknown;
}

// The subtype table of a type; nullptr for a type without one, or while the tables are missing.
const TMimeNameList* SubtypeTable(int32_t aType) {
    switch (aType) {
    case MimeTypeNumber::Application:
        return MimeSubtypeApplicationList();
    case MimeTypeNumber::Audio:
        return MimeSubtypeAudioList();
    case MimeTypeNumber::Image:
        return MimeSubtypeImageList();
    case MimeTypeNumber::Message:
        return MimeSubtypeMessageList();
    case MimeTypeNumber::Model:
        return MimeSubtypeModelList();
    case MimeTypeNumber::Multipart:
        return MimeSubtypeMultipartList();
    case MimeTypeNumber::Text:
        return MimeSubtypeTextList();
    case MimeTypeNumber::Video:
        return MimeSubtypeVideoList();
    // Also taken for the example type and for MimeNone and MimeUnknown. Any subtype text set under
    // such a type gets the number MimeUnknown.
    default:
        return nullptr;
    }
}

// Gives an empty text while the type table does not exist.
QString TypeName(int32_t aType) {
    const TMimeTypeList* types = MimeTypeList();
    return types != nullptr ? types->GetNameByValue(aType) : QString();
}

// A row for a subtype its table knows, keyed by the number in that table.
struct TNumberExtension {
    int32_t SubType;
    QStringView Extension;
};

// A row for a subtype its table does not know. DefaultExtension compares against lower-cased text
// without folding the row, so SubType has to be written in lower case.
struct TTextExtension {
    QStringView SubType;
    QStringView Extension;
};

// The numbers must agree with the application subtype table, and the names beside them are only
// comments: if entries there are renumbered, these rows silently give wrong extensions. Two
// subtypes may share an extension, as 69 and 910 do with ".js". The search takes the first row
// that matches, so a repeated number would hide the later row.
constexpr TNumberExtension kApplicationByNumber[] = {
    {3, u".ez"},       // andrew-inset
    {69, u".js"},      // javascript
    {74, u".hqx"},     // mac-binhex40
    {82, u".mathml"},  // mathml+xml
    {111, u".doc"},    // msword
    {121, u".oda"},    // oda
    {123, u".ogg"},    // ogg
    {126, u".pdf"},    // pdf
    {132, u".p10"},    // pkcs10
    {143, u".ps"},     // postscript
    {152, u".rdf"},    // rdf+xml
    {162, u".rtf"},    // rtf
    {173, u".setpay"}, // set-payment-initiation
    {175, u".setreg"}, // set-registration-initiation
    {184, u".smil"},   // smil
    {191, u".gram"},   // srgs
    {192, u".grxml"},  // srgs+xml
    {494, u".mif"},    // vnd.mif
    {514, u".xul"},    // vnd.mozilla.xul+xml
    {519, u".xls"},    // vnd.ms-excel
    {531, u".ppt"},    // vnd.ms-powerpoint
    {537, u".mpp"},    // vnd.ms-project
    {545, u".wks"},    // vnd.ms-works
    {853, u".wbxml"},  // vnd.wap.wbxml
    {854, u".wmlc"},   // vnd.wap.wmlc
    {855, u".wmlsc"},  // vnd.wap.wmlscriptc
    {891, u".vxml"},   // voicexml+xml
    {905, u".z"},      // x-compress
    {907, u".gtar"},   // x-gtar
    {908, u".gz"},     // x-gzip
    {910, u".js"},     // x-javascript
    {914, u".m3u"},    // x-mpegurl
    {916, u".mdb"},    // x-msaccess
    {917, u".crd"},    // x-mscardfile
    {918, u".clp"},    // x-msclip
    {920, u".dll"},    // x-msdownload
    {921, u".mvb"},    // x-msmediaview
    {922, u".wmf"},    // x-msmetafile
    {923, u".mny"},    // x-msmoney
    {924, u".pub"},    // x-mspublisher
    {925, u".scd"},    // x-msschedule
    {926, u".trm"},    // x-msterminal
    {927, u".wri"},    // x-mswrite
    {931, u".p12"},    // x-pkcs12
    {933, u".rar"},    // x-rar
    {934, u".rar"},    // x-rar-compressed
    {935, u".swf"},    // x-shockwave-flash
    {938, u".sit"},    // x-stuffit
    {939, u".tar"},    // x-tar
    {940, u".cer"},    // x-x509-ca-cert
    {944, u".zip"},    // x-zip-compressed
    {956, u".xhtml"},  // xhtml+xml
    {957, u".xml"},    // xml
    {958, u".dtd"},    // xml-dtd: the table holds it, so its text rule below alone would never apply
    {962, u".xslt"},   // xslt+xml
    {963, u".xspf"},   // xspf+xml
};
// Consulted only when the subtype's number is MimeUnknown. A name that is later added to the
// subtype table stops matching here and needs a row by number instead.
constexpr TTextExtension kApplicationByText[] = {
    {u"bmp", u".bmp"},
    {u"x-bmp", u".bmp"},
    {u"x-win-bitmap", u".bmp"},
    {u"ico", u".ico"},
    {u"internet-property-stream", u".acx"},
    {u"olescript", u".axs"},
    {u"x-bcpio", u".bcpio"},
    {u"vnd.ms-pkiseccat", u".cat"},
    {u"x-cdf", u".cdf"},
    {u"x-netcdf", u".cdf"},
    {u"x-cpio", u".cpio"},
    {u"mac-compactpro", u".cpt"},
    {u"x-pkcs7-crl", u".crl"},
    {u"x-csh", u".csh"},
    {u"x-director", u".dir"},
    {u"xml-dtd", u".dtd"},
    {u"x-dvi", u".dvi"},
    {u"envoy", u".evy"},
    {u"fractals", u".fif"},
    {u"x-hdf", u".hdf"},
    {u"winhlp", u".hlp"},
    {u"hta", u".hta"},
    {u"x-iphone", u".iii"},
    {u"x-internet-signup", u".ins"},
    {u"x-latex", u".latex"},
    {u"x-troff-man", u".man"},
    {u"x-troff-me", u".me"},
    {u"x-troff-ms", u".ms"},
    {u"vnd.ms-outlook", u".msg"},
    {u"x-pkcs7-certificates", u".p7b"},
    {u"x-pkcs7-mime", u".p7c"},
    {u"x-pkcs7-certreqresp", u".p7r"},
    {u"x-pkcs7-signature", u".p7s"},
    {u"x-chess-pgn", u".pgn"},
    {u"x-httpd-php", u".php"},
    {u"x-httpd-php-source", u".phps"},
    {u"ynd.ms-pkipko", u".pko"},
    {u"x-perfmon", u".pma"},
    {u"vnd.openxmlformats-officedocument.presentationml.presentation", u".pptx"},
    {u"pics-rules", u".prf"},
    {u"x-troff", u".roff"},
    {u"x-sh", u".sh"},
    {u"x-shar", u".shar"},
    {u"x-koan", u".skd"},
    {u"x-futuresplash", u".spl"},
    {u"x-wais-source", u".src"},
    {u"vnd.ms-pkicertstore", u".sst"},
    {u"vnd.ms-pkistl", u".stl"},
    {u"x-sv4cpio", u".sv4cpio"},
    {u"x-sv4crc", u".sv4crc"},
    {u"x-tcl", u".tcl"},
    {u"x-tex", u".tex"},
    {u"x-texinfo", u".texinfo"},
    {u"x-compressed", u".tgz"},
    {u"x-ustar", u".ustar"},
    {u"x-cdlink", u".vcd"},
};
// Numbers count within one type: 143 is a RealAudio plug-in here but PostScript among the
// application rows.
constexpr TNumberExtension kAudioByNumber[] = {
    {12, u".au"},    // basic
    {63, u".mp3"},   // mpeg
    {65, u".oga"},   // ogg
    {133, u".aif"},  // x-aiff
    {134, u".flac"}, // x-flac
    {136, u".mka"},  // x-matroska
    {140, u".wma"},  // x-ms-wma
    {142, u".ra"},   // x-pn-realaudio
    {143, u".rpm"},  // x-pn-realaudio-plugin
    {144, u".pls"},  // x-scpls
    {145, u".wav"},  // x-wav
};
constexpr TTextExtension kAudioByText[] = {
    {u"flac", u".flac"},
    {u"midi", u".midi"},
    {u"mid", u".mid"},
    {u"x-ms-wmv", u".wmv"},
};
// Number 0 is an ordinary subtype in this table, so a test against zero cannot stand for "no
// subtype".
constexpr TNumberExtension kImageByNumber[] = {
    {0, u".bmp"},   // bmp
    {1, u".cgm"},   // cgm
    {5, u".gif"},   // gif
    {6, u".ico"},   // ico
    {7, u".ico"},   // icon
    {8, u".ief"},   // ief
    {10, u".jpg"},  // jpeg
    {11, u".jpg"},  // jpg
    {15, u".bmp"},  // ms-bmp
    {17, u".png"},  // png
    {20, u".svg"},  // svg+xml
    {22, u".tiff"}, // tiff
    {27, u".djv"},  // vnd.djvu
    {37, u".ico"},  // vnd.microsoft.icon
    {46, u".wbmp"}, // vnd.wap.wbmp
    {48, u".webp"}, // webp
    {49, u".bmp"},  // x-bitmap
    {50, u".bmp"},  // x-bmp
    {51, u".ico"},  // x-icon
    {52, u".bmp"},  // x-ms-bmp
    {54, u".bmp"},  // x-win-bitmap
    {55, u".bmp"},  // x-windows-bmp
    {56, u".bmp"},  // x-xbitmap
};
constexpr TTextExtension kImageByText[] = {
    {u"x-cmx", u".cmx"},
    {u"cis-cod", u".cod"},
    {u"pipeg", u".jfif"},
    {u"x-portable-bitmap", u".pbm"},
    {u"x-portable-graymap", u".pgm"},
    {u"x-portable-anymap", u".pnm"},
    {u"x-portable-pixmap", u".ppm"},
    {u"x-cmu-raster", u".ras"},
    {u"x-rgb", u".rgb"},
    {u"x-xpixmap", u".xpm"},
    {u"x-xwindowdump", u".xwd"},
    {u"heif", u".heif"},
    {u"heic", u".heic"},
};
// Message has no list by text, so a message subtype outside its table gets no extension.
constexpr TNumberExtension kMessageByNumber[] = {
    {1, u".txt"},  // delivery-status
    {14, u".eml"}, // rfc822
};
constexpr TNumberExtension kTextByNumber[] = {
    {1, u".ics"},   // calendar
    {2, u".css"},   // css
    {3, u".csv"},   // csv
    {9, u".htm"},   // html
    {10, u".ico"},  // ico
    {11, u".js"},   // javascript
    {13, u".txt"},  // plain
    {18, u".rtx"},  // richtext
    {22, u".sgml"}, // sgml
    {24, u".tsv"},  // tab-separated-values
    {28, u".url"},  // url
    {29, u".vcf"},  // vcard
    {51, u".wml"},  // vnd.wap.wml
    {52, u".wmls"}, // vnd.wap.wmlscript
    {53, u".opml"}, // x-opml
};
constexpr TTextExtension kTextByText[] = {
    {u"h323", u".323"},        {u"x-setext", u".etx"},  {u"x-component", u".htc"},
    {u"webviewhtml", u".htt"}, {u"scriptlet", u".sct"}, {u"iuls", u".uls"},
};
constexpr TNumberExtension kVideoByNumber[] = {
    {21, u".ts"},   // mp2t
    {22, u".mp4"},  // mp4
    {25, u".mpg"},  // mpeg
    {28, u".ogv"},  // ogg
    {31, u".mov"},  // quicktime
    {58, u".mxu"},  // vnd.mpegurl
    {69, u".webm"}, // webm
    {70, u".divx"}, // x-divx
    {71, u".flv"},  // x-flv
    {72, u".mkv"},  // x-matroska
    {73, u".asf"},  // x-ms-asf
    {78, u".avi"},  // x-msvideo
};
constexpr TTextExtension kVideoByText[] = {
    {u"x-la-asf", u".lsf"}, {u"x-sgi-movie", u".movie"}, {u"x-m4v", u".m4v"},
    {u"ogv", u".ogv"},      {u"flv", u".flv"},
};

// The two row lists of one type. The spans point at the constant arrays above, which live as long
// as the program, so passing this struct around copies no rows.
struct TTypeExtensions {
    std::span<const TNumberExtension> ByNumber;
    std::span<const TTextExtension> ByText;
};

TTypeExtensions ExtensionsOfType(int32_t aType) {
    switch (aType) {
    case MimeTypeNumber::Application:
        return {kApplicationByNumber, kApplicationByText};
    case MimeTypeNumber::Audio:
        return {kAudioByNumber, kAudioByText};
    case MimeTypeNumber::Image:
        return {kImageByNumber, kImageByText};
    case MimeTypeNumber::Message:
        return {kMessageByNumber, {}};
    case MimeTypeNumber::Text:
        return {kTextByNumber, kTextByText};
    case MimeTypeNumber::Video:
        return {kVideoByNumber, kVideoByText};
    // Two empty spans: both searches in DefaultExtension then find nothing and the answer is an
    // empty text.
    default:
        return {};
    }
}

// Whether a desktop suffix can stand as an extension: no glob characters, no path.
bool IsPlainSuffix(const QString& aSuffix) {
    if (aSuffix.isEmpty()) {
        return false;
    }
    return std::none_of(aSuffix.begin(), aSuffix.end(), [](QChar c) {
        return c == u'*' || c == u'?' || c == u'[' || c == u']' || c == u'/' || c == u'\\';
    });
}

// The one order used both for sorting the caller's list and for searching it in AddSorted; the
// binary search breaks if the two ever differ.
bool LessIgnoringCase(const QString& aLeft, const QString& aRight) {
    return aLeft.compare(aRight, Qt::CaseInsensitive) < 0;
}

// Inserts at the sorted place unless the list already holds the extension in any case.
void AddSorted(QStringList& aList, const QString& aExtension) {
    // Needs a list already sorted by LessIgnoringCase. An equal entry, if there is one, sits
    // exactly at this place: with ".bmp" and ".gif" in the list, ".GIF" finds ".gif" and is
    // dropped, while ".doc" goes in between them.
    const auto at = std::lower_bound(aList.begin(), aList.end(), aExtension, LessIgnoringCase);
    if (at != aList.end() && at->compare(aExtension, Qt::CaseInsensitive) == 0) {
        return;
    }
    aList.insert(at, aExtension);
}

void AddDesktopSuffixes(QStringList& aList, const QMimeType& aType) {
    const QStringList suffixes = aType.suffixes();
    for (const QString& suffix : suffixes) {
        if (IsPlainSuffix(suffix)) {
            // The desktop's suffixes come without the dot, while the built-in extensions carry it;
            // it is added so that duplicates are recognised.
            AddSorted(aList, u'.' + AsciiLower(suffix));
        }
    }
}

} // namespace

// Returns to the state NoneMIMEType reports. In that state XHTMLMIMEType and XMLMIMEType also
// answer true.
void TContentType::Initialize() {
    FMimeSubTypeStr.clear();
    FMimeTypeStr.clear();
    FMimeSubType = MimeNone;
    FMimeType = MimeNone;
}

void TContentType::SetMimeType(int32_t aValue) {
    if (aValue == FMimeType) {
        return;
    }
    FMimeType = aValue;
    FMimeTypeStr = TypeName(aValue);
    // The number of a subtype depends on the type, so the kept text is looked up again in the new
    // type's table. With "ogg", going from application to audio changes the number from 123 to 65.
    SetMimeSubTypeStr(FMimeSubTypeStr);
}

void TContentType::SetMimeSubType(int32_t aValue) {
    if (aValue == FMimeSubType) {
        return;
    }
    // MimeUnknown has no name to fetch, so the text stays as it is; MimeNone drops it; any other
    // number brings its name from the current type's table.
    FMimeSubType = aValue;
    if (aValue == MimeNone) {
        // Also without a subtype table: a text kept here would come back as a subtype once a
        // type with a table is set.
        FMimeSubTypeStr.clear();
    } else if (aValue != MimeUnknown) {
        if (const TMimeNameList* table = SubtypeTable(FMimeType)) {
            FMimeSubTypeStr = table->GetNameByValue(aValue);
        }
    }
}

// Unlike SetMimeType, this leaves the subtype's number alone. After a change of type, the subtype
// has to be set again, as SetAsString does.
void TContentType::SetMimeTypeStr(const QString& aValue) {
    FMimeTypeStr = AsciiLower(aValue);
    if (FMimeTypeStr.isEmpty()) {
        FMimeType = MimeNone;
        return;
    }
    const TMimeTypeList* types = MimeTypeList();
    // An unknown name, or missing tables, still leaves the text in place, so AsString can give it
    // back.
    FMimeType = types != nullptr ? types->GetValueByName(FMimeTypeStr) : MimeUnknown;
}

void TContentType::SetMimeSubTypeStr(const QString& aValue) {
    FMimeSubTypeStr = AsciiLower(aValue);
    if (FMimeSubTypeStr.isEmpty()) {
        FMimeSubType = MimeNone;
        return;
    }
    // Looks in the table of the type held at this moment, which is why the type has to be set
    // first.
    const TMimeNameList* table = SubtypeTable(FMimeType);
    FMimeSubType = table != nullptr ? table->GetValueByName(FMimeSubTypeStr) : MimeUnknown;
}

// Each part appears only if its number is not MimeNone: a type alone gives "text" with no slash,
// and a subtype alone gives the slash and its name.
QString TContentType::AsString() const {
    QString result = FMimeType != MimeNone ? FMimeTypeStr : QString();
    if (FMimeSubType != MimeNone) {
        result += u'/' + FMimeSubTypeStr;
    }
    return result;
}

void TContentType::SetAsString(const QString& aValue) {
    // The first slash divides; all that follows it is taken as the subtype, unchanged except for
    // letter case. "image/PNG" sets the type image, then looks up "png" in the image table and
    // gets 17.
    const qsizetype slash = aValue.indexOf(u'/');
    if (slash < 0) {
        SetMimeTypeStr(aValue);
        // Without a slash the subtype is emptied, so that none is left over from an earlier value.
        SetMimeSubTypeStr(QString());
    } else {
        SetMimeTypeStr(aValue.left(slash));
        SetMimeSubTypeStr(aValue.mid(slash + 1));
    }
}

// Takes the numbers as given, without looking them up from the texts, so the caller has to pass
// pairs that belong together. The tables serve only to fill in an empty text whose number stands
// for a real entry, and the texts given keep their letter case.
void TContentType::SetAllInfo(const QString& aMimeTypeStr, const QString& aMimeSubTypeStr, int32_t aMimeType,
                              int32_t aMimeSubType) {
    FMimeType = aMimeType;
    FMimeSubType = aMimeSubType;
    FMimeTypeStr = !aMimeTypeStr.isEmpty() || IsNoneOrUnknown(aMimeType) ? aMimeTypeStr : TypeName(aMimeType);
    if (!aMimeSubTypeStr.isEmpty() || IsNoneOrUnknown(aMimeSubType)) {
        FMimeSubTypeStr = aMimeSubTypeStr;
    } else if (const TMimeNameList* table = SubtypeTable(aMimeType)) {
        FMimeSubTypeStr = table->GetNameByValue(aMimeSubType);
    }
}

// Copies texts and numbers together, so they stay in step without a new lookup. A null source
// leaves this object unchanged.
bool TContentType::CopyFromContentType(const TContentType* aSrcContenType) {
    if (aSrcContenType == nullptr) {
        return false;
    }
    FMimeSubTypeStr = aSrcContenType->FMimeSubTypeStr;
    FMimeTypeStr = aSrcContenType->FMimeTypeStr;
    FMimeSubType = aSrcContenType->FMimeSubType;
    FMimeType = aSrcContenType->FMimeType;
    return true;
}

QString TContentType::DefaultExtension() const {
    const TTypeExtensions extensions = ExtensionsOfType(FMimeType);
    // The number decides which list is searched. image/jpeg, number 10, finds ".jpg" in the list
    // by number; a subtype the table does not know can only be found by its text.
    if (FMimeSubType == MimeUnknown) {
        // Texts kept by SetAllInfo may be in any case.
        const QString subType = AsciiLower(FMimeSubTypeStr);
        for (const TTextExtension& row : extensions.ByText) {
            if (subType == row.SubType) {
                return row.Extension.toString();
            }
        }
        return {};
    }
    for (const TNumberExtension& row : extensions.ByNumber) {
        if (row.SubType == FMimeSubType) {
            return row.Extension.toString();
        }
    }
    return {};
}

// Both numbers have to match, because the same subtype number means something else under another
// type.
bool TContentType::Is(int32_t aType, int32_t aSubType) const {
    return FMimeType == aType && FMimeSubType == aSubType;
}

bool TContentType::NoneMIMEType() const {
    return FMimeType == MimeNone && FMimeSubType == MimeNone;
}

// Covers these five formats, not the whole image type: image/webp and image/svg+xml answer false.
bool TContentType::ImageMIMEType() const {
    return JPEGMIMEType() || PNGMIMEType() || GIFMIMEType() || BMPMIMEType() || ICOMIMEType();
}

// Both spellings have their own table entry, so each needs its own test.
bool TContentType::JPEGMIMEType() const {
    return Is(MimeTypeNumber::Image, ImageSubtypeNumber::Jpeg) ||
           Is(MimeTypeNumber::Image, ImageSubtypeNumber::Jpg);
}

bool TContentType::PNGMIMEType() const {
    return Is(MimeTypeNumber::Image, ImageSubtypeNumber::Png);
}

bool TContentType::GIFMIMEType() const {
    return Is(MimeTypeNumber::Image, ImageSubtypeNumber::Gif);
}

bool TContentType::WEBPMIMEType() const {
    return Is(MimeTypeNumber::Image, ImageSubtypeNumber::Webp);
}

bool TContentType::BMPMIMEType() const {
    // Under the image type the number alone decides, and both branches return; the test by text
    // below is reached only for other types.
    if (FMimeType == MimeTypeNumber::Image) {
        switch (FMimeSubType) {
        case ImageSubtypeNumber::Bmp:
        case ImageSubtypeNumber::MsBmp:
        case ImageSubtypeNumber::XBitmap:
        case ImageSubtypeNumber::XBmp:
        case ImageSubtypeNumber::XMsBmp:
        case ImageSubtypeNumber::XWinBitmap:
        case ImageSubtypeNumber::XWindowsBmp:
        case ImageSubtypeNumber::XXbitmap:
            return true;
        default:
            return false;
        }
    }
    // Servers that send bitmaps as application types.
    return Is(MimeTypeNumber::Application, MimeUnknown) &&
           (FMimeSubTypeStr == u"bmp" || FMimeSubTypeStr == u"x-bmp" || FMimeSubTypeStr == u"x-win-bitmap");
}

bool TContentType::ICOMIMEType() const {
    if (FMimeType == MimeTypeNumber::Image) {
        switch (FMimeSubType) {
        case ImageSubtypeNumber::Ico:
        case ImageSubtypeNumber::Icon:
        case ImageSubtypeNumber::VndMicrosoftIcon:
        case ImageSubtypeNumber::XIcon:
            return true;
        default:
            return false;
        }
    }
    // The application form has no number and is matched by text; the text form has one.
    return (Is(MimeTypeNumber::Application, MimeUnknown) && FMimeSubTypeStr == u"ico") ||
           Is(MimeTypeNumber::Text, TextSubtypeNumber::Ico);
}

// text/directory counts as a vCard along with the two vcard names.
bool TContentType::vCardMIMEType() const {
    return Is(MimeTypeNumber::Text, TextSubtypeNumber::Directory) ||
           Is(MimeTypeNumber::Text, TextSubtypeNumber::Vcard) ||
           Is(MimeTypeNumber::Text, TextSubtypeNumber::XVcard);
}

bool TContentType::RFC822MIMEType() const {
    return Is(MimeTypeNumber::Message, MessageSubtypeNumber::Rfc822);
}

bool TContentType::OctetStreamMIMEType() const {
    return Is(MimeTypeNumber::Application, ApplicationSubtypeNumber::OctetStream);
}

bool TContentType::RSSFeedMIMEType() const {
    return Is(MimeTypeNumber::Application, ApplicationSubtypeNumber::RssXml);
}

bool TContentType::RDFFeedMIMEType() const {
    return Is(MimeTypeNumber::Application, ApplicationSubtypeNumber::RdfXml);
}

bool TContentType::AtomFeedMIMEType() const {
    return Is(MimeTypeNumber::Application, ApplicationSubtypeNumber::AtomXml);
}

// The three feed types only; plain application/xml or text/xml does not count, even though a feed
// may be sent that way.
bool TContentType::FeedMIMEType() const {
    return RSSFeedMIMEType() || RDFFeedMIMEType() || AtomFeedMIMEType();
}

// text/javascript is accepted as JSON, and JavascriptMIMEType accepts it too, so a caller that
// tells the two apart depends on which it asks first. text/json is matched by its text whatever
// its number; application/javascript is not accepted.
bool TContentType::JSONMIMEType() const {
    return Is(MimeTypeNumber::Text, TextSubtypeNumber::Javascript) ||
           (FMimeType == MimeTypeNumber::Text && FMimeSubTypeStr == u"json") ||
           Is(MimeTypeNumber::Application, ApplicationSubtypeNumber::Json);
}

bool TContentType::PDFMIMEType() const {
    return Is(MimeTypeNumber::Application, ApplicationSubtypeNumber::Pdf);
}

bool TContentType::URLMIMEType() const {
    return Is(MimeTypeNumber::Text, TextSubtypeNumber::Url);
}

// XHTML counts as HTML here, so it satisfies this test and XHTMLMIMEType alike.
bool TContentType::HTMLMIMEType() const {
    return Is(MimeTypeNumber::Text, TextSubtypeNumber::Html) ||
           Is(MimeTypeNumber::Application, ApplicationSubtypeNumber::XhtmlXml);
}

// An unset type answers true as well; ask NoneMIMEType first where "not known yet" has to be told
// apart from XHTML.
bool TContentType::XHTMLMIMEType() const {
    return NoneMIMEType() || Is(MimeTypeNumber::Application, ApplicationSubtypeNumber::XhtmlXml);
}

// True for an unset type, as with XHTML. Types that merely end in "+xml", such as the feeds, are
// not included.
bool TContentType::XMLMIMEType() const {
    return NoneMIMEType() || Is(MimeTypeNumber::Application, ApplicationSubtypeNumber::Xml) ||
           Is(MimeTypeNumber::Text, TextSubtypeNumber::Xml);
}

bool TContentType::StyleMIMEType() const {
    return Is(MimeTypeNumber::Text, TextSubtypeNumber::Css);
}

bool TContentType::PlainTextMIMEType() const {
    return Is(MimeTypeNumber::Text, TextSubtypeNumber::Plain);
}

bool TContentType::M3UPlaylistMIMEType() const {
    // "audio/mpegurl" is the name Debian's type list and the servers that read it give .m3u.
    return Is(MimeTypeNumber::Application, ApplicationSubtypeNumber::XMpegurl) ||
           Is(MimeTypeNumber::Audio, AudioSubtypeNumber::XMpegurl) ||
           (FMimeType == MimeTypeNumber::Audio && FMimeSubTypeStr == u"mpegurl");
}

// One form lies under audio and the other under application, so the type alone does not tell a
// playlist.
bool TContentType::PLSPlaylistMIMEType() const {
    return Is(MimeTypeNumber::Audio, AudioSubtypeNumber::XScpls) ||
           Is(MimeTypeNumber::Application, ApplicationSubtypeNumber::PlsXml);
}

bool TContentType::XSPFPlaylistMIMEType() const {
    return Is(MimeTypeNumber::Application, ApplicationSubtypeNumber::XspfXml);
}

bool TContentType::WPLPlaylistMIMEType() const {
    return Is(MimeTypeNumber::Application, ApplicationSubtypeNumber::VndMsWpl);
}

// Some playlists also satisfy AudioMIMEType, audio/x-scpls for one. Code that treats playlists
// differently from sound has to ask this first.
bool TContentType::PlaylistMIMEType() const {
    return M3UPlaylistMIMEType() || PLSPlaylistMIMEType() || XSPFPlaylistMIMEType() || WPLPlaylistMIMEType();
}

// Any audio subtype counts, even one the table does not know, and application/ogg is added to
// them.
bool TContentType::AudioMIMEType() const {
    return FMimeType == MimeTypeNumber::Audio ||
           Is(MimeTypeNumber::Application, ApplicationSubtypeNumber::Ogg);
}

bool TContentType::RichTextFormatMIMEType() const {
    return Is(MimeTypeNumber::Application, ApplicationSubtypeNumber::Rtf) ||
           Is(MimeTypeNumber::Text, TextSubtypeNumber::Rtf);
}

bool TContentType::DeliveryStatusMIMEType() const {
    return Is(MimeTypeNumber::Message, MessageSubtypeNumber::DeliveryStatus);
}

// Three names for scripts; the text one is shared with JSONMIMEType.
bool TContentType::JavascriptMIMEType() const {
    return Is(MimeTypeNumber::Text, TextSubtypeNumber::Javascript) ||
           Is(MimeTypeNumber::Application, ApplicationSubtypeNumber::Javascript) ||
           Is(MimeTypeNumber::Application, ApplicationSubtypeNumber::XJavascript);
}

// This and the tests below look at the type alone, so they hold for an unknown or absent subtype
// too.
bool TContentType::ApplicationMIMEType() const {
    return FMimeType == MimeTypeNumber::Application;
}

bool TContentType::ExampleMIMEType() const {
    return FMimeType == MimeTypeNumber::Example;
}

bool TContentType::MessageMIMEType() const {
    return FMimeType == MimeTypeNumber::Message;
}

bool TContentType::ModelMIMEType() const {
    return FMimeType == MimeTypeNumber::Model;
}

bool TContentType::MultipartMIMEType() const {
    return FMimeType == MimeTypeNumber::Multipart;
}

bool TContentType::TextMIMEType() const {
    return FMimeType == MimeTypeNumber::Text;
}

// The type alone decides: application/ogg counts as audio in AudioMIMEType and not as video here.
bool TContentType::VideoMIMEType() const {
    return FMimeType == MimeTypeNumber::Video;
}

// A value other than the three named actions gets the default text rather than an error.
QString TContentTypeAction::ActionStr() const {
    switch (FAction) {
    case ActionSave:
        return UIText(585);
    case ActionOpen:
        return UIText(586);
    case ActionMediaPlayer:
        return UIText(587);
    default:
        return UIText(588);
    }
}

bool TContentTypeAction::CopyFromContentType(const TContentType* aSrcContenType) {
    // The type is copied before the action is looked at. A source that is a plain TContentType
    // therefore gives false with the type already taken over and FAction unchanged; only a null
    // source leaves everything as it was.
    if (!TContentType::CopyFromContentType(aSrcContenType)) {
        return false;
    }
    const auto* action = dynamic_cast<const TContentTypeAction*>(aSrcContenType);
    if (action == nullptr) {
        return false;
    }
    FAction = action->FAction;
    return true;
}

// Adds to the caller's list rather than replacing it; entries already there stay. The built-in
// extensions are used whatever aSystem says, which controls only whether the desktop's database is
// asked.
void ContentTypeToExtensions(const QString& aContentType, QStringList* aExtensions,
                             TSystemFileTypes aSystem) {
    if (aExtensions == nullptr) {
        return;
    }
    // AddSorted searches by halves, so the incoming list has to be in order first. The stable sort
    // keeps entries that differ only in case in their given order; none of them is removed.
    std::stable_sort(aExtensions->begin(), aExtensions->end(), LessIgnoringCase);

    TContentType type;
    type.SetAsString(aContentType);
    const QMimeDatabase desktop;
    if (type.MimeSubTypeStr() == u"*") {
        if (aSystem == TSystemFileTypes::Consult) {
            // The slash belongs to the prefix, so that only names with exactly this type match,
            // not ones that merely begin with the same letters.
            const QString prefix = type.MimeTypeStr() + u'/';
            const QList<QMimeType> all = desktop.allMimeTypes();
            for (const QMimeType& mime : all) {
                if (mime.name().startsWith(prefix, Qt::CaseInsensitive)) {
                    AddDesktopSuffixes(*aExtensions, mime);
                }
            }
        }
        for (const TExtensionContentType& row : BuiltInTopLevelTypeExtensions(type.MimeTypeStr())) {
            AddSorted(*aExtensions, row.Extension.toString());
        }
        return;
    }
    if (aSystem == TSystemFileTypes::Consult) {
        // A name the desktop knows as an alias stands for the type it names.
        const QMimeType mime = desktop.mimeTypeForName(AsciiLower(aContentType));
        // A name the desktop does not know gives an invalid type; the built-in extension below is
        // then the only one added.
        if (mime.isValid()) {
            AddDesktopSuffixes(*aExtensions, mime);
        }
    }
    // Comes after the desktop's suffixes and adds nothing if one of them is the same. For
    // image/jpeg this is ".jpg", dropped when the desktop has already supplied it.
    const QString extension = type.DefaultExtension();
    if (!extension.isEmpty()) {
        AddSorted(*aExtensions, extension);
    }
}
