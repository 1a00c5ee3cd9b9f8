#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "drawing/geometry.h"

namespace velmora {

// A drawing as its file writes it, before any block is inserted: what the
// entity readers build, knowing nothing of lengths beyond each curve's own.

// A layer of the drawing's layer table, or one that an entity names.
struct SourceLayer {
    std::string name;
    bool on = true;
    bool frozen = false;
};

// An INSERT: the block it places and how, as written.
struct SourceInsert {
    std::string block;
    std::uint32_t block_index = 0;  // set once every block is read
    Point position;
    double x_scale = 1.0;
    double y_scale = 1.0;
    double rotation_degrees = 0.0;
    std::int64_t columns = 1;
    std::int64_t rows = 1;
    double column_spacing = 0.0;
    double row_spacing = 0.0;
    bool mirrored = false;  // extrusion (0, 0, -1)
    std::uint32_t layer = 0;
    std::uint64_t line = 0;
};

// A block, or the model space: its curves in its own coordinates, the
// blocks it inserts, and what it holds that is not cut, by kind.
struct SourceBlock {
    std::string name;
    Point base;
    std::uint64_t line = 0;
    CurveStore curves;
    std::uint64_t spans = 0;  // its curves, a spline counting one for each knot span
    std::vector<SourceInsert> inserts;
    std::map<std::string, std::uint64_t> skipped;
};

struct DrawingSource {
    std::int64_t insunits = 0;
    std::int64_t measurement = -1;    // -1 when the header does not say
    std::vector<SourceLayer> layers;  // layers[0] is "0"
    std::vector<SourceBlock> blocks;
    std::unordered_map<std::string, std::uint32_t> block_index;  // by upper-case name
    SourceBlock model;
    std::uint64_t tilted = 0;  // curves left out for an extrusion other than (0, 0, +-1)
    std::uint64_t first_tilted_line = 0;
    std::string first_tilted_kind;
};

// The layer "0", whose entities inside a block take the INSERT's layer.
inline constexpr std::uint32_t kLayerZero = 0;

// No coordinate, radius or scale of a file may be larger than this.
inline constexpr double kLargestNumber = 1e12;

// Most curves a drawing may hold once its blocks are inserted.
inline constexpr std::uint64_t kMostCurves = 1'000'000;

// Most levels of blocks inside blocks.
inline constexpr std::size_t kDeepestNesting = 100;

// Reads the sections of an ASCII DXF stream: the header's units, the layer
// table, the blocks and the model space's entities. Refuses, with its line,
// anything the format does not allow or that cannot be measured.
DrawingSource ReadSource(std::istream& in);

}  // namespace velmora
