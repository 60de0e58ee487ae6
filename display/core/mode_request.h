// The screen mode asked for, built from the texts of the three mode lists.
#pragma once

#include <cstdint>

// Which fields the request carries; the Windows side turns them into DM_ flags.
constexpr uint32_t kModeFrequency = 1u << 0;
constexpr uint32_t kModeSize = 1u << 1;
constexpr uint32_t kModeDepth = 1u << 2;

struct DisplayModeRequest {
    uint32_t fields;
    uint32_t width;
    uint32_t height;
    uint32_t bitsPerPixel;
    uint32_t frequency;
};

// The value of a decimal text as atoi reads it: leading blanks, an optional sign, the leading
// digits; 0 without digits. Out-of-range numbers stop at the nearest 32-bit limit.
int32_t DecimalValue(const char* text);

// Texts of the selected list entries, empty where a list has no selection. The frequency is
// always asked for; the size only with a " x " between width and height; the depth when not empty.
DisplayModeRequest BuildModeRequest(const char* resolution, const char* depth, const char* frequency);

// Whether the mode in use already is what request asks for: only the fields the request carries
// count, and a frequency of 0 or 1 (the display's default, asked for when the refresh list has no
// selection) matches any frequency in use. inUse carries every field.
bool AsksForModeInUse(const DisplayModeRequest& request, const DisplayModeRequest& inUse);

// What the user is told after a commit about its mode request: nothing (the mode was set, or
// the request asked for the mode in use, so a refusal changed nothing to be seen), or Windows'
// answer to a request for another mode. A mode that only a restart would set cannot be tried
// before it is stored, so it is not asked for (RestartNotTried); NeedsRestart is the answer to
// storing a mode the user kept.
enum class ModeAnswer { Unreported, NeedsRestart, NotOffered, DriverFailed, NotStored, Refused, RestartNotTried };
constexpr int kModeAnswerCount = 7;
