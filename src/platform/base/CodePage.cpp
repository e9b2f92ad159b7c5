/*
 * Converts between byte strings and UTF-16 with Windows-style functions on top of ICU. A code page
 * number is looked up in a sorted table, and the name found there opens a converter that lives for
 * a single call, so no state is shared between calls. Both conversion functions check their
 * arguments, configure error handling, resolve a count of -1 to the terminated length, and
 * convert. They return the number of units written, the size needed when the output count is 0, or
 * 0 on failure.
 */
#include "platform/base/CodePage.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/ustring.h>

namespace plat {

namespace {

// Pairs a code page number with the name handed to ICU; several numbers may share a name, as 20932
// and 51932 do.
struct TCodePageName {
    uint32_t CodePage;
    const char* Name;
};

// Sorted by number. ICU's "windows-NNNN" and "ibm-NNN" names where it has them.
constexpr std::array CodePageNames {
    TCodePageName {CP_ACP, "UTF-8"},        TCodePageName {CP_OEMCP, "UTF-8"},
    TCodePageName {CP_THREAD_ACP, "UTF-8"}, TCodePageName {37, "ibm-37"},
    TCodePageName {437, "ibm-437"},         TCodePageName {500, "ibm-500"},
    TCodePageName {720, "ibm-720"},         TCodePageName {737, "ibm-737"},
    TCodePageName {775, "ibm-775"},         TCodePageName {850, "ibm-850"},
    TCodePageName {852, "ibm-852"},         TCodePageName {855, "ibm-855"},
    TCodePageName {857, "ibm-857"},         TCodePageName {858, "ibm-858"},
    TCodePageName {860, "ibm-860"},         TCodePageName {861, "ibm-861"},
    TCodePageName {862, "ibm-862"},         TCodePageName {863, "ibm-863"},
    TCodePageName {864, "ibm-864"},         TCodePageName {865, "ibm-865"},
    TCodePageName {866, "ibm-866"},         TCodePageName {869, "ibm-869"},
    TCodePageName {870, "ibm-870"},         TCodePageName {874, "windows-874"},
    TCodePageName {875, "ibm-875"},         TCodePageName {932, "windows-932"},
    TCodePageName {936, "windows-936"},     TCodePageName {949, "windows-949"},
    TCodePageName {950, "windows-950"},     TCodePageName {1026, "ibm-1026"},
    TCodePageName {1047, "ibm-1047"},       TCodePageName {1140, "ibm-1140"},
    TCodePageName {1141, "ibm-1141"},       TCodePageName {1142, "ibm-1142"},
    TCodePageName {1143, "ibm-1143"},       TCodePageName {1144, "ibm-1144"},
    TCodePageName {1145, "ibm-1145"},       TCodePageName {1146, "ibm-1146"},
    TCodePageName {1147, "ibm-1147"},       TCodePageName {1148, "ibm-1148"},
    TCodePageName {1149, "ibm-1149"},       TCodePageName {1200, "UTF-16LE"},
    TCodePageName {1201, "UTF-16BE"},       TCodePageName {1250, "windows-1250"},
    TCodePageName {1251, "windows-1251"},   TCodePageName {1252, "windows-1252"},
    TCodePageName {1253, "windows-1253"},   TCodePageName {1254, "windows-1254"},
    TCodePageName {1255, "windows-1255"},   TCodePageName {1256, "windows-1256"},
    TCodePageName {1257, "windows-1257"},   TCodePageName {1258, "windows-1258"},
    TCodePageName {10000, "windows-10000"}, TCodePageName {10007, "windows-10007"},
    TCodePageName {12000, "UTF-32LE"},      TCodePageName {12001, "UTF-32BE"},
    TCodePageName {20127, "US-ASCII"},      TCodePageName {20866, "KOI8-R"},
    TCodePageName {20932, "EUC-JP"},        TCodePageName {20936, "EUC-CN"},
    TCodePageName {21866, "KOI8-U"},        TCodePageName {28591, "ISO-8859-1"},
    TCodePageName {28592, "ISO-8859-2"},    TCodePageName {28593, "ISO-8859-3"},
    TCodePageName {28594, "ISO-8859-4"},    TCodePageName {28595, "ISO-8859-5"},
    TCodePageName {28596, "ISO-8859-6"},    TCodePageName {28597, "ISO-8859-7"},
    TCodePageName {28598, "ISO-8859-8"},    TCodePageName {28599, "ISO-8859-9"},
    TCodePageName {28603, "ISO-8859-13"},   TCodePageName {28605, "ISO-8859-15"},
    TCodePageName {38598, "ISO-8859-8-I"},  TCodePageName {50220, "ISO-2022-JP"},
    TCodePageName {50225, "ISO-2022-KR"},   TCodePageName {51932, "EUC-JP"},
    TCodePageName {51936, "EUC-CN"},        TCodePageName {51949, "EUC-KR"},
    TCodePageName {52936, "HZ-GB-2312"},    TCodePageName {54936, "GB18030"},
    TCodePageName {CP_UTF7, "UTF-7"},       TCodePageName {CP_UTF8, "UTF-8"},
};

// CodePageConverterName uses a binary search, so an entry added out of order stops the build here
// instead of making lookups fail.
static_assert(std::is_sorted(CodePageNames.begin(), CodePageNames.end(),
                             [](const TCodePageName& a, const TCodePageName& b) {
                                 return a.CodePage < b.CodePage;
                             }));

// Lets unique_ptr close the converter on every return path.
struct TConverterCloser {
    void operator()(UConverter* aConverter) const { ucnv_close(aConverter); }
};
using TConverterPtr = std::unique_ptr<UConverter, TConverterCloser>;

// Returns null both for a number outside the table and for a name that this ICU build cannot open,
// so being listed is not enough.
TConverterPtr OpenConverter(uint32_t aCodePage) {
    const char* name = CodePageConverterName(aCodePage);
    if (name == nullptr) {
        return nullptr;
    }
    UErrorCode error = U_ZERO_ERROR;
    TConverterPtr converter(ucnv_open(name, &error));
    // U_FAILURE ignores ICU's warnings, so a converter opened with one is still used.
    return U_FAILURE(error) ? nullptr : std::move(converter);
}

// Tells the UTF encodings from the other code pages; WideCharToMultiByte refuses default character
// arguments for them.
bool IsUnicodeConverter(UConverter* aConverter) {
    switch (ucnv_getType(aConverter)) {
    case UCNV_UTF8:
    case UCNV_UTF7:
    case UCNV_UTF16_BigEndian:
    case UCNV_UTF16_LittleEndian:
    case UCNV_UTF32_BigEndian:
    case UCNV_UTF32_LittleEndian:
        return true;
    default:
        return false;
    }
}

// Length of a zero-terminated input, terminator included; the terminator is a zero code unit of
// the converter's smallest character size (two bytes for UTF-16, four for UTF-32).
int32_t TerminatedLength(UConverter* aConverter, const char* aBytes) {
    // At least 1, so that the loop below advances.
    const size_t unit = static_cast<size_t>(std::max<int8_t>(ucnv_getMinCharSize(aConverter), 1));
    static constexpr char Zeros[4] = {0, 0, 0, 0};
    size_t length = 0;
    // Steps by whole units, so zeros that straddle two units do not end the text. For UTF-16 the
    // bytes 41 00 00 01 00 00 end at offset 4, and the result is 6. The input must hold a
    // terminator, as nothing else bounds the scan.
    while (std::memcmp(aBytes + length, Zeros, unit) != 0) {
        length += unit;
    }
    return static_cast<int32_t>(length + unit);
}

// Passed to the callback through ICU's context pointer; it has to outlive the conversion.
struct TFromUnicodeState {
    bool StopOnInvalid {false};
    bool UsedDefault {false};
};

// Records that a substitute was written, and stops instead on invalid text when asked to.
void FromUnicodeCallback(const void* aContext, UConverterFromUnicodeArgs* aArgs, const UChar* aCodeUnits,
                         int32_t aLength, UChar32 aCodePoint, UConverterCallbackReason aReason,
                         UErrorCode* aError) {
    // Larger reasons are notices such as reset and close, not bad text. Closing happens when the
    // converter is destroyed, after the state declared later than it is gone, so the context must
    // not be read before this return.
    if (aReason > UCNV_IRREGULAR) {
        return;
    }
    auto* state = static_cast<TFromUnicodeState*>(const_cast<void*>(aContext));
    // Returning with aError still set makes ICU stop with a failure. A valid character that the
    // code page lacks is still substituted.
    if (state->StopOnInvalid && aReason != UCNV_UNASSIGNED) {
        return;
    }
    state->UsedDefault = true;
    // The null context asks ICU for plain substitution, which clears the error so that the
    // conversion goes on.
    UCNV_FROM_U_CALLBACK_SUBSTITUTE(nullptr, aArgs, aCodeUnits, aLength, aCodePoint, aReason, aError);
}

} // namespace

const char* CodePageConverterName(uint32_t aCodePage) {
    // Finds the first entry not below the number, which still has to be compared: 1251 finds
    // itself, while 1000 lands on 1026 and gives null.
    const auto found = std::lower_bound(
        CodePageNames.begin(), CodePageNames.end(), aCodePage,
        [](const TCodePageName& aEntry, uint32_t aNumber) { return aEntry.CodePage < aNumber; });
    return found != CodePageNames.end() && found->CodePage == aCodePage ? found->Name : nullptr;
}

// Opens a converter and closes it again, so the answer reflects what ICU can do and not just the
// table.
bool IsValidCodePage(uint32_t aCodePage) {
    return OpenConverter(aCodePage) != nullptr;
}

int32_t MultiByteToWideChar(uint32_t aCodePage, uint32_t aFlags, const char* aMultiByteStr,
                            int32_t aMultiByteCount, char16_t* aWideCharStr, int32_t aWideCharCount) {
    // An input count of -1 means zero-terminated text; 0 and other negative counts are refused, as
    // are flags outside the two named. An output pointer may be null when its count is 0.
    if ((aFlags & ~(MB_PRECOMPOSED | MB_ERR_INVALID_CHARS)) != 0 || aMultiByteStr == nullptr ||
        aMultiByteCount == 0 || aMultiByteCount < -1 || aWideCharCount < 0 ||
        (aWideCharCount > 0 && aWideCharStr == nullptr)) {
        return 0;
    }
    const TConverterPtr converter = OpenConverter(aCodePage);
    if (!converter) {
        return 0;
    }
    UErrorCode error = U_ZERO_ERROR;
    // Without this flag ICU's default handling replaces malformed bytes and carries on; the stop
    // callback turns them into an error, and the result is 0.
    if ((aFlags & MB_ERR_INVALID_CHARS) != 0) {
        UConverterToUCallback oldAction = nullptr;
        const void* oldContext = nullptr;
        ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, &oldAction, &oldContext,
                            &error);
    }
    // The terminator is converted and counted as well: "ab" with -1 gives 3, with a count of 2 it
    // gives 2.
    const int32_t count =
        aMultiByteCount == -1 ? TerminatedLength(converter.get(), aMultiByteStr) : aMultiByteCount;
    const int32_t length =
        ucnv_toUChars(converter.get(), aWideCharStr, aWideCharCount, aMultiByteStr, count, &error);
    // A size query: ICU reports an overflow for the empty buffer but still returns the length
    // needed.
    if (aWideCharCount == 0 && error == U_BUFFER_OVERFLOW_ERROR) {
        return length;
    }
    // A full buffer without room for ICU's own terminator is still a success.
    if (U_FAILURE(error) || length > aWideCharCount) {
        // A buffer that is too small ends here too, and may already hold part of the text.
        return 0;
    }
    return length;
}

int32_t WideCharToMultiByte(uint32_t aCodePage, uint32_t aFlags, const char16_t* aWideCharStr,
                            int32_t aWideCharCount, char* aMultiByteStr, int32_t aMultiByteCount,
                            const char* aDefaultChar, bool* aUsedDefaultChar) {
    if ((aFlags & ~(WC_ERR_INVALID_CHARS | WC_NO_BEST_FIT_CHARS)) != 0 || aWideCharStr == nullptr ||
        aWideCharCount == 0 || aWideCharCount < -1 || aMultiByteCount < 0 ||
        (aMultiByteCount > 0 && aMultiByteStr == nullptr)) {
        return 0;
    }
    const TConverterPtr converter = OpenConverter(aCodePage);
    if (!converter) {
        return 0;
    }
    const bool unicode = IsUnicodeConverter(converter.get());
    // The UTF targets take neither a default character nor a request to report its use.
    if (unicode && (aDefaultChar != nullptr || aUsedDefaultChar != nullptr)) {
        return 0;
    }
    UErrorCode error = U_ZERO_ERROR;
    if (aDefaultChar != nullptr) {
        // The bytes are used as they are, so they must already be in the target code page. ICU
        // refuses a length that does not fit the converter's character size, and the call then
        // returns 0.
        ucnv_setSubstChars(converter.get(), aDefaultChar, static_cast<int8_t>(std::strlen(aDefaultChar)),
                           &error);
    } else if (!unicode) {
        // Given as UTF-16, so ICU encodes the question mark for the target: 0x3F in windows-1252,
        // 0x6F in ibm-37.
        ucnv_setSubstString(converter.get(), u"?", 1, &error);
    }
    TFromUnicodeState state;
    state.StopOnInvalid = (aFlags & WC_ERR_INVALID_CHARS) != 0;
    UConverterFromUCallback oldAction = nullptr;
    const void* oldContext = nullptr;
    ucnv_setFromUCallBack(converter.get(), FromUnicodeCallback, &state, &oldAction, &oldContext, &error);
    // One test covers the setup calls above, since ICU functions do nothing once error holds a
    // failure.
    if (U_FAILURE(error)) {
        return 0;
    }
    // The added 1 includes the terminator in the conversion and in the result.
    const int32_t count = aWideCharCount == -1 ? u_strlen(aWideCharStr) + 1 : aWideCharCount;
    const int32_t length =
        ucnv_fromUChars(converter.get(), aMultiByteStr, aMultiByteCount, aWideCharStr, count, &error);
    // Written before the result is judged, so a size query and a failed conversion report it too;
    // the earlier returns leave it unchanged.
    if (aUsedDefaultChar != nullptr) {
        *aUsedDefaultChar = state.UsedDefault;
    }
    // A size query, as in MultiByteToWideChar: u"é" with a count of 1 gives 2 for UTF-8.
    if (aMultiByteCount == 0 && error == U_BUFFER_OVERFLOW_ERROR) {
        return length;
    }
    // The length test catches output that did not fit, so a positive result stays within the
    // buffer.
    if (U_FAILURE(error) || length > aMultiByteCount) {
        return 0;
    }
    return length;
}

} // namespace plat
