// What one read of the system information page's sources hands to the window: the text of each
// field it could read, in the order the page is filled.
#pragma once

#include <string>
#include <vector>

struct SystemInfoFieldText {
    int id;
    bool narrow;  // the device path's identifiers are set as ANSI texts
    std::wstring text;
    std::string narrowText;
};

using SystemInfoFields = std::vector<SystemInfoFieldText>;

struct SystemInfoRecord {
    bool connected;  // WMI was reached; otherwise no field is filled and the next showing tries again
    SystemInfoFields fields;
};
