/*
 * Opens the records on the first Get and keeps them until Reset. Each opening asks `where_` and
 * `options_` anew, so after a Reset for a failure or a change of settings, the next Get reaches
 * the place named at that moment.
 */
#include "window/records_access.h"

#include <utility>

namespace velmora {

RecordsAccess::RecordsAccess(std::function<std::optional<RecordsLocation>()> where,
                             std::function<RecordsOptions()> options)
    : where_(std::move(where)), options_(std::move(options)) {}

RecordsResult<Records*> RecordsAccess::Get() {
    if (records_) {
        return records_.get();
    }
    const std::optional<RecordsLocation> location = where_();
    if (!location) {
        RecordsProblem problem;
        problem.kind = RecordsProblem::Kind::Unreachable;
        problem.message = kNoRecordsPlace;
        return problem;
    }
    auto opened = Records::Open(*location, options_());
    // A failed open keeps nothing, so the next Get tries again.
    if (auto* problem = std::get_if<RecordsProblem>(&opened)) {
        return std::move(*problem);
    }
    records_ = std::move(std::get<std::unique_ptr<Records>>(opened));
    return records_.get();
}

void RecordsAccess::Reset() {
    records_.reset();
}

}  // namespace velmora
