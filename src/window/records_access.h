#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "records/records.h"

namespace velmora {

// The shop's records as the windows reach them: opened when first needed,
// where `where` says at that moment, and opened again after a failure, so
// that a store out of reach is tried anew on the next use. One for the
// program, shared by every window that records or reads.
class RecordsAccess {
  public:
    RecordsAccess(std::function<std::optional<RecordsLocation>()> where,
                  std::function<RecordsOptions()> options);

    // The records, or why they can't be reached now.
    RecordsResult<Records*> Get();
    // Drops the connection: after a failure, or when the settings say
    // another place.
    void Reset();

  private:
    std::function<std::optional<RecordsLocation>()> where_;
    std::function<RecordsOptions()> options_;
    std::unique_ptr<Records> records_;
};

}  // namespace velmora
