#include "storage/CookieList.h"

#include <QString>

TCookieList::~TCookieList() {
    FreeOwnedCookies();
}

void TCookieList::FreeOwnedCookies() {
    for (int32_t i = Count() - 1; i >= 0; --i) {
        if (Items[i] != nullptr && Items[i]->MustFree()) {
            delete Items[i];
            Items[i] = nullptr;
        }
    }
}

int TCookieList::CompareCookies(const TBrowserCookie* a, const TBrowserCookie* b) {
    if (a == nullptr || b == nullptr)
        return a == b ? 0 : (a != nullptr ? -1 : 1);
    if (a->Path().size() != b->Path().size())
        return a->Path().size() > b->Path().size() ? -1 : 1;
    if (a->Creation() != b->Creation())
        return a->Creation() < b->Creation() ? -1 : 1;
    return 0;
}

void TCookieList::SortCookies() {
    Sort(&TCookieList::CompareCookies);
}

void TCookieList::GetCookieHeader(QString& aRsltCookies) const {
    bool first = aRsltCookies.isEmpty();
    for (int32_t i = 0; i < Count(); ++i) {
        const TBrowserCookie* cookie = Items[i];
        if (cookie == nullptr)
            continue;
        if (!first)
            aRsltCookies += QStringLiteral("; ");
        aRsltCookies += cookie->Name() + u'=' + cookie->Value();
        first = false;
    }
}
