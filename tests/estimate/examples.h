#pragma once

// What several tests of the estimate start from.

#include <string>

#include "estimate/estimate.h"
#include "estimate/job_quote.h"

namespace velmora::examples {

// Calculate with the given lists, texts and plan, the .010 wire chosen.
inline Estimate Calculated(int wire, int material, const char* thickness, const char* length,
                           int plan) {
    EstimateInputs inputs;
    inputs.wire_index = wire;
    inputs.material_index = material;
    // Moved in: GCC 12 at -O3 takes assigning a C string for an overlapping
    // copy (-Wrestrict).
    inputs.thickness_text = std::string(thickness);
    inputs.length_text = std::string(length);
    inputs.passes_index = plan;
    return Calculate(inputs);
}

// The checked job: 10 parts of the best plan's 124 min (2 h 4 min with the
// start values), 2 starts at 1.5 min, 30 min setup, 10 % allowance, 95 an
// hour.
inline constexpr JobInputs kCheckedJob{
    .cutting_minutes = 124,
    .quantity = 10,
    .starts_per_part = 2,
    .minutes_per_start = 1.5,
    .setup_minutes = 30,
    .allowance_percent = 10,
    .rate_per_hour = 95,
};

}  // namespace velmora::examples
