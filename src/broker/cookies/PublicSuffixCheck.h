#pragma once

class QString;

// The public-suffix list as cookie parsing needs it: whether a domain is one under which anyone may
// register names ("com", "co.uk"), so that no site can set a cookie for all of them. The hub
// implements it once the list is loaded.
class TPublicSuffixCheck {
public:
    TPublicSuffixCheck(const TPublicSuffixCheck&) = delete;
    TPublicSuffixCheck& operator=(const TPublicSuffixCheck&) = delete;

    // aDomain is lower case, without a leading dot. May be called from any worker thread.
    [[nodiscard]] virtual bool IsPublicSuffix(const QString& aDomain) const = 0;

protected:
    TPublicSuffixCheck() = default;
    virtual ~TPublicSuffixCheck() = default;
};
