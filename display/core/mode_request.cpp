// atoi's own overflow is undefined; the texts here come from lists the panel filled, but a
// bounded parse costs nothing.
#include "display/core/mode_request.h"

#include <cstring>

namespace {

// Tab to carriage return covers the five control characters that C's isspace accepts, without
// depending on the locale.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

int32_t DecimalValue(const char* text) {
    while (IsBlank(*text)) ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    // The negative limit is one larger, so that -2147483648 can be reached. Clamping after each
    // digit keeps value * 10 + 9 far inside 64 bits, however many digits follow.
    const int64_t limit = negative ? int64_t{INT32_MAX} + 1 : INT32_MAX;
    int64_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
        if (value > limit) value = limit;
    }
    return static_cast<int32_t>(negative ? -value : value);
}

DisplayModeRequest BuildModeRequest(const char* resolution, const char* depth, const char* frequency) {
    DisplayModeRequest request{};
    request.frequency = static_cast<uint32_t>(DecimalValue(frequency));
    request.fields |= kModeFrequency;
    if (*resolution) {
        // "1024 x 768" gives 1024, as parsing stops at the blank, and 768 from three characters
        // past the separator's start. Without a separator the size stays out of the request.
        if (const char* separator = std::strstr(resolution, " x ")) {
            request.width = static_cast<uint32_t>(DecimalValue(resolution));
            request.height = static_cast<uint32_t>(DecimalValue(separator + 3));
            request.fields |= kModeSize;
        }
    }
    if (*depth) {
        request.bitsPerPixel = static_cast<uint32_t>(DecimalValue(depth));
        request.fields |= kModeDepth;
    }
    return request;
}

bool AsksForModeInUse(const DisplayModeRequest& request, const DisplayModeRequest& inUse) {
    if ((request.fields & kModeSize) && (request.width != inUse.width || request.height != inUse.height)) return false;
    if ((request.fields & kModeDepth) && request.bitsPerPixel != inUse.bitsPerPixel) return false;
    // With 60 Hz in use, a request for 0, 1 or 60 matches and one for 75 does not.
    if ((request.fields & kModeFrequency) && request.frequency > 1 && request.frequency != inUse.frequency) return false;
    return true;
}
