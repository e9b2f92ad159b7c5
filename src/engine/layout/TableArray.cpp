#include <algorithm>
#include <optional>

#include <QStringList>

#include "core/FastStringList.h"
#include "engine/css/ValuePrinters.h"
#include "engine/layout/NodeReportText.h"
#include "engine/layout/TableRecords.h"

using namespace TableLength;

namespace {

using TIndex = std::size_t;

TIndex At(int32_t i) {
    return static_cast<TIndex>(i);
}

// Hands the amount D out over the eligible entries of From..To, from To down: it stops when D is
// handed out and, with a count N of at least 0, once N eligible entries were visited. aShare gives
// an entry's share, or nothing for an entry skipped (it still counts); no share takes the total
// past D. aApply changes the entry by the share.
template <class TEligible, class TShare, class TApply>
void HandOut(int32_t From, int32_t To, float D, int32_t N, TEligible&& aEligible, TShare&& aShare,
             TApply&& aApply) {
    float handed = 0;
    int32_t left = N;
    for (int32_t i = To; i >= From; --i) {
        if (!aEligible(i))
            continue;
        if (handed >= D - Eps || (N >= 0 && left < 1))
            break;
        --left;
        const std::optional<float> share = aShare(i);
        if (!share)
            continue;
        float s = *share;
        if (handed + s > D)
            s = D - handed;
        aApply(i, s);
        handed += s;
    }
}

QString JoinFloats(const std::vector<float>& aValues) {
    QStringList parts;
    for (const float v : aValues)
        parts << TNodeReportText::PlainFloat(v);
    return parts.join(QStringLiteral(", "));
}

QString Bool(bool aValue) {
    return aValue ? QStringLiteral("true") : QStringLiteral("false");
}

void Add(TFastStringList& aNames, TFastStringList& aValues, const char* aName, const QString& aValue) {
    aNames.Add(QString::fromLatin1(aName));
    aValues.Add(aValue);
}

} // namespace

void TTableArray::GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const {
    TNodeInfo::GetAllPropertiesAsText(NamesSL, PropertiesSL);
    const auto kinds = [](const std::vector<int32_t>& aKinds, QString (*aName)(uint8_t)) {
        QStringList parts;
        for (const int32_t k : aKinds)
            parts << aName(static_cast<uint8_t>(k));
        return parts.join(QStringLiteral(", "));
    };
    QStringList same;
    for (const bool b : ColSameWidthLst)
        same << Bool(b);
    Add(NamesSL, PropertiesSL, "ColCount", QString::number(ColCount));
    Add(NamesSL, PropertiesSL, "RowCount", QString::number(RowCount));
    Add(NamesSL, PropertiesSL, "ColWidthLst", JoinFloats(ColWidthLst));
    Add(NamesSL, PropertiesSL, "ColWidthCopy1Lst", JoinFloats(ColWidthCopy1Lst));
    Add(NamesSL, PropertiesSL, "ColWidthCopy2Lst", JoinFloats(ColWidthCopy2Lst));
    Add(NamesSL, PropertiesSL, "ColMinWidthLst", JoinFloats(ColMinWidthLst));
    Add(NamesSL, PropertiesSL, "ColEstWidthLst", JoinFloats(ColEstWidthLst));
    Add(NamesSL, PropertiesSL, "ColPercValueLst", JoinFloats(ColPercValueLst));
    Add(NamesSL, PropertiesSL, "ColumnTypeLst", kinds(ColumnTypeLst, ColumnTypeToStr));
    Add(NamesSL, PropertiesSL, "ColSameWidthLst", same.join(QStringLiteral(", ")));
    Add(NamesSL, PropertiesSL, "ColHeightLst", JoinFloats(ColHeightLst));
    Add(NamesSL, PropertiesSL, "ColHeightCopy1Lst", JoinFloats(ColHeightCopy1Lst));
    Add(NamesSL, PropertiesSL, "ColHeightCopy2Lst", JoinFloats(ColHeightCopy2Lst));
    Add(NamesSL, PropertiesSL, "RowTypeLst", kinds(RowTypeLst, RowTypeToStr));
}

void TTableArray::SetLengthAndInitializeAll() {
    const auto cols = At(std::max(ColCount, 0));
    const auto rows = At(std::max(RowCount, 0));
    for (auto* v : {&ColWidthLst, &ColWidthCopy1Lst, &ColWidthCopy2Lst, &ColMinWidthLst, &ColEstWidthLst,
                    &ColPercValueLst})
        v->assign(cols, 0);
    ColumnTypeLst.assign(cols, ColumnKind::Auto);
    ColSameWidthLst.assign(cols, false);
    for (auto* v : {&ColHeightLst, &ColHeightCopy1Lst, &ColHeightCopy2Lst})
        v->assign(rows, 0);
    RowTypeLst.assign(rows, RowKind::Auto);
}

bool TTableArray::Sized() const {
    return ColWidthLst.size() == At(std::max(ColCount, 0)) &&
           ColHeightLst.size() == At(std::max(RowCount, 0));
}

void TTableArray::InitializeAll() {
    for (auto* v : {&ColWidthLst, &ColMinWidthLst, &ColPercValueLst, &ColEstWidthLst})
        std::fill(v->begin(), v->end(), 0.0f);
    InitColumnTypeLst();
    InitColHeightLst();
    InitRowTypeLst();
}

void TTableArray::InitColHeightLst() {
    std::fill(ColHeightLst.begin(), ColHeightLst.end(), 0.0f);
}
void TTableArray::InitColSameWidthLst() {
    std::fill(ColSameWidthLst.begin(), ColSameWidthLst.end(), false);
}
void TTableArray::InitColumnTypeLst() {
    std::fill(ColumnTypeLst.begin(), ColumnTypeLst.end(), ColumnKind::Auto);
}
void TTableArray::InitRowTypeLst() {
    std::fill(RowTypeLst.begin(), RowTypeLst.end(), RowKind::Auto);
}

void TTableArray::CopyWidthHeightLst() {
    ColWidthCopy1Lst = ColWidthLst;
    ColHeightCopy1Lst = ColHeightLst;
}
void TTableArray::CopyWidthLst2() {
    ColWidthCopy2Lst = ColWidthLst;
}
void TTableArray::CopyHeightLst2() {
    ColHeightCopy2Lst = ColHeightLst;
}
void TTableArray::RestoreWidthLst1() {
    ColWidthLst = ColWidthCopy1Lst;
}
void TTableArray::RestoreHeightLst1() {
    ColHeightLst = ColHeightCopy1Lst;
}
void TTableArray::RestoreHeightLst2() {
    ColHeightLst = ColHeightCopy2Lst;
}

void TTableArray::SetColSameWidthLst() {
    ColSameWidthLst.assign(ColWidthLst.size(), false);
    for (TIndex i = 0; i < ColWidthLst.size() && i < ColWidthCopy2Lst.size(); ++i)
        ColSameWidthLst[i] = std::abs(ColWidthLst[i] - ColWidthCopy2Lst[i]) < Eps;
}

int32_t TTableArray::CountKind(int32_t aKind, int32_t From, int32_t To) const {
    int32_t n = 0;
    for (int32_t i = std::max(From, 0); i <= To && i < ColCount; ++i)
        n += ColumnTypeLst[At(i)] == aKind ? 1 : 0;
    return n;
}

int32_t TTableArray::CountRowKind(int32_t aKind, int32_t From, int32_t To) const {
    int32_t n = 0;
    for (int32_t i = std::max(From, 0); i <= To && i < RowCount; ++i)
        n += RowTypeLst[At(i)] == aKind ? 1 : 0;
    return n;
}

int32_t TTableArray::CountZeroPercWidthColumnsEx(int32_t From, int32_t To) const {
    int32_t n = 0;
    for (int32_t i = std::max(From, 0); i <= To && i < ColCount; ++i)
        n += ColumnTypeLst[At(i)] == ColumnKind::Percent && ColPercValueLst[At(i)] == 0 ? 1 : 0;
    return n;
}

template <class TPred>
float TTableArray::SumWhere(const std::vector<float>& aValues, int32_t From, int32_t To, TPred aPred) const {
    float sum = 0;
    const auto last = std::min<int32_t>(To, static_cast<int32_t>(aValues.size()) - 1);
    for (int32_t i = std::max(From, 0); i <= last; ++i)
        if (aPred(i))
            sum += aValues[At(i)];
    return sum;
}

namespace {
const auto Every = [](int32_t) { return true; };
} // namespace

float TTableArray::SumAllWidthEx(int32_t From, int32_t To) const {
    return SumWhere(ColWidthLst, From, To, Every);
}
float TTableArray::SumAllMinWidthEx(int32_t From, int32_t To) const {
    return SumWhere(ColMinWidthLst, From, To, Every);
}
float TTableArray::SumAllHeightEx(int32_t From, int32_t To) const {
    return SumWhere(ColHeightLst, From, To, Every);
}
float TTableArray::SumNonAutoWidthEx(int32_t From, int32_t To) const {
    return SumWhere(ColWidthLst, From, To,
                    [this](int32_t i) { return ColumnTypeLst[At(i)] != ColumnKind::Auto; });
}
float TTableArray::SumNonAutoMinWidthEx(int32_t From, int32_t To) const {
    return SumWhere(ColMinWidthLst, From, To,
                    [this](int32_t i) { return ColumnTypeLst[At(i)] != ColumnKind::Auto; });
}
float TTableArray::SumNonAutoSpannedWidth() const {
    return SumWhere(ColWidthLst, 0, ColCount - 1,
                    [this](int32_t i) { return ColumnTypeLst[At(i)] >= ColumnKind::Fixed; });
}
float TTableArray::SumFixedWidth() const {
    return SumWhere(ColWidthLst, 0, ColCount - 1,
                    [this](int32_t i) { return ColumnTypeLst[At(i)] == ColumnKind::Fixed; });
}
float TTableArray::SumNonFixedWidthEx(int32_t From, int32_t To) const {
    return SumWhere(ColWidthLst, From, To,
                    [this](int32_t i) { return ColumnTypeLst[At(i)] != ColumnKind::Fixed; });
}
float TTableArray::SumNonFixedMinWidthEx(int32_t From, int32_t To) const {
    return SumWhere(ColMinWidthLst, From, To,
                    [this](int32_t i) { return ColumnTypeLst[At(i)] != ColumnKind::Fixed; });
}
float TTableArray::SumNonSpannedFixedWidthEx(int32_t From, int32_t To) const {
    return SumWhere(ColWidthLst, From, To,
                    [this](int32_t i) { return ColumnTypeLst[At(i)] != ColumnKind::SpannedFixed; });
}
float TTableArray::SumNonSpannedFixedMinWidthEx(int32_t From, int32_t To) const {
    return SumWhere(ColMinWidthLst, From, To,
                    [this](int32_t i) { return ColumnTypeLst[At(i)] != ColumnKind::SpannedFixed; });
}
float TTableArray::SumNonPercWidthEx(int32_t From, int32_t To) const {
    return SumWhere(ColWidthLst, From, To,
                    [this](int32_t i) { return ColumnTypeLst[At(i)] != ColumnKind::Percent; });
}
float TTableArray::SumPercValueEx(int32_t From, int32_t To) const {
    return SumWhere(ColPercValueLst, From, To,
                    [this](int32_t i) { return ColumnTypeLst[At(i)] == ColumnKind::Percent; });
}
float TTableArray::SumPercWidthEx(int32_t From, int32_t To) const {
    return SumWhere(ColWidthLst, From, To,
                    [this](int32_t i) { return ColumnTypeLst[At(i)] == ColumnKind::Percent; });
}
float TTableArray::SumNonAutoHeightEx(int32_t From, int32_t To) const {
    return SumWhere(ColHeightLst, From, To, [this](int32_t i) { return RowTypeLst[At(i)] != RowKind::Auto; });
}

void TTableArray::RaiseColumnKind(int32_t aColumn, int32_t aKind) {
    if (aColumn >= 0 && aColumn < ColCount && ColumnTypeLst[At(aColumn)] < aKind)
        ColumnTypeLst[At(aColumn)] = aKind;
}

void TTableArray::RaiseRowKind(int32_t aRow, int32_t aKind) {
    if (aRow >= 0 && aRow < RowCount && RowTypeLst[At(aRow)] < aKind)
        RowTypeLst[At(aRow)] = aKind;
}

void TTableArray::SetSpannedFixedWidthEx(int32_t From, int32_t To) {
    for (int32_t i = From; i <= To; ++i)
        RaiseColumnKind(i, ColumnKind::SpannedFixed);
}

void TTableArray::SetFixedHeightEx(int32_t From, int32_t To) {
    for (int32_t i = From; i <= To; ++i)
        RaiseRowKind(i, RowKind::Fixed);
}

void TTableArray::KeepMinimumWidths() {
    for (TIndex i = 0; i < ColWidthLst.size(); ++i) {
        if (Greater(ColEstWidthLst[i], ColMinWidthLst[i]))
            ColMinWidthLst[i] = ColEstWidthLst[i];
        if (Greater(ColMinWidthLst[i], ColWidthLst[i]))
            ColWidthLst[i] = ColMinWidthLst[i];
    }
}

void TTableArray::SetToMinimum() {
    ColWidthLst = ColMinWidthLst;
}

void TTableArray::FixPercValues() {
    float sum = 0;
    for (float& p : ColPercValueLst) {
        if (Greater(sum + p, 100))
            p = 100 - sum;
        sum += p;
    }
}

void TTableArray::SetPercWidthEx(int32_t From, int32_t To, float SpannedPercValue) {
    From = std::max(From, 0);
    To = std::min(To, ColCount - 1);
    const float p = SumPercValueEx(From, To);
    if (Less(p, SpannedPercValue)) {
        const float d = SpannedPercValue - p;
        const int32_t zeroPerc = CountZeroPercWidthColumnsEx(From, To);
        const int32_t others = (To - From + 1) - CountPercWidthColumnsEx(From, To);
        if (zeroPerc > 0) {
            for (int32_t i = From; i <= To; ++i)
                if (ColPercValueLst[At(i)] == 0)
                    ColPercValueLst[At(i)] += d / static_cast<float>(zeroPerc);
        } else if (others > 0) {
            const float widths = SumNonPercWidthEx(From, To);
            for (int32_t i = From; i <= To; ++i) {
                if (ColumnTypeLst[At(i)] == ColumnKind::Percent)
                    continue;
                // Columns without any width share the rest equally.
                ColPercValueLst[At(i)] +=
                    Zero(widths) ? d / static_cast<float>(others) : d * ColWidthLst[At(i)] / widths;
            }
        }
    }
    for (int32_t i = From; i <= To; ++i)
        RaiseColumnKind(i, ColumnKind::Percent);
}

void TTableArray::CalculateFixedPercWidths(float AvlblWidth) {
    for (TIndex i = 0; i < ColWidthLst.size(); ++i)
        if (ColumnTypeLst[i] == ColumnKind::Percent)
            ColWidthLst[i] = AvlblWidth * ColPercValueLst[i] * 0.01f;
}

float TTableArray::GetMaxCalculatedWidth() const {
    float result = NotSet;
    for (TIndex i = 0; i < ColWidthLst.size(); ++i)
        if (ColumnTypeLst[i] == ColumnKind::Percent && Greater(ColPercValueLst[i], 0))
            result = std::max(result, ColWidthLst[i] * 100 / ColPercValueLst[i]);
    return result;
}

// One growing scheme: eligible entries of From..To grow from S towards T, the others summing R;
// equally over N when the eligible sum is zero, else in proportion to their widths.
void TTableArray::IncKindWidths(int32_t N, int32_t From, int32_t To, float S, float T, float R,
                                bool (*aEligible)(int32_t)) {
    const float a = S - R;
    const float f = Zero(a) ? 0 : (T - R) / a;
    const bool equal = Zero(a);
    HandOut(
        From, To, T - S, N, [&](int32_t i) { return aEligible(ColumnTypeLst[At(i)]); },
        [&](int32_t i) -> std::optional<float> {
            const float w = ColWidthLst[At(i)];
            return equal ? (T - S) / static_cast<float>(N) : w * f - w;
        },
        [&](int32_t i, float s) { ColWidthLst[At(i)] += s; });
}

void TTableArray::IncAllWidths(float S, float T) {
    SC_IncAllWidths(0, ColCount - 1, S, T);
}

void TTableArray::IncAutoSpannedWidths(int32_t N, float S, float T) {
    IncKindWidths(N, 0, ColCount - 1, S, T, SumNonAutoSpannedWidth(),
                  [](int32_t k) { return k == ColumnKind::Auto || k == ColumnKind::SpannedFixed; });
}

void TTableArray::IncFixedWidths(int32_t N, float S, float T) {
    IncKindWidths(N, 0, ColCount - 1, S, T, SumNonFixedWidth(),
                  [](int32_t k) { return k == ColumnKind::Fixed; });
}

void TTableArray::FL_IncAutoWidths(int32_t N, float T) {
    const float d = T - SumNonAutoWidth();
    HandOut(
        0, ColCount - 1, d, N, [&](int32_t i) { return ColumnTypeLst[At(i)] == ColumnKind::Auto; },
        [&](int32_t) -> std::optional<float> { return d / static_cast<float>(N); },
        [&](int32_t i, float s) { ColWidthLst[At(i)] += s; });
}

void TTableArray::SC_IncAllWidths(int32_t From, int32_t To, float S, float T) {
    const int32_t count = To - From + 1;
    const bool equal = Zero(S);
    const float f = equal ? 0 : T / S;
    HandOut(
        From, To, T - S, -1, [](int32_t) { return true; },
        [&](int32_t i) -> std::optional<float> {
            const float w = ColWidthLst[At(i)];
            return equal ? (T - S) / static_cast<float>(count) : w * f - w;
        },
        [&](int32_t i, float s) { ColWidthLst[At(i)] += s; });
}

void TTableArray::SC_IncAutoWidths(int32_t N, int32_t From, int32_t To, float S, float T) {
    IncKindWidths(N, From, To, S, T, SumNonAutoWidthEx(From, To),
                  [](int32_t k) { return k == ColumnKind::Auto; });
}

void TTableArray::SC_IncSpannedFixedWidths(int32_t N, int32_t From, int32_t To, float S, float T) {
    IncKindWidths(N, From, To, S, T, SumNonSpannedFixedWidthEx(From, To),
                  [](int32_t k) { return k == ColumnKind::SpannedFixed; });
}

void TTableArray::SC_IncFixedWidths(int32_t N, int32_t From, int32_t To, float S, float T) {
    IncKindWidths(N, From, To, S, T, SumNonFixedWidthEx(From, To),
                  [](int32_t k) { return k == ColumnKind::Fixed; });
}

void TTableArray::SC_IncNonPercWidths(int32_t N, int32_t From, int32_t To, float S, float T) {
    IncKindWidths(N, From, To, S, T, SumPercWidthEx(From, To),
                  [](int32_t k) { return k != ColumnKind::Percent; });
}

void TTableArray::IncAllHeights(int32_t From, int32_t To, float H, float T) {
    if (Zero(H)) {
        for (int32_t i = From; i <= To; ++i)
            ColHeightLst[At(i)] = T / static_cast<float>(To - From + 1);
        return;
    }
    const float f = T / H;
    HandOut(
        From, To, T - H, -1, [](int32_t) { return true; },
        [&](int32_t i) -> std::optional<float> { return ColHeightLst[At(i)] * f - ColHeightLst[At(i)]; },
        [&](int32_t i, float s) { ColHeightLst[At(i)] += s; });
}

void TTableArray::IncAutoHeights(int32_t N, int32_t From, int32_t To, float H, float T) {
    const float r = SumNonAutoHeightEx(From, To);
    const float a = H - r;
    const auto isAuto = [&](int32_t i) { return RowTypeLst[At(i)] == RowKind::Auto; };
    if (Zero(a)) {
        for (int32_t i = From; i <= To; ++i)
            if (isAuto(i))
                ColHeightLst[At(i)] = (T - r) / static_cast<float>(To - From + 1);
        return;
    }
    const float f = (T - r) / a;
    HandOut(
        From, To, T - H, N, isAuto,
        [&](int32_t i) -> std::optional<float> { return ColHeightLst[At(i)] * f - ColHeightLst[At(i)]; },
        [&](int32_t i, float s) { ColHeightLst[At(i)] += s; });
}

void TTableArray::DecAllWidths(float M, float S, float T) {
    HandOut(
        0, ColCount - 1, S - T, -1, [](int32_t) { return true; },
        [&](int32_t i) -> std::optional<float> {
            const float w = ColWidthLst[At(i)];
            const float m = ColMinWidthLst[At(i)];
            if (w - m <= Eps)
                return std::nullopt;
            const float target = std::max(m, m + (w - m) * (T - M) / (S - M));
            return w - target;
        },
        [&](int32_t i, float s) { ColWidthLst[At(i)] -= s; });
}

void TTableArray::DecKindWidths(int32_t aKind, int32_t N, float M, float S, float T) {
    const auto other = [&](int32_t i) { return ColumnTypeLst[At(i)] != aKind; };
    const float r = SumWhere(ColWidthLst, 0, ColCount - 1, other);
    const float rm = SumWhere(ColMinWidthLst, 0, ColCount - 1, other);
    const float c = S - r;
    const float cm = M - rm;
    const float ct = T - r;
    const float d = S - T;
    HandOut(
        0, ColCount - 1, d, N, [&](int32_t i) { return ColumnTypeLst[At(i)] == aKind; },
        [&](int32_t i) -> std::optional<float> {
            const float w = ColWidthLst[At(i)];
            const float m = ColMinWidthLst[At(i)];
            const float slack = w - m;
            if (slack <= Eps)
                return std::nullopt;
            if (!Equal(c, cm))
                return w - std::max(m, m + slack * (ct - cm) / (c - cm));
            if (Zero(c))
                return std::min(d / static_cast<float>(N), slack);
            return std::min(w - w * ct / c, slack);
        },
        [&](int32_t i, float s) { ColWidthLst[At(i)] -= s; });
}

void TTableArray::FL_DecNonFixedWidths(int32_t N, float S, float T) {
    const float r = SumFixedWidth();
    const float c = S - r;
    const float d = S - T;
    HandOut(
        0, ColCount - 1, d, N, [&](int32_t i) { return ColumnTypeLst[At(i)] != ColumnKind::Fixed; },
        [&](int32_t i) -> std::optional<float> {
            const float w = ColWidthLst[At(i)];
            if (Zero(c))
                return std::min(d / static_cast<float>(N), w);
            return std::min(w - w * (T - r) / c, w);
        },
        [&](int32_t i, float s) { ColWidthLst[At(i)] -= s; });
}

void TTableArray::FL_SetNonFixedColsToZero() {
    for (TIndex i = 0; i < ColWidthLst.size(); ++i)
        if (ColumnTypeLst[i] != ColumnKind::Fixed)
            ColWidthLst[i] = 0;
}

void TTableArray::SC_IncAllMinWidths(int32_t From, int32_t To, float W, float SW, float OM, float NM) {
    const float d = NM - OM;
    const int32_t count = To - From + 1;
    HandOut(
        From, To, d, -1, [](int32_t) { return true; },
        [&](int32_t i) -> std::optional<float> {
            const float w = ColWidthLst[At(i)];
            const float m = ColMinWidthLst[At(i)];
            const float slack = w - m;
            if (slack <= Eps)
                return std::nullopt;
            if (!Zero(SW - OM))
                return std::max(m, w - slack * (W - NM) / (SW - OM)) - m;
            if (Zero(OM))
                return std::min(d / static_cast<float>(count), slack);
            return std::min(m * (NM / OM) - m, slack);
        },
        [&](int32_t i, float s) { ColMinWidthLst[At(i)] += s; });
}

void TTableArray::SC_IncFixedMinWidths(int32_t N, int32_t From, int32_t To, float W, float SW, float OM,
                                       float NM) {
    const auto other = [&](int32_t i) { return ColumnTypeLst[At(i)] != ColumnKind::Fixed; };
    const float r = SumWhere(ColWidthLst, From, To, other);
    const float rm = SumWhere(ColMinWidthLst, From, To, other);
    const float cm = OM - rm;
    const float l = (SW - r) - cm;
    const float d = NM - OM;
    HandOut(
        From, To, d, N, [&](int32_t i) { return ColumnTypeLst[At(i)] == ColumnKind::Fixed; },
        [&](int32_t i) -> std::optional<float> {
            const float w = ColWidthLst[At(i)];
            const float m = ColMinWidthLst[At(i)];
            const float slack = w - m;
            if (slack <= Eps)
                return std::nullopt;
            if (!Zero(l))
                return std::max(m, w - slack * ((W - r) - (NM - rm)) / l) - m;
            if (Zero(cm))
                return std::min(d / static_cast<float>(N), slack);
            return std::min(m * ((NM - rm) / cm) - m, slack);
        },
        [&](int32_t i, float s) { ColMinWidthLst[At(i)] += s; });
}

void TTableArray::IncKindMinWidths(int32_t aKind, int32_t N, int32_t From, int32_t To, float W, float OM,
                                   float NM) {
    const auto other = [&](int32_t i) { return ColumnTypeLst[At(i)] != aKind; };
    const float r = SumWhere(ColWidthLst, From, To, other);
    const float rm = SumWhere(ColMinWidthLst, From, To, other);
    const float cm = OM - rm;
    const float tm = std::max(NM - rm, W - r);
    const float d = NM - OM;
    HandOut(
        From, To, d, N, [&](int32_t i) { return ColumnTypeLst[At(i)] == aKind; },
        [&](int32_t i) -> std::optional<float> {
            const float w = ColWidthLst[At(i)];
            const float m = ColMinWidthLst[At(i)];
            const float slack = w - m;
            if (slack <= Eps)
                return std::nullopt;
            if (Zero(cm))
                return std::min(d / static_cast<float>(N), slack);
            return std::min(m * (tm / cm) - m, slack);
        },
        [&](int32_t i, float s) { ColMinWidthLst[At(i)] += s; });
}

void TTableInfo::SetHasPercWidths() {
    if (CountPercWidthColumns() > 0)
        HasPercWidths = true;
}

void TTableInfo::GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const {
    TTableArray::GetAllPropertiesAsText(NamesSL, PropertiesSL);
    Add(NamesSL, PropertiesSL, "ColElementsCnt", QString::number(ColElementsCnt));
    Add(NamesSL, PropertiesSL, "BorderTop", TNodeReportText::PlainFloat(BorderTop));
    Add(NamesSL, PropertiesSL, "BorderHeight", TNodeReportText::PlainFloat(BorderHeight));
    Add(NamesSL, PropertiesSL, "HasPercWidths", Bool(HasPercWidths));
    Add(NamesSL, PropertiesSL, "OmitFirstPass", Bool(OmitFirstPass));
}

void TTableRowInfo::GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const {
    Add(NamesSL, PropertiesSL, "RowIndex", QString::number(RowIndex));
}

void TTableCellInfo::GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const {
    Add(NamesSL, PropertiesSL, "colspan", QString::number(colspan));
    Add(NamesSL, PropertiesSL, "rowspan", QString::number(rowspan));
    Add(NamesSL, PropertiesSL, "RowIndex", QString::number(RowIndex));
    Add(NamesSL, PropertiesSL, "RowSectionIndex", QString::number(RowSectionIndex));
    Add(NamesSL, PropertiesSL, "ColIndex", QString::number(ColIndex));
    Add(NamesSL, PropertiesSL, "ColSpanZero", Bool(ColSpanZero));
    Add(NamesSL, PropertiesSL, "RowSpanZero", Bool(RowSpanZero));
    Add(NamesSL, PropertiesSL, "SameWidth", Bool(SameWidth));
}

void TTableSectionInfo::GetAllPropertiesAsText(TFastStringList& NamesSL,
                                               TFastStringList& PropertiesSL) const {
    Add(NamesSL, PropertiesSL, "RowIndex", QString::number(RowIndex));
    Add(NamesSL, PropertiesSL, "RowCount", QString::number(RowCount));
}

void TTableColInfo::GetAllPropertiesAsText(TFastStringList& NamesSL, TFastStringList& PropertiesSL) const {
    Add(NamesSL, PropertiesSL, "span", QString::number(span));
    Add(NamesSL, PropertiesSL, "StartColIdx", QString::number(StartColIdx));
}
