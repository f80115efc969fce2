/*
 * Adjusts timer values in JSON by an elapsed time, choosing the arithmetic by the stored number
 * type and leaving values that are not numbers as they are, except that lengthening counts null as
 * 0. The age is expected to be zero or more.
 */
#include "ViewTimers.h"

#include <algorithm>
#include <limits>

#include "JsonRead.h"

namespace jz {

json shortened(const json& value, int64_t age) {
    // Tested first because is_number_integer() is also true for unsigned values. Comparing before
    // subtracting prevents wraparound: 300 less 500 gives 0.
    if (value.is_number_unsigned()) {
        const uint64_t ms = value.get<uint64_t>();
        return ms <= uint64_t(age) ? uint64_t(0) : ms - uint64_t(age);
    }
    if (value.is_number_integer()) {
        const int64_t ms = value.get<int64_t>();
        return ms <= age ? int64_t(0) : ms - age;
    }
    if (value.is_number_float()) return std::max(0.0, value.get<double>() - double(age));
    return value;
}

json lengthened(const json* value, int64_t age) {
    if (!value || value->is_null()) return age;
    if (value->is_number_integer() && !value->is_number_unsigned()) {
        const int64_t ms = value->get<int64_t>();
        // Testing against the maximum less `age` avoids signed overflow; a sum that would not fit
        // stays at the maximum.
        return ms > std::numeric_limits<int64_t>::max() - age ? std::numeric_limits<int64_t>::max() : ms + age;
    }
    if (value->is_number()) return value->get<double>() + double(age);
    return *value;
}

void shorten(json& record, const char* key, int64_t age) {
    // The contains() test matters because operator[] on a missing key would insert a null entry.
    if (record.is_object() && record.contains(key)) record[key] = shortened(record[key], age);
}

double view_version(const json& view) { return read_number(view, "version", 0.0); }

}  // namespace jz
