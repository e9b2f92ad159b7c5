#include "storage/settings/SettingsDBThread.h"

#include <gtest/gtest.h>
