#pragma once

#include <atomic>
#include <cstdint>

#include <QString>

// Where core takes user-interface texts from: the translations object of the current language
// implements it, and core reaches it without including the translations library.
class TUITextSource {
public:
    virtual ~TUITextSource() = default;
    // The text of that 0-based number in the current language; empty for an unknown number.
    // Called from any thread.
    [[nodiscard]] virtual QString GetItem(int32_t aIndex) const = 0;
};

namespace ui_text_source_detail {
inline std::atomic<const TUITextSource*> Current {nullptr};
} // namespace ui_text_source_detail

// Makes aSource the process-wide source, or removes it with nullptr. The source is observed, not
// owned: it must stay alive until it is removed again.
inline void SetUITextSource(const TUITextSource* aSource) {
    ui_text_source_detail::Current.store(aSource, std::memory_order_release);
}

// The current source; nullptr when none is set.
[[nodiscard]] inline const TUITextSource* UITextSource() {
    return ui_text_source_detail::Current.load(std::memory_order_acquire);
}

// Text aIndex of the current source; empty when no source is set.
[[nodiscard]] inline QString UIText(int32_t aIndex) {
    const TUITextSource* source = UITextSource();
    return source != nullptr ? source->GetItem(aIndex) : QString();
}
