/*
 * Names the numbers by which the RTF code tells control words apart. TRTFTokenizer lower-cases a
 * word's name, has the document's control word list turn it into a tag, and compares that tag with
 * these constants to pick the node class. A value must therefore equal what the list returns for
 * the name: if entries of the list move, a constant left behind would match another word.
 */
#pragma once

#include <cstdint>

// Tags of the control words whose behaviour the reader knows, by their place in the vocabulary.
namespace RTFTag {
constexpr int32_t Ansi = 61;
constexpr int32_t Ansicpg = 62;
constexpr int32_t B = 88;
constexpr int32_t Blue = 115;
constexpr int32_t Bullet = 164;
constexpr int32_t Cb = 176;
constexpr int32_t Cf = 183;
constexpr int32_t Deff = 322;
constexpr int32_t Deflang = 324;
constexpr int32_t Deftab = 328;
constexpr int32_t Emdash = 458;
constexpr int32_t Endash = 461;
constexpr int32_t F = 470;
constexpr int32_t Fbidi = 481;
constexpr int32_t Fcharset = 486;
constexpr int32_t Fdecor = 490;
constexpr int32_t Fi = 516;
constexpr int32_t Field = 518;
constexpr int32_t Fldinst = 527;
constexpr int32_t Fldrslt = 530;
constexpr int32_t Fmodern = 534;
constexpr int32_t Fnil = 538;
constexpr int32_t Froman = 563;
constexpr int32_t Fs = 566;
constexpr int32_t Fscript = 567;
constexpr int32_t Fswiss = 568;
constexpr int32_t Ftech = 569;
constexpr int32_t Green = 611;
constexpr int32_t I = 646;
constexpr int32_t Lang = 676;
constexpr int32_t Ldblquote = 684;
constexpr int32_t Li = 705;
constexpr int32_t Line = 707;
constexpr int32_t Lquote = 743;
constexpr int32_t Mac = 768;
constexpr int32_t Page = 1063;
constexpr int32_t Par = 1068;
constexpr int32_t Pard = 1070;
constexpr int32_t Pc = 1073;
constexpr int32_t Pca = 1074;
// Also acts while tokenizing: it sets the current group's fallback count back to 1.
constexpr int32_t Plain = 1151;
constexpr int32_t Pnlvlblt = 1193;
constexpr int32_t Pnlvlbody = 1194;
constexpr int32_t Pnlvlcont = 1195;
constexpr int32_t Pnqc = 1200;
constexpr int32_t Pnql = 1201;
constexpr int32_t Pnqr = 1202;
constexpr int32_t Qc = 1278;
constexpr int32_t Qj = 1280;
constexpr int32_t Ql = 1282;
constexpr int32_t Qr = 1284;
constexpr int32_t Rdblquote = 1298;
constexpr int32_t Red = 1301;
constexpr int32_t Ri = 1317;
constexpr int32_t Rquote = 1320;
// Tested before the destination tags, so that the word gets its own node class.
constexpr int32_t Rtf = 1330;
constexpr int32_t Sect = 1381;
constexpr int32_t Strike = 1479;
constexpr int32_t Tab = 1502;
// The tokenizer takes the fallback characters after this word into its node, as many as the
// group's count asks for.
constexpr int32_t U = 1709;
constexpr int32_t Uc = 1710;
constexpr int32_t Ul = 1712;
constexpr int32_t Ulnone = 1722;
// IsHandledTag lists none of these four, so the tokenizer does not make them plain control words
// by tag.
constexpr int32_t Colortbl = 293;
constexpr int32_t Fonttbl = 542;
constexpr int32_t Pn = 1156;
constexpr int32_t Pntxtb = 1220;
} // namespace RTFTag
