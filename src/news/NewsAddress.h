#pragma once

#include <cstdint>
#include <optional>

#include <QString>

// A news address: "nntp://" [user [":" password] "@"] host [":" port] ["/" newsgroup ["/" message
// id]], or "news:" followed by a newsgroup (or by "//" and the nntp form). The login is kept apart
// from the address: Shown never carries it; only WithLogin, which goes to the hub's connection and
// nowhere else, does.
struct TNewsAddress {
    QString Host;
    // 0: the scheme's default.
    int32_t Port = 0;
    QString Username;
    QString Password;
    QString Newsgroup;
    // As the header gives it, angle brackets included.
    QString MessageID;

    // Nothing for another scheme, an nntp address without host, or a "news:" address naming a
    // message id (no server would be known for it).
    [[nodiscard]] static std::optional<TNewsAddress> Parse(const QString& aAddress);

    [[nodiscard]] QString Shown() const { return Compose(false); }
    [[nodiscard]] QString WithLogin() const { return Compose(true); }

    bool operator==(const TNewsAddress&) const = default;

private:
    [[nodiscard]] QString Compose(bool aWithLogin) const;
};
