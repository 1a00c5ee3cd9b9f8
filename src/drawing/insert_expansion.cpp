/*
 * Flattens a drawing's block INSERTs into one CurveStore of placed curves. Resolve ties each
 * INSERT to its block by upper-cased name. Check then walks the blocks reachable from the model
 * space, post-order and without recursion, refusing rings, nesting that is too deep and curve
 * totals over the limit, and records each block's span and skip counts in facts_. Place relies on
 * those counts to copy every block's curves under the composed map of each array copy, again with
 * an explicit stack. Counts saturate instead of wrapping, and the cancel flag is checked before
 * each copy.
 */
#include "drawing/insert_expansion.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "drawing/drawing.h"
#include "drawing/read_problem.h"
#include "engine/text_forms.h"

namespace velmora {
namespace {

// Half the maximum, so that Plus of two saturated counts still cannot wrap before min clamps it.
constexpr std::uint64_t kSaturated = std::numeric_limits<std::uint64_t>::max() / 2;

// Multiplies counts, giving kSaturated once the product would pass it; for example 2^40 times 2^30
// is 2^70, which yields kSaturated.
std::uint64_t Times(std::uint64_t a, std::uint64_t b) {
    if (a == 0 || b == 0) {
        return 0;
    }
    return a > kSaturated / b ? kSaturated : a * b;
}

std::uint64_t Plus(std::uint64_t a, std::uint64_t b) {
    return std::min(kSaturated, a + b);
}

// Copies one INSERT places: columns times rows, saturated; zero when either is zero.
std::uint64_t Copies(const SourceInsert& insert) {
    return Times(static_cast<std::uint64_t>(insert.columns),
                 static_cast<std::uint64_t>(insert.rows));
}

// A spline of a block under a map that stretches it unevenly: its length
// depends only on how the map stretches, a_x^2 + a_y^2, a_x b_x + a_y b_y and
// b_x^2 + b_y^2 for the images a and b of the two axes, not on where it
// moves the spline.
struct StretchedSpline {
    std::size_t block;
    std::size_t curve;
    double xx;
    double xy;
    double yy;
    bool operator==(const StretchedSpline&) const = default;
};

// Mixes the block and curve indices with the bit patterns of the three stretch terms, so keys that
// compare equal also hash equal.
struct StretchedSplineHash {
    std::size_t operator()(const StretchedSpline& s) const {
        std::uint64_t h = s.block * 0x9E3779B97F4A7C15ull ^ s.curve;
        for (const double value : {s.xx, s.xy, s.yy}) {
            // Plus 0 makes -0 the +0 it equals.
            h = (h ^ std::bit_cast<std::uint64_t>(value + 0.0)) * 0xBF58476D1CE4E5B9ull;
            h ^= h >> 29;
        }
        return static_cast<std::size_t>(h);
    }
};

// The farthest a placed curve may lie from the origin.
constexpr double kFarthest = 1e15;

// Totals for one block with all its inserts expanded, each nested count multiplied by its INSERT's
// copies.
struct Facts {
    std::uint64_t spans = 0;  // curves once placed, splines by their spans
    std::map<std::string, std::uint64_t> skipped;
};

class Expansion {
  public:
    Expansion(DrawingSource& source, const std::atomic<bool>* cancel)
        : source_(source), cancel_(cancel) {}

    CurveStore Run(std::map<std::string, std::uint64_t>& skipped);

  private:
    // A node equal to the number of blocks stands for the model space, so nodes run from 0 to
    // blocks.size() inclusive.
    SourceBlock& Block(std::size_t node) {
        return node == source_.blocks.size() ? source_.model : source_.blocks[node];
    }
    void Resolve();
    void Check();
    [[noreturn]] void RefuseRing(const std::vector<std::size_t>& path, std::size_t from,
                                 std::uint64_t line);
    void Place(CurveStore& out);

    DrawingSource& source_;
    const std::atomic<bool>* cancel_;
    std::vector<Facts> facts_;
};

// Must run before Check and Place, which read block_index; an unknown name is refused at the
// INSERT's line.
void Expansion::Resolve() {
    for (std::size_t node = 0; node <= source_.blocks.size(); ++node) {
        for (SourceInsert& insert : Block(node).inserts) {
            const auto found = source_.block_index.find(UpperAscii(insert.block));
            if (found == source_.block_index.end()) {
                Refuse(insert.line, "an INSERT of block " + Quoted(insert.block) +
                                        ", which the drawing does not define");
            }
            insert.block_index = found->second;
        }
    }
}

// `from` is where the repeated block sits in `path`, and the blocks after it form the ring. With
// path model, A, B, C and C inserting A, `from` is 1 and the message names B and C. When the
// repeated block is the last on the path, it inserts itself directly.
void Expansion::RefuseRing(const std::vector<std::size_t>& path, std::size_t from,
                           std::uint64_t line) {
    const std::string& name = Block(path[from]).name;
    if (from + 1 == path.size()) {
        Refuse(line, "block " + Quoted(name) + " inserts itself");
    }
    std::string through;
    for (std::size_t i = from + 1; i < path.size(); ++i) {
        through += (i > from + 1 ? ", " : "") + Quoted(Block(path[i]).name);
    }
    Refuse(line, "block " + Quoted(name) + " inserts itself through " + through);
}

// Walks the blocks that the model space reaches, deepest first, without
// recursion, and works out how many curves each places.
void Expansion::Check() {
    const std::size_t model = source_.blocks.size();
    enum class State : std::uint8_t { New, Open, Done };
    // New is unvisited, Open is on the current path, and Done has its facts_ complete; reaching an
    // Open block means a ring.
    std::vector<State> state(model + 1, State::New);
    facts_.assign(model + 1, Facts{});
    struct Step {
        std::size_t node;
        std::size_t next_insert;
    };
    std::vector<Step> stack{{model, 0}};
    std::vector<std::size_t> path{model};
    state[model] = State::Open;
    while (!stack.empty()) {
        const std::size_t node = stack.back().node;
        SourceBlock& block = Block(node);
        if (stack.back().next_insert < block.inserts.size()) {
            const SourceInsert& insert = block.inserts[stack.back().next_insert++];
            const std::size_t child = insert.block_index;
            // A block already done is counted from facts_ and is not walked again, however many
            // INSERTs name it.
            if (state[child] == State::Done) {
                continue;
            }
            if (state[child] == State::Open) {
                const auto at = std::find(path.begin(), path.end(), child);
                RefuseRing(path, static_cast<std::size_t>(at - path.begin()), insert.line);
            }
            // The stack depth is the nesting of the block about to be opened.
            if (stack.size() > kDeepestNesting) {
                Refuse(insert.line, "blocks are nested more than " + WholeText(kDeepestNesting) +
                                        " deep (block " + Quoted(Block(child).name) + ")");
            }
            state[child] = State::Open;
            stack.push_back({child, 0});
            path.push_back(child);
            continue;
        }
        // Reached once all of this block's inserts are Done, so every facts_ read below is final.
        Facts facts;
        facts.spans = block.spans;
        facts.skipped = block.skipped;
        for (const SourceInsert& insert : block.inserts) {
            const Facts& inner = facts_[insert.block_index];
            const std::uint64_t copies = Copies(insert);
            // Checked after each INSERT so the refusal names the INSERT that pushed the total past
            // kMostCurves.
            facts.spans = Plus(facts.spans, Times(copies, inner.spans));
            if (facts.spans > kMostCurves) {
                Refuse(insert.line,
                       "more than " + GroupedWholeText(kMostCurves) +
                           " curves once the blocks are inserted (this INSERT places " +
                           std::to_string(copies) + " copies of block " +
                           Quoted(Block(insert.block_index).name) + ")");
            }
            for (const auto& [kind, count] : inner.skipped) {
                std::uint64_t& total = facts.skipped[kind];
                total = Plus(total, Times(copies, count));
            }
        }
        facts_[node] = std::move(facts);
        state[node] = State::Done;
        stack.pop_back();
        path.pop_back();
    }
}

// Places curves in file order, an INSERT's nested inserts placed fully before its next copy,
// because each copy pushes its block's inserts on top of the stack.
void Expansion::Place(CurveStore& out) {
    // One INSERT being placed copy by copy, under the map and layer of the
    // block that holds it.
    struct Work {
        std::size_t holder;
        std::size_t insert;
        Affine outer;
        std::uint32_t outer_layer;
        std::uint64_t top_line;
        std::uint64_t next_copy;
    };
    std::vector<Work> stack;
    std::unordered_map<StretchedSpline, double, StretchedSplineHash> spline_lengths;
    const std::size_t model = source_.blocks.size();
    auto push_inserts = [&](std::size_t node, const Affine& map, std::uint32_t layer,
                            std::uint64_t top_line) {
        const SourceBlock& block = Block(node);
        // Pushed last to first, so the first INSERT is popped first.
        for (std::size_t i = block.inserts.size(); i-- > 0;) {
            const SourceInsert& insert = block.inserts[i];
            // Blocks that place no curves are skipped whole.
            if (facts_[insert.block_index].spans > 0) {
                // top_line keeps the line of the model-space INSERT that led here, so errors in
                // nested blocks point at it; 0 marks the model level.
                stack.push_back({node, i, map, layer, top_line == 0 ? insert.line : top_line, 0});
            }
        }
    };
    push_inserts(model, Affine{}, kLayerZero, 0);
    while (!stack.empty()) {
        // A copy, because the push below can move the stack's storage.
        Work work = stack.back();
        const SourceInsert& insert = Block(work.holder).inserts[work.insert];
        const std::uint64_t copies = Copies(insert);
        if (work.next_copy >= copies) {
            stack.pop_back();
            continue;
        }
        // A drawing may place a million copies, a second or more of work:
        // the reader's other thread may stop it between two.
        if (cancel_ != nullptr && cancel_->load(std::memory_order_relaxed)) {
            Refuse(0, kReadingCancelled);
        }
        // `work` still holds the copy's index from 0. With 3 columns, copy 4 lies in column 1, row
        // 1.
        ++stack.back().next_copy;
        const auto column =
            static_cast<double>(work.next_copy % static_cast<std::uint64_t>(insert.columns));
        const auto row =
            static_cast<double>(work.next_copy / static_cast<std::uint64_t>(insert.columns));
        const SourceBlock& block = Block(insert.block_index);
        Affine map = work.outer;
        if (insert.mirrored) {
            map = map.After(Affine::Scale(-1.0, 1.0));
        }
        // A block point first has the base subtracted, then is scaled, shifted by its array cell,
        // rotated, moved to the position, mirrored in x if set, and finally mapped by the outer
        // map.
        map = map.After(Affine::Translation(insert.position.x, insert.position.y))
                  .After(Affine::Rotation(insert.rotation_degrees * std::numbers::pi / 180.0))
                  .After(
                      Affine::Translation(column * insert.column_spacing, row * insert.row_spacing))
                  .After(Affine::Scale(insert.x_scale, insert.y_scale))
                  .After(Affine::Translation(-block.base.x, -block.base.y));
        // Layer zero takes the layer of whatever holds it; the same rule applies to each curve
        // below.
        const std::uint32_t layer = insert.layer == kLayerZero ? work.outer_layer : insert.layer;
        // SimilarityScale is negative for a map that does not keep angles, where a spline's length
        // has to be worked out again.
        const bool stretched = map.SimilarityScale() < 0.0;
        for (std::size_t i = 0; i < block.curves.curves.size(); ++i) {
            const Curve& curve = block.curves.curves[i];
            const std::uint32_t curve_layer = curve.layer == kLayerZero ? layer : curve.layer;
            if (stretched && curve.kind == CurveKind::Spline) {
                // The copies of an array differ only in where they lie:
                // their spline's length is worked out once.
                const StretchedSpline key{insert.block_index, i, map.a * map.a + map.c * map.c,
                                          map.a * map.b + map.c * map.d,
                                          map.b * map.b + map.d * map.d};
                // The first copy with this stretch computes the length, and later copies reuse it.
                // The stored value is read back from the curve just added.
                const auto [known, added] = spline_lengths.try_emplace(key, 0.0);
                out.AddMapped(block.curves, curve, map, curve_layer,
                              added ? std::nullopt : std::optional<double>(known->second));
                known->second = out.curves.back().length;
            } else {
                out.AddMapped(block.curves, curve, map, curve_layer);
            }
            const Curve& placed = out.curves.back();
            // Written as a negated test so that a NaN coordinate fails it too.
            if (!(std::abs(placed.start.x) <= kFarthest && std::abs(placed.start.y) <= kFarthest &&
                  std::abs(placed.end.x) <= kFarthest && std::abs(placed.end.y) <= kFarthest &&
                  std::isfinite(placed.length))) {
                Refuse(work.top_line, "this INSERT places a curve of block " + Quoted(block.name) +
                                          " farther than 1e15 from the origin");
            }
        }
        push_inserts(insert.block_index, map, layer, work.top_line);
    }
}

// Resolve, Check and Place must run in this order, since each relies on what the one before fills
// in.
CurveStore Expansion::Run(std::map<std::string, std::uint64_t>& skipped) {
    Resolve();
    Check();
    const std::size_t model = source_.blocks.size();
    // Adds the model's totals, multiplied out through all inserts, to what the caller has already
    // counted.
    for (const auto& [kind, count] : facts_[model].skipped) {
        skipped[kind] = Plus(skipped[kind], count);
    }
    // The model's own curves come first in the result, and the source keeps an empty store in
    // their place.
    CurveStore out = std::move(source_.model.curves);
    source_.model.curves = CurveStore{};
    Place(out);
    return out;
}

}  // namespace

// Expands every INSERT reached from the model space into one store, updating the source's INSERTs
// with their block indices and emptying its model curves.
CurveStore InsertBlocks(DrawingSource& source, std::map<std::string, std::uint64_t>& skipped,
                        const std::atomic<bool>* cancel) {
    Expansion expansion(source, cancel);
    return expansion.Run(skipped);
}

}  // namespace velmora
