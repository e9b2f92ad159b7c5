#pragma once

#include <cstdint>

#include <QList>
#include <QString>

#include "platform/base/WinTypes.h"

// The records the web login store exchanges with its callers. Passwords travel in them in plain
// text; only the store's file keeps them in stored form.
//
// A login is keyed by its scheme, host, port and realm: a login saved for one of them is never
// offered to another. Schemes are kept in lower case; hosts, realms and field names match exactly.

// Autofill values: 0 never offer the host's logins, any other value offer them; in requests and
// results, AUTOFILL_NOT_GIVEN stands for "no value".
inline constexpr int32_t AUTOFILL_NOT_GIVEN = 2;

// Field types of a saved login; other values are stored as given.
inline constexpr int32_t AUTOFILL_FIELD_TEXT = 1;
inline constexpr int32_t AUTOFILL_FIELD_EMAIL = 2;
inline constexpr int32_t AUTOFILL_FIELD_HTTP_AUTH = 3;

// A request on the hosts table; a host look-up fills it in.
struct THostData {
    int32_t ReqID = 0;
    int32_t ID = 0;
    QString Scheme;
    QString Host;
    int32_t Port = 0;
    QString Realm;
    int32_t Autofill = AUTOFILL_NOT_GIVEN;
    plat::HWND Handle = 0;
};

// A request on the saved logins. Name1/Value1 are the user-name field and the user name, Name2/Value2
// the password field and the password.
struct TAutoFillData {
    int32_t ReqID = 0;
    int32_t ID = 0;
    int32_t HostID = 0;
    QString Scheme;
    QString Host;
    int32_t Port = 0;
    QString Realm;
    int32_t Autofill = AUTOFILL_NOT_GIVEN;
    int32_t FieldType = 0;
    QString Name1;
    QString Value1;
    QString Name2;
    QString Value2;
    plat::HWND Handle = 0;
};

// One saved login, its password readable.
struct TAutoFillResults {
    int32_t ID = 0;
    int32_t FieldType = 0;
    QString Name1;
    QString Value1;
    QString Name2;
    QString Value2;
};

using TAutoFillResultsArray = QList<TAutoFillResults>;

// What the store knows of one host and the logins a request asked for.
struct THostAutoFillResultItem {
    int32_t ReqID = 0;
    int32_t ID = 0;
    QString Scheme;
    QString Host;
    int32_t Port = 0;
    QString Realm;
    int32_t Autofill = AUTOFILL_NOT_GIVEN;
    TAutoFillResultsArray ResArray;
};

// One row of the hosts table.
struct THostCfgItem {
    int32_t ID = 0;
    QString Scheme;
    QString Host;
    int32_t Port = 0;
    QString Realm;
    int32_t Autofill = AUTOFILL_NOT_GIVEN;
};

using THostCfgArray = QList<THostCfgItem>;

// The hosts listed for one request.
struct THostResultItem {
    int32_t ReqID = 0;
    THostCfgArray ResArray;
};

using THostDataArray = QList<THostData>;
using TAutoFillDataArray = QList<TAutoFillData>;
using THostAutoFillResultsArray = QList<THostAutoFillResultItem>;
using THostResultArray = QList<THostResultItem>;
