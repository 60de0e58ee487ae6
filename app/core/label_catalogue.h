// The label catalogue: tab items, labels and list items in Japanese and English, as data.
#pragma once

#include "settings/core/panel_layout.h"

enum class LabelDialog { Main, Color, HotKey, SystemInfo };

struct ItemText {
    const wchar_t* japanese;
    const wchar_t* english;
};

struct LabelText {
    LabelDialog dialog;
    int controlId;
    const wchar_t* japanese;
    const wchar_t* english;
};

struct ListItems {
    LabelDialog dialog;
    int listId;
    const ItemText* items;
    int count;
};

extern const ItemText kTabTexts[kPageCount];
extern const LabelText kLabelsBeforeDisplayModes[];
extern const int kLabelsBeforeDisplayModesCount;
extern const LabelText kLabelsAfterDisplayModes[];
extern const int kLabelsAfterDisplayModesCount;
extern const ListItems kListsInOrder[];
extern const int kListsInOrderCount;
extern const ListItems kDisplayModeList;
extern const ListItems kLanguageList;  // the same in both languages; filled once, never relabelled
// The shutdown block reason a logoff shows while a commit runs.
extern const ItemText kCommitBlockReason;

// The screen mode prompt: its texts by control, and its countdown line, whose %d is the seconds
// left (one form for the last second).
struct ControlText {
    int controlId;
    ItemText text;
};
extern const ControlText kModePromptTexts[];
extern const int kModePromptTextsCount;
extern const ItemText kModePromptCountdown;
extern const ItemText kModePromptCountdownLastSecond;
// Above the site's address, when an elevated panel has no desktop shell to open it with the user's
// rights.
extern const ItemText kSiteAddressNotice;
