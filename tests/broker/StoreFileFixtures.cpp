#include "StoreFileFixtures.h"

#include "storage/StoreFile.h"

using namespace Qt::StringLiterals;

bool CreateMailStoreTables(TStoreFile& aFile) {
    return aFile.Run(
               u"CREATE TABLE accounts (id INTEGER PRIMARY KEY,acc_name TEXT,acc_address TEXT,"
               "acc_replyto TEXT,acc_in_user TEXT,acc_in_password TEXT,acc_in_host TEXT,acc_in_port "
               "INTEGER,acc_in_type INTEGER,acc_in_secauth INTEGER,acc_in_usetls INTEGER,acc_delmsgs "
               "INTEGER,acc_out_user TEXT,acc_out_password TEXT,acc_out_host TEXT,acc_out_port INTEGER,"
               "acc_out_secauth INTEGER,acc_out_usetls INTEGER,acc_keepalive INTEGER,acc_default INTEGER,"
               "acc_signatureid INTEGER,acc_vcardid INTEGER,acc_color INTEGER,acc_anntype INTEGER,"
               "acc_lastcheck TEXT,acc_syncperiod INTEGER,acc_downloadhdr INTEGER,acc_plainpass INTEGER);"_s,
               {}) &&
           aFile.Run(
               u"CREATE TABLE folders (id INTEGER PRIMARY KEY,fld_accountid INTEGER,fld_parentid INTEGER,"
               "fld_type INTEGER,fld_name TEXT,fld_uidvalidity TEXT,fld_attributes INTEGER,fld_chngflags "
               "INTEGER,fld_flags INTEGER,fld_recentmsgs INTEGER,fld_state INTEGER,fld_totalmsgs INTEGER,"
               "fld_unseenmsgs INTEGER,fld_uidnext TEXT,fld_extraflags INTEGER);"_s,
               {}) &&
           aFile.Run(
               u"CREATE TABLE filters (id INTEGER PRIMARY KEY,efil_accountid INTEGER,efil_field INTEGER,"
               "efil_search TEXT,efil_descr TEXT,efil_folderid INTEGER);"_s,
               {}) &&
           aFile.Run(
               u"CREATE TABLE artflags (id INTEGER PRIMARY KEY,aflg_accountid INTEGER,aflg_index INTEGER,"
               "aflg_field INTEGER,aflg_image INTEGER,aflg_search TEXT,aflg_descr TEXT);"_s,
               {});
}

bool CreateNewsStoreTables(TStoreFile& aFile) {
    return aFile.Run(u"CREATE TABLE servers (id INTEGER PRIMARY KEY,ser_name TEXT UNIQUE,ser_date TEXT,"
                     "ser_port INTEGER,ser_username TEXT,ser_password TEXT);"_s,
                     {}) &&
           aFile.Run(u"CREATE TABLE newsgroups (id INTEGER PRIMARY KEY,ng_serverid INTEGER,ng_name TEXT,"
                     "ng_allow INTEGER,ng_subscribed INTEGER,ng_date TEXT,ng_high INTEGER,ng_low INTEGER,"
                     "ng_color INTEGER,ng_update INTEGER,ng_anntype INTEGER);"_s,
                     {});
}

bool CreateFeedStoreTables(TStoreFile& aFile) {
    return aFile.Run(
               u"CREATE TABLE subscriptions (id INTEGER PRIMARY KEY,fsub_folderid INTEGER,fsub_name TEXT,"
               "fsub_link TEXT,fsub_update INTEGER,fsub_color INTEGER,fsub_anntype INTEGER);"_s,
               {}) &&
           aFile.Run(
               u"CREATE TABLE items (id INTEGER PRIMARY KEY,fitm_subscriptionid INTEGER,fitm_html BLOB,"
               "fitm_title TEXT,fitm_description TEXT,fitm_date TEXT,fitm_hash INTEGER,fitm_flags INTEGER,"
               "fitm_read INTEGER);"_s,
               {});
}
