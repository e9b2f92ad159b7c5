#pragma once

// The 100 HTML tags in the order of their tag numbers (1 a .. 100 xmp), as upper-case names. The
// per-tag predicates of the node and the per-tag statistics counters are generated from this one
// list, so their order always matches the tag numbering of the core name tables.
// clang-format off
#define CORVALUNE_HTML_TAGS(X) \
    X(A) X(ABBR) X(ACRONYM) X(ADDRESS) X(APPLET) X(AREA) X(B) X(BASE) X(BASEFONT) X(BDO) X(BIG) \
    X(BLOCKQUOTE) X(BODY) X(BR) X(BUTTON) X(CAPTION) X(CENTER) X(CITE) X(CODE) X(COL) X(COLGROUP) \
    X(DD) X(DEL) X(DFN) X(DIR) X(DIV) X(DL) X(DT) X(EM) X(EMBED) X(FIELDSET) X(FONT) X(FORM) \
    X(FRAME) X(FRAMESET) X(H1) X(H2) X(H3) X(H4) X(H5) X(H6) X(HEAD) X(HR) X(HTML) X(I) X(IFRAME) \
    X(IMG) X(INPUT) X(INS) X(ISINDEX) X(KBD) X(LABEL) X(LEGEND) X(LI) X(LINK) X(LISTING) X(MAP) \
    X(MARQUEE) X(MENU) X(META) X(MULTICOL) X(NOBR) X(NOEMBED) X(NOFRAMES) X(NOSCRIPT) X(OBJECT) \
    X(OL) X(OPTGROUP) X(OPTION) X(P) X(PARAM) X(PLAINTEXT) X(PRE) X(Q) X(S) X(SAMP) X(SCRIPT) \
    X(SELECT) X(SMALL) X(SPAN) X(STRIKE) X(STRONG) X(STYLE) X(SUB) X(SUP) X(TABLE) X(TBODY) X(TD) \
    X(TEXTAREA) X(TFOOT) X(TH) X(THEAD) X(TITLE) X(TR) X(TT) X(U) X(UL) X(VAR) X(WBR) X(XMP)
// clang-format on
