#include "platform/gui/FontSubstitutes.h"

#include <array>

namespace plat {

namespace {

struct TSubstitute {
    const char16_t* Face;
    const char16_t* Family;
};

// Metric-compatible Liberation faces where they exist; DejaVu Sans for the dialog faces, which have
// no metric twin and which fontconfig would send to whatever sans face it prefers.
constexpr std::array<TSubstitute, 6> Substitutes {{
    {u"Tahoma", u"DejaVu Sans"},
    {u"MS Shell Dlg", u"DejaVu Sans"},
    {u"MS Shell Dlg 2", u"DejaVu Sans"},
    {u"Arial", u"Liberation Sans"},
    {u"Times New Roman", u"Liberation Serif"},
    {u"Courier New", u"Liberation Mono"},
}};

} // namespace

QString SubstituteFontFamily(const QString& aFaceName) {
    const QString face = aFaceName.trimmed();
    for (const TSubstitute& substitute : Substitutes) {
        if (face.compare(QStringView(substitute.Face), Qt::CaseInsensitive) == 0)
            return QString::fromUtf16(substitute.Family);
    }
    return face;
}

} // namespace plat
