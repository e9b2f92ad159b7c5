#include "core/EmailConfig.h"

TEmailConfig::TEmailConfig() {
    InitArticlesFlagsCfgArray(FlagsCfg);
}
