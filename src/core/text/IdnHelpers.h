#pragma once

class QString;

// Host names in their ASCII (IDNA, "xn--") and Unicode forms. Each routine empties aOut first;
// aOut is valid only when the result is true.

// aText in Unicode normalisation form KC (full-width letters become ASCII letters). Text with an
// unpaired surrogate cannot be normalised and gives false.
[[nodiscard]] bool NormalizeNFKC(const QString& aText, QString& aOut);

// The ASCII form of one label, under IDNA (UTS 46, non-transitional) with the STD3 rules: the result
// holds only letters, digits and inner hyphens, so "a_b", "a b" and "-a" give false, as does the
// empty label. A character that IDNA maps to a full stop (U+3002) yields two labels: "a.b".
[[nodiscard]] bool HostLabelToASCII(const QString& aLabel, QString& aOut);

// The Unicode form of a label that begins with "xn--" in any case; any other label, the empty one
// included, comes back unchanged. An "xn--" label that is not the valid ASCII form of some label
// gives false.
[[nodiscard]] bool HostLabelToUnicode(const QString& aLabel, QString& aOut);

// aHost with every label in ASCII form. Empty labels are kept, so "a..b", ".a" and "a.b." keep their
// dots; the empty host or any label that fails the conversion gives false.
[[nodiscard]] bool NormalizeHostName(const QString& aHost, QString& aOut);
