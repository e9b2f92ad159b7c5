#pragma once

#include <functional>

#include <QTreeWidget>

// A tree whose rows keep the height its owner set, whatever the font, and that tells its owner
// when it is being destroyed.
class TTreeViewEx : public QTreeWidget {
public:
    using TNotifyEvent = std::function<void(TTreeViewEx* aSender)>;

    explicit TTreeViewEx(QWidget* aParent = nullptr);
    // Raises OnDestroy before anything of the tree is gone.
    ~TTreeViewEx() override;

    // 0 (the default) keeps the style's row height.
    int ItemHeight() const;
    void SetItemHeight(int aValue);
    void SetOnDestroy(TNotifyEvent aHandler) { FOnDestroy = std::move(aHandler); }

private:
    TNotifyEvent FOnDestroy;
    int FItemHeight = 0;
};
