// The root of the per-user rows, chosen once at start-up (and by tests) and read by every open of
// the registry module. HKEY_CURRENT_USER stays the predefined handle, so that a redirection of it
// (RegOverridePredefKey) still reaches every per-user open.
#include "settings/user_hive.h"

namespace {

struct UserHiveRecord {
    bool otherUser;  // zero state: the panel's own HKEY_CURRENT_USER
    HKEY hive;       // HKEY_USERS\<sid> as opened, or null
};

UserHiveRecord UserHive{};

}  // namespace

void UsePerUserHiveOf(const wchar_t* sid) {
    if (UserHive.hive) RegCloseKey(UserHive.hive);
    UserHive = UserHiveRecord{};
    if (!sid || !*sid) return;
    UserHive.otherUser = true;
    // Rights on the hive's own key are not asked for: each row's key is opened below it with the
    // access its row asks.
    if (RegOpenKeyExW(HKEY_USERS, sid, 0, KEY_READ, &UserHive.hive) != ERROR_SUCCESS) UserHive.hive = nullptr;
}

HKEY PerUserRoot() { return UserHive.otherUser ? UserHive.hive : HKEY_CURRENT_USER; }
