#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

// Names a table case (INSTANTIATE_TEST_SUITE_P's last argument) from how it prints, its
// PrintTo: its place in the table, then its words in letters, digits and underscores, so a
// failing case reads "Rides/ZoneTable.Enters/1_Ride_with_Santa" in place of raw bytes.
struct CaseName {
    template <class T>
    std::string operator()(const testing::TestParamInfo<T>& info) const {
        std::string name = std::to_string(info.index);
        bool gap = true;
        for (const char c : testing::PrintToString(info.param)) {
            if (name.size() >= 48) break;
            if (std::isalnum(static_cast<unsigned char>(c))) {
                if (gap) name += '_';
                name += c;
                gap = false;
            } else {
                gap = true;
            }
        }
        return name;
    }
};
