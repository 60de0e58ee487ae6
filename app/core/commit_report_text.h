// The message that follows a commit which could not store everything, in the panel's language,
// built from what went wrong.
#pragma once

#include <array>
#include <string>

#include "display/core/mode_request.h"
#include "settings/core/store_failures.h"

// By StoreHive: the system's own text for the hive's first error of cause Other (its line break
// removed), fetched by the caller in the panel's language; empty where Windows has none.
using SystemErrorTexts = std::array<std::wstring, kStoreHiveCount>;

// One paragraph per hive whose values were not all stored, naming the kind of values and each
// cause, then one for the screen mode; empty when there is nothing to say. An error of cause
// Other is named by its number and, where given, its system text.
std::wstring CommitReportText(const StoreFailuresRecord& failures, ModeAnswer mode, bool japanese,
                              const SystemErrorTexts& errorTexts = {});
