#pragma once

#include <cstdint>
#include <functional>

#include <QImage>

#include "core/MessageConfigRecords.h"

class QMenu;

// What the header lists of the mail, news and feeds tabs show of the label rules: each row's
// pictures and the pop-up menu that flips the read mark or a label on the selected rows.
namespace LabelMenu {

// The menu item of the read mark.
inline constexpr int32_t ReadMarkTag = 0x7FFFFFFF;

// A rule in use names a field and a text to look for.
[[nodiscard]] bool Defined(const TArticlesFlagsCfg& aLabel);
// The picture rows carrying label aIndex show; null when that label is not in use.
[[nodiscard]] QImage PictureOf(const TArticlesFlagsCfgArray& aLabels, int aIndex);
// Adds "Read" (object name ReadMI), then each label in use with its description and picture
// (CustomFlagNNMI, NN its index). A chosen item calls aChosen with ReadMarkTag or the label index.
void Fill(QMenu& aMenu, const TArticlesFlagsCfgArray& aLabels, const std::function<void(int32_t)>& aChosen);

} // namespace LabelMenu
