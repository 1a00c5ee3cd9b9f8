/*
 * Names the five pass kinds and declares one table function per kind, which TablesOf picks by
 * kind. kPassKinds lists every kind in enum order, for code that runs all passes.
 */
#pragma once

#include <array>

#include "engine/speed_table.h"

namespace velmora {

enum class PassKind { Rough, SpeedSkim, AccuracySkim, FinishSkim, FinalSkim };
inline constexpr std::array<PassKind, 5> kPassKinds{PassKind::Rough, PassKind::SpeedSkim,
                                                    PassKind::AccuracySkim, PassKind::FinishSkim,
                                                    PassKind::FinalSkim};

// The speed tables of each pass kind, one file of data each.
const PassTables& RoughCutSpeeds() noexcept;
const PassTables& SpeedSkimSpeeds() noexcept;
const PassTables& AccuracySkimSpeeds() noexcept;
const PassTables& FinishSkimSpeeds() noexcept;
const PassTables& FinalSkimSpeeds() noexcept;

const PassTables& TablesOf(PassKind kind) noexcept;

}  // namespace velmora
