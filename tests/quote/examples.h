#pragma once

// What several tests of the quote start from.

#include <ostream>

#include "quote/quote.h"

namespace velmora::examples {

// The checked job as a quote line: 10 parts of Brass in Steel 0.9 in thick,
// 7 in of cut, the best plan (2 h 4 min a part), 2 starts at 1.5 min, 30 min
// setup, 10 % allowance, 95 an hour.
inline QuoteLine CheckedLine() {
    QuoteLine line;
    line.part = "Bracket 12-A";
    line.revision = "C";
    line.wire = 0;      // Brass
    line.material = 4;  // Steel
    line.plan = 7;      // Rough + 4 skims (Best)
    line.thickness_text = "0.9";
    line.length_text = "7";
    line.job.quantity = "10";
    line.job.starts_per_part = "2";
    line.job.minutes_per_start = "1.5";
    line.job.setup_minutes = "30";
    line.job.allowance_percent = "10";
    line.job.rate_per_hour = "95";
    return line;
}

}  // namespace velmora::examples

namespace velmora {

// A line as a test failure shows it.
inline void PrintTo(const QuoteLine& line, std::ostream* out) {
    *out << "{part \"" << line.part << "\", revision \"" << line.revision << "\", drawing \""
         << line.drawing << "\", wire " << line.wire << ", material " << line.material << ", plan "
         << line.plan << ", thickness \"" << line.thickness_text << "\", length \""
         << line.length_text << "\", job {" << line.job.quantity << ", " << line.job.starts_per_part
         << ", " << line.job.minutes_per_start << ", " << line.job.setup_minutes << ", "
         << line.job.allowance_percent << ", " << line.job.rate_per_hour << ", "
         << line.job.minimum_charge << "}}";
}

}  // namespace velmora
