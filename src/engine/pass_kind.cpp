/*
 * Maps each pass kind to its data file's speed tables; FinalSkim, and any value outside the enum,
 * falls through the switch to FinalSkimSpeeds.
 */
#include "engine/pass_kind.h"

namespace velmora {

const PassTables& TablesOf(PassKind kind) noexcept {
    switch (kind) {
        case PassKind::Rough:
            return RoughCutSpeeds();
        case PassKind::SpeedSkim:
            return SpeedSkimSpeeds();
        case PassKind::AccuracySkim:
            return AccuracySkimSpeeds();
        case PassKind::FinishSkim:
            return FinishSkimSpeeds();
        case PassKind::FinalSkim:
            break;
    }
    return FinalSkimSpeeds();
}

}  // namespace velmora
