// Measure: joins the curves of the counted layers into contours and adds
// them up. Ends that meet within the tolerance are found through a hash of
// grid cells, duplicates through a hash of their ends, and overlapping lines
// through a sort of their carrying lines, so that a drawing of n pieces
// costs O(n log n).

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numbers>
#include <numeric>
#include <optional>
#include <unordered_map>
#include <utility>

#include "drawing/drawing.h"
#include "drawing/measurements_text.h"

namespace velmora {
namespace {

constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

// A number for a note: at most so many decimals, whatever the locale.
std::string Figure(double number, int decimals = 4) {
    std::string figure = FixedText(number, decimals);
    while (figure.find('.') != std::string::npos &&
           (figure.back() == '0' || figure.back() == '.')) {
        const bool point = figure.back() == '.';
        figure.pop_back();
        if (point) {
            break;
        }
    }
    return figure;
}

// "1 piece", "2 pieces".
std::string Counted(std::size_t count, std::string_view one, std::string_view more) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : more);
}

double Cross(Point a, Point b) {
    return a.x * b.y - a.y * b.x;
}

double Dot(Point a, Point b) {
    return a.x * b.x + a.y * b.y;
}

// A grid cell's coordinate, kept within what an integer holds: far cells
// share a coordinate, which costs comparisons, never a wrong join.
std::int64_t CellOf(double value, double cell) {
    const double index = std::floor(value / cell);
    return static_cast<std::int64_t>(std::clamp(index, -4e18, 4e18));
}

std::uint64_t Mix(std::uint64_t a, std::uint64_t b) {
    std::uint64_t h = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull + (a << 6) + (a >> 2));
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
    return h;
}

// Points gathered into nodes: a point within the tolerance of a node's
// first point belongs to it. Square cells of sixteen tolerances hold the
// nodes, in an open-addressed table of the first node of each cell (whose
// point tells the cell), so that the table is small: a point looks in the
// cells that its tolerance reaches, mostly its own alone.
class Nodes {
  public:
    Nodes(double tolerance, std::size_t expected)
        : tolerance_(tolerance), cell_(tolerance > 0.0 ? 16.0 * tolerance : 1e-6) {
        std::size_t size = 16;
        while (size < 2 * expected) {
            size *= 2;
        }
        heads_.assign(size, kNone);
        points_.reserve(expected);
        next_.reserve(expected);
    }

    // The node of a point, and how far the point lies from the node's first
    // point.
    std::uint32_t Find(Point p, double& off) {
        // Pieces mostly follow one another: the nodes last found first.
        for (std::uint32_t node : recent_) {
            if (node != kNone) {
                const double distance = Distance(points_[node], p);
                if (distance <= tolerance_) {
                    off = distance;
                    return node;
                }
            }
        }
        const std::uint32_t node = Search(p, off);
        recent_[next_recent_] = node;
        next_recent_ = (next_recent_ + 1) % recent_.size();
        return node;
    }

    // Asks the memory for the table's place of a point about to be found.
    void Prefetch(Point p) const { __builtin_prefetch(&heads_[Home(CellOfPoint(p))]); }

    std::size_t size() const { return points_.size(); }
    Point point(std::uint32_t node) const { return points_[node]; }

  private:
    struct Cell {
        std::int64_t x;
        std::int64_t y;
        bool operator==(const Cell&) const = default;
    };

    Cell CellOfPoint(Point p) const { return {CellOf(p.x, cell_), CellOf(p.y, cell_)}; }

    std::size_t Home(Cell cell) const {
        return Mix(static_cast<std::uint64_t>(cell.x), static_cast<std::uint64_t>(cell.y)) &
               (heads_.size() - 1);
    }

    // The place of a cell in the table: its first node's, or the empty place
    // where it would go.
    std::size_t Place(Cell cell) const {
        for (std::size_t at = Home(cell);; at = (at + 1) & (heads_.size() - 1)) {
            const std::uint32_t head = heads_[at];
            if (head == kNone || CellOfPoint(points_[head]) == cell) {
                return at;
            }
        }
    }

    std::uint32_t Search(Point p, double& off) {
        const Cell own = CellOfPoint(p);
        const Cell low = CellOfPoint({p.x - tolerance_, p.y - tolerance_});
        const Cell high = CellOfPoint({p.x + tolerance_, p.y + tolerance_});
        // The point's own cell first: ends that meet exactly share it. The
        // tolerance reaches at most one more cell across and one along.
        const std::int64_t xs[2] = {own.x, low.x != own.x ? low.x : high.x};
        const std::int64_t ys[2] = {own.y, low.y != own.y ? low.y : high.y};
        const int across = xs[1] != own.x ? 2 : 1;
        const int along = ys[1] != own.y ? 2 : 1;
        for (int i = 0; i < across; ++i) {
            for (int j = 0; j < along; ++j) {
                const std::uint32_t head = heads_[Place({xs[i], ys[j]})];
                for (std::uint32_t node = head; node != kNone; node = next_[node]) {
                    const double distance = Distance(points_[node], p);
                    if (distance <= tolerance_) {
                        off = distance;
                        return node;
                    }
                }
            }
        }
        off = 0.0;
        if (2 * (used_ + 1) > heads_.size()) {
            Grow();
        }
        const auto node = static_cast<std::uint32_t>(points_.size());
        const std::size_t at = Place(own);
        points_.push_back(p);
        next_.push_back(heads_[at]);
        used_ += heads_[at] == kNone ? 1 : 0;
        heads_[at] = node;
        return node;
    }

    void Grow() {
        std::vector<std::uint32_t> old = std::move(heads_);
        heads_.assign(old.size() * 2, kNone);
        for (std::uint32_t head : old) {
            if (head != kNone) {
                heads_[Place(CellOfPoint(points_[head]))] = head;
            }
        }
    }

    double tolerance_;
    double cell_;
    std::vector<std::uint32_t> heads_;
    std::size_t used_ = 0;
    std::vector<Point> points_;
    std::vector<std::uint32_t> next_;
    std::array<std::uint32_t, 4> recent_{kNone, kNone, kNone, kNone};
    std::size_t next_recent_ = 0;
};

class UnionFind {
  public:
    explicit UnionFind(std::size_t size) : parent_(size) {
        std::iota(parent_.begin(), parent_.end(), 0u);
    }
    std::uint32_t Root(std::uint32_t x) {
        while (parent_[x] != x) {
            parent_[x] = parent_[parent_[x]];
            x = parent_[x];
        }
        return x;
    }
    void Join(std::uint32_t a, std::uint32_t b) {
        a = Root(a);
        b = Root(b);
        if (a != b) {
            parent_[std::max(a, b)] = std::min(a, b);
        }
    }

  private:
    std::vector<std::uint32_t> parent_;
};

// A cancel is looked at once in so many turns of a long loop.
constexpr std::size_t kCancelStride = 1 << 14;

bool Cancelled(const std::atomic<bool>* cancel) {
    return cancel != nullptr && cancel->load(std::memory_order_relaxed);
}

bool CancelledAt(std::size_t turn, const std::atomic<bool>* cancel) {
    return turn % kCancelStride == 0 && Cancelled(cancel);
}

// Lines that lie on one carrying line and overlap by more than the
// tolerance are cut once: each group is replaced by the pieces between its
// ends. Lines are sorted into cells of their direction and their distance
// from the origin, and within a cell by where they begin along it; a line
// is compared only with lines of its own and the next cells whose extent
// overlaps its own, so that the many lines along one edge of a nest of parts
// cost a sort, not a comparison of each with each. Of two lines on one
// carrying line, the one that ends first is compared with no later line:
// the other reaches over all of it that is left, so that a stack of copies
// of one line costs as little as one line.
struct MergedLines {
    std::size_t merged = 0;  // lines counted once
    // Some line lay along more lines at once than are compared, so that
    // overlaps among them may be cut twice.
    bool crowded = false;
};

// A raised `cancel` stops it with what it has merged so far.
MergedLines MergeOverlappingLines(CurveStore& work, std::vector<char>& removed, double tolerance,
                                  const std::atomic<bool>* cancel) {
    constexpr double kAngleCell = 1e-8;  // radians
    constexpr double kPi = std::numbers::pi;
    const auto angle_cells = static_cast<std::int64_t>(std::ceil(kPi / kAngleCell));
    const double offset_cell = tolerance > 0.0 ? tolerance : 1e-9;
    struct Entry {
        std::int64_t angle;
        std::int64_t offset;
        double from;  // the extent along the cell's direction
        double to;
        std::uint32_t line;
    };
    auto key_less = [](const Entry& a, const Entry& b) {
        return a.angle != b.angle ? a.angle < b.angle : a.offset < b.offset;
    };
    std::vector<Entry> entries;
    std::vector<std::uint32_t> lines;
    const std::size_t count = work.curves.size();
    std::vector<std::uint32_t> group_of(count, kNone);  // line -> index in lines
    std::size_t line_count = 0;
    for (std::size_t i = 0; i < count; ++i) {
        line_count += work.curves[i].kind == CurveKind::Line && !removed[i] ? 1 : 0;
    }
    entries.reserve(line_count);
    lines.reserve(line_count);
    for (std::size_t i = 0; i < count; ++i) {
        const Curve& curve = work.curves[i];
        if (curve.kind != CurveKind::Line || removed[i]) {
            continue;
        }
        Point u = (1.0 / curve.length) * (curve.end - curve.start);
        if (u.x < 0.0 || (u.x == 0.0 && u.y < 0.0)) {
            u = -1.0 * u;
        }
        const double angle = std::atan2(u.y, u.x);  // in (-pi/2, pi/2]
        const double offset = Cross(u, curve.start);
        const auto cell = std::clamp<std::int64_t>(
            static_cast<std::int64_t>(std::floor((angle + kPi / 2.0) / kAngleCell)), 0,
            angle_cells - 1);
        const double a = Dot(u, curve.start);
        const double b = Dot(u, curve.end);
        const auto line = static_cast<std::uint32_t>(i);
        entries.push_back(
            {cell, CellOf(offset, offset_cell), std::min(a, b), std::max(a, b), line});
        if (cell == 0) {
            // Near vertical the other way round: seen again past the last cell.
            entries.push_back({angle_cells, CellOf(-offset, offset_cell), -std::max(a, b),
                               -std::min(a, b), line});
        }
        group_of[i] = static_cast<std::uint32_t>(lines.size());
        lines.push_back(line);
    }
    if (lines.size() < 2 || Cancelled(cancel)) {
        return {};
    }
    std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        return key_less(a, b) || (!key_less(b, a) && a.from < b.from);
    });
    if (Cancelled(cancel)) {
        return {};
    }

    UnionFind groups(lines.size());
    bool any = false;
    // Whether two lines lie on one carrying line, joining them when they
    // also overlap by more than the tolerance.
    auto on_one_line = [&](std::uint32_t a, std::uint32_t b) {
        const Curve* longer = &work.curves[a];
        const Curve* shorter = &work.curves[b];
        if (shorter->length > longer->length) {
            std::swap(longer, shorter);
        }
        const Point u = (1.0 / longer->length) * (longer->end - longer->start);
        if (std::abs(Cross(u, shorter->start - longer->start)) > tolerance ||
            std::abs(Cross(u, shorter->end - longer->start)) > tolerance) {
            return false;
        }
        const double t0 = Dot(u, shorter->start - longer->start);
        const double t1 = Dot(u, shorter->end - longer->start);
        const double shared =
            std::min(std::max(t0, t1), longer->length) - std::max(std::min(t0, t1), 0.0);
        if (shared > tolerance && shared > 0.0) {
            groups.Join(group_of[a], group_of[b]);
            any = true;
        }
        return true;
    };
    // Runs of entries with one key, and a search for the run of a key.
    struct Run {
        std::size_t begin;
        std::size_t end;
    };
    std::vector<Run> runs;
    for (std::size_t i = 0; i < entries.size();) {
        std::size_t j = i + 1;
        while (j < entries.size() && !key_less(entries[i], entries[j])) {
            ++j;
        }
        runs.push_back({i, j});
        i = j;
    }
    auto find_run = [&](std::int64_t angle, std::int64_t offset) -> const Run* {
        const Entry probe{angle, offset, 0.0, 0.0, 0};
        const auto at = std::lower_bound(
            runs.begin(), runs.end(), probe,
            [&](const Run& run, const Entry& key) { return key_less(entries[run.begin], key); });
        if (at == runs.end() || key_less(probe, entries[at->begin])) {
            return nullptr;
        }
        return &*at;
    };
    // The pairs of two runs (or of one run with itself) whose extents overlap
    // by more than half the tolerance, less a margin for the small turn
    // between cells: a sweep over both in order of where they begin.
    // Lines that overlap one point without lying on one carrying line (a fan
    // of very long lines turned by less than a cell) are compared up to this
    // many at a time.
    constexpr std::size_t kMostActive = 64;
    bool crowded = false;
    std::vector<std::uint32_t> active;
    auto sweep = [&](const Run& a, const Run* b) {
        active.clear();
        std::size_t i = a.begin;
        std::size_t j = b != nullptr ? b->begin : 0;
        const std::size_t j_end = b != nullptr ? b->end : 0;
        while (i < a.end || j < j_end) {
            const bool from_a = j >= j_end || (i < a.end && entries[i].from <= entries[j].from);
            const std::size_t now = from_a ? i++ : j++;
            const Entry& e = entries[now];
            const double margin = tolerance / 2.0 - 1e-7 * std::abs(e.from);
            std::size_t kept = 0;
            for (std::uint32_t k : active) {
                if (entries[k].to > e.from + margin) {
                    active[kept++] = k;
                }
            }
            active.resize(kept);
            // Of two lines on one carrying line, the one that ends first
            // leaves the sweep: the other reaches over what is left of it.
            // Any later line begins past the start of both, so it shares no
            // more with the one left out than with the one kept, and when
            // the two did not overlap by the tolerance, the one left out
            // cannot overlap a later line by it either. Two lines of one
            // run are compared again when it is swept with the next: only
            // so does a stack of copies stay one line there too.
            bool covered = false;
            for (std::size_t k = 0; k < active.size();) {
                const Entry& other = entries[active[k]];
                if (other.line == e.line || !on_one_line(e.line, other.line)) {
                    ++k;
                } else if (other.to <= e.to) {
                    active[k] = active.back();
                    active.pop_back();
                } else {
                    covered = true;
                    ++k;
                }
            }
            if (!covered) {
                if (active.size() == kMostActive) {
                    active.erase(active.begin());
                    crowded = true;
                }
                active.push_back(static_cast<std::uint32_t>(now));
            }
        }
    };
    std::size_t turn = 0;
    for (const Run& run : runs) {
        if (CancelledAt(turn++, cancel)) {
            return {};
        }
        const Entry& key = entries[run.begin];
        sweep(run, nullptr);
        const std::pair<std::int64_t, std::int64_t> neighbours[] = {
            {key.angle, key.offset + 1},
            {key.angle + 1, key.offset - 1},
            {key.angle + 1, key.offset},
            {key.angle + 1, key.offset + 1}};
        for (const auto& [angle, offset] : neighbours) {
            if (const Run* other = find_run(angle, offset)) {
                sweep(run, other);
            }
        }
    }
    if (!any) {
        return {0, crowded};
    }
    // The members of each group of two or more.
    std::vector<std::vector<std::uint32_t>> members(lines.size());
    for (std::uint32_t k = 0; k < lines.size(); ++k) {
        members[groups.Root(k)].push_back(lines[k]);
    }
    std::size_t merged = 0;
    for (const std::vector<std::uint32_t>& group : members) {
        if (group.size() < 2) {
            continue;
        }
        merged += group.size() - 1;
        std::uint32_t carrier = group[0];
        for (std::uint32_t line : group) {
            if (work.curves[line].length > work.curves[carrier].length) {
                carrier = line;
            }
        }
        const Point origin = work.curves[carrier].start;
        const Point u = (1.0 / work.curves[carrier].length) * (work.curves[carrier].end - origin);
        struct Break {
            double t;
            Point at;
        };
        struct Span {
            double from;
            double to;
            std::uint32_t layer;
        };
        std::vector<Break> breaks;
        std::vector<Span> spans;
        for (std::uint32_t line : group) {
            const Curve& curve = work.curves[line];
            const double a = Dot(u, curve.start - origin);
            const double b = Dot(u, curve.end - origin);
            breaks.push_back({a, curve.start});
            breaks.push_back({b, curve.end});
            spans.push_back({std::min(a, b), std::max(a, b), curve.layer});
            removed[line] = 1;
        }
        std::sort(breaks.begin(), breaks.end(),
                  [](const Break& x, const Break& y) { return x.t < y.t; });
        std::sort(spans.begin(), spans.end(),
                  [](const Span& x, const Span& y) { return x.from < y.from; });
        std::vector<Break> kept{breaks[0]};
        for (const Break& b : breaks) {
            if (b.t - kept.back().t > tolerance && b.t > kept.back().t) {
                kept.push_back(b);
            }
        }
        // Each piece takes the layer of the line reaching farthest over it.
        std::size_t next_span = 0;
        std::size_t farthest = 0;
        for (std::size_t k = 0; k + 1 < kept.size(); ++k) {
            const double middle = (kept[k].t + kept[k + 1].t) / 2.0;
            while (next_span < spans.size() && spans[next_span].from <= middle) {
                if (spans[next_span].to > spans[farthest].to || next_span == 0) {
                    farthest = next_span;
                }
                ++next_span;
            }
            // The pieces take the places of the group's lines first.
            if (k < group.size()) {
                const Point from = kept[k].at;
                const Point to = kept[k + 1].at;
                work.curves[group[k]] = {CurveKind::Line,   spans[farthest].layer, 0, from, to,
                                         Distance(from, to)};
                removed[group[k]] = 0;
            } else {
                work.AddLine(kept[k].at, kept[k + 1].at, spans[farthest].layer);
                removed.push_back(0);
            }
        }
    }
    return {merged, crowded};
}

bool IsWholeCircle(const CurveStore& work, const Curve& curve) {
    return curve.kind == CurveKind::Arc &&
           std::abs(work.arcs[curve.shape].sweep) >= 2.0 * std::numbers::pi - 1e-12;
}

// What the steps of a measure hand on to one another.
struct Work {
    double scale = 1.0;
    double tolerance = 0.0;
    std::vector<char> counted;  // by layer
    // Every curve of a layer, counted or not, in inches.
    std::vector<double> raw_length;
    std::vector<std::size_t> raw_pieces;
    CurveStore curves;  // the counted ones, in inches
    std::vector<char> removed;
    MergedLines merged_lines;
    std::optional<Nodes> nodes;
    std::vector<std::uint32_t> start_node;
    std::vector<std::uint32_t> end_node;
    double widest_gap = 0.0;
    std::vector<std::uint32_t> order;  // the pieces, contour by contour
    std::vector<std::vector<std::uint32_t>> contour_layers;
    std::vector<double> layer_length;  // of the pieces cut
};

// The layers counted, and their curves in inches, less those without
// length.
bool Collect(const DrawingContent& content, const MeasureOptions& options, Drawing& drawing,
             Work& work, const std::atomic<bool>* cancel) {
    drawing.units = options.units.value_or(content.units);
    drawing.units_given = options.units.has_value();
    drawing.skipped = content.skipped;
    drawing.notes = content.notes;
    work.scale = InchesPer(drawing.units);
    work.tolerance = std::max(0.0, options.tolerance_in);
    if (drawing.units == Units::Unknown) {
        drawing.notes.push_back(
            "The drawing does not say its units: its numbers are taken as inches");
    }

    const std::size_t layer_count = content.layers.size();
    work.counted.assign(layer_count, 0);
    if (options.layers) {
        std::vector<std::string> wanted;
        for (const std::string& name : *options.layers) {
            wanted.push_back(UpperAscii(name));
        }
        for (std::size_t i = 0; i < layer_count; ++i) {
            work.counted[i] = std::find(wanted.begin(), wanted.end(),
                                        UpperAscii(content.layers[i].name)) != wanted.end();
        }
    } else {
        for (std::size_t i = 0; i < layer_count; ++i) {
            work.counted[i] = content.layers[i].on && !content.layers[i].frozen;
        }
    }

    work.raw_length.assign(layer_count, 0.0);
    work.raw_pieces.assign(layer_count, 0);
    // Room for the few pieces that overlapping lines may add.
    work.curves.curves.reserve(content.curves.curves.size() + content.curves.curves.size() / 64 +
                               16);
    const double scale = work.scale;
    const double tolerance = work.tolerance;
    std::size_t turn = 0;
    for (const Curve& curve : content.curves.curves) {
        if (CancelledAt(turn++, cancel)) {
            return false;
        }
        const double length = scale * curve.length;
        work.raw_length[curve.layer] += length;
        ++work.raw_pieces[curve.layer];
        if (!work.counted[curve.layer]) {
            continue;
        }
        if (!(length > 0.0) || length < tolerance) {
            ++drawing.zero_length;
            continue;
        }
        work.curves.AddScaled(content.curves, curve, scale, curve.layer);
    }
    return true;
}

// Duplicate arcs, ellipses and splines: the same kind between the same
// nodes, through the same middle; whole circles by centre and radius.
// Sorted by that key, a curve is compared only with those of its key.
void RemoveDuplicateCurves(Work& work, Drawing& drawing) {
    const CurveStore& curves = work.curves;
    const double tolerance = work.tolerance;
    const std::size_t count = curves.curves.size();
    std::vector<char>& removed = work.removed;
    Nodes centres(tolerance, 16);
    struct Keyed {
        std::uint64_t key;
        double order;  // the radius of a circle, else the x of the middle
        std::uint32_t curve;
    };
    std::vector<Keyed> keyed;
    for (std::size_t i = 0; i < count; ++i) {
        const Curve& curve = curves.curves[i];
        if (removed[i] || curve.kind == CurveKind::Line) {
            continue;
        }
        std::uint64_t key = 0;
        if (IsWholeCircle(curves, curve)) {
            double off = 0.0;
            key = Mix(centres.Find(curves.arcs[curve.shape].centre, off), 1ull << 40);
        } else {
            const std::uint64_t low = std::min(work.start_node[i], work.end_node[i]);
            const std::uint64_t high = std::max(work.start_node[i], work.end_node[i]);
            key = Mix(low << 32 | high, static_cast<std::uint64_t>(curve.kind));
        }
        const double order = IsWholeCircle(curves, curve) ? curves.arcs[curve.shape].radius
                                                          : MiddleOf(curves, curve).x;
        keyed.push_back({key, order, static_cast<std::uint32_t>(i)});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return a.key != b.key ? a.key < b.key : a.order < b.order;
    });
    auto same = [&](std::uint32_t a, std::uint32_t b) {
        const Curve& x = curves.curves[a];
        const Curve& y = curves.curves[b];
        if (x.kind != y.kind) {
            return false;
        }
        const bool circle = IsWholeCircle(curves, x);
        if (x.kind == CurveKind::Arc) {
            const ArcShape& p = curves.arcs[x.shape];
            const ArcShape& q = curves.arcs[y.shape];
            if (Distance(p.centre, q.centre) > tolerance ||
                std::abs(p.radius - q.radius) > tolerance || circle != IsWholeCircle(curves, y)) {
                return false;
            }
        }
        return circle || Distance(MiddleOf(curves, x), MiddleOf(curves, y)) <= tolerance;
    };
    std::vector<std::size_t> kept;
    for (std::size_t begin = 0; begin < keyed.size();) {
        std::size_t end = begin + 1;
        while (end < keyed.size() && keyed[end].key == keyed[begin].key) {
            ++end;
        }
        // Each curve against the kept ones whose order is within the
        // tolerance of its own.
        kept.clear();
        for (std::size_t i = begin; i < end; ++i) {
            bool duplicate = false;
            for (std::size_t k = kept.size(); k-- > 0;) {
                if (keyed[i].order - keyed[kept[k]].order > tolerance) {
                    break;
                }
                if (same(keyed[i].curve, keyed[kept[k]].curve)) {
                    duplicate = true;
                    break;
                }
            }
            if (duplicate) {
                removed[keyed[i].curve] = 1;
                ++drawing.duplicates;
            } else {
                kept.push_back(i);
            }
        }
        begin = end;
    }
}

// Ends that meet joined into nodes, and what is cut once taken out:
// overlapping lines, and duplicates of other curves.
bool Join(Work& work, Drawing& drawing, const std::atomic<bool>* cancel) {
    work.removed.assign(work.curves.curves.size(), 0);
    work.merged_lines = MergeOverlappingLines(work.curves, work.removed, work.tolerance, cancel);
    drawing.duplicates += work.merged_lines.merged;
    if (Cancelled(cancel)) {
        return false;
    }

    const std::size_t count = work.curves.curves.size();
    const std::vector<Curve>& curves = work.curves.curves;
    work.nodes.emplace(work.tolerance, count);
    Nodes& nodes = *work.nodes;
    work.start_node.assign(count, kNone);
    work.end_node.assign(count, kNone);
    const double noticed = work.tolerance / 1000.0;
    constexpr std::size_t kAhead = 16;
    for (std::size_t i = 0; i < count; ++i) {
        if (CancelledAt(i, cancel)) {
            return false;
        }
        if (i + kAhead < count) {
            nodes.Prefetch(curves[i + kAhead].start);
            nodes.Prefetch(curves[i + kAhead].end);
        }
        if (work.removed[i]) {
            continue;
        }
        double off = 0.0;
        work.start_node[i] = nodes.Find(curves[i].start, off);
        if (off > noticed) {
            ++drawing.gaps_closed;
            work.widest_gap = std::max(work.widest_gap, off);
        }
        work.end_node[i] = nodes.Find(curves[i].end, off);
        if (off > noticed) {
            ++drawing.gaps_closed;
            work.widest_gap = std::max(work.widest_gap, off);
        }
    }
    if (Cancelled(cancel)) {
        return false;
    }
    RemoveDuplicateCurves(work, drawing);
    return !Cancelled(cancel);
}

// The pieces joined through their nodes into contours: each contour's
// pieces, length and layers, and whether an end of it is left free.
bool Contours(const DrawingContent& content, Work& work, Drawing& drawing,
              const std::atomic<bool>* cancel) {
    const std::size_t count = work.curves.curves.size();
    const std::vector<char>& removed = work.removed;
    const std::vector<std::uint32_t>& start_node = work.start_node;
    const std::vector<std::uint32_t>& end_node = work.end_node;
    const Nodes& nodes = *work.nodes;
    UnionFind joined(nodes.size());
    std::vector<std::uint32_t> degree(nodes.size(), 0);
    for (std::size_t i = 0; i < count; ++i) {
        if (CancelledAt(i, cancel)) {
            return false;
        }
        if (!removed[i]) {
            joined.Join(start_node[i], end_node[i]);
            ++degree[start_node[i]];
            ++degree[end_node[i]];
        }
    }
    std::vector<std::uint32_t> contour_of_root(nodes.size(), kNone);
    std::vector<std::uint32_t> contour_of(count, kNone);
    std::vector<std::size_t> contour_pieces;
    for (std::size_t i = 0; i < count; ++i) {
        if (CancelledAt(i, cancel)) {
            return false;
        }
        if (removed[i]) {
            continue;
        }
        const std::uint32_t root = joined.Root(start_node[i]);
        if (contour_of_root[root] == kNone) {
            contour_of_root[root] = static_cast<std::uint32_t>(contour_pieces.size());
            contour_pieces.push_back(0);
        }
        contour_of[i] = contour_of_root[root];
        ++contour_pieces[contour_of[i]];
    }
    const std::size_t contours = contour_pieces.size();
    drawing.contours.resize(contours);
    std::size_t first = 0;
    for (std::size_t c = 0; c < contours; ++c) {
        drawing.contours[c].first_piece = first;
        drawing.contours[c].closed = true;
        drawing.contours[c].pieces = contour_pieces[c];
        first += contour_pieces[c];
    }
    std::vector<std::size_t> place(contours, 0);
    work.order.assign(first, 0);
    work.contour_layers.assign(contours, {});
    work.layer_length.assign(content.layers.size(), 0.0);
    for (std::size_t i = 0; i < count; ++i) {
        if (CancelledAt(i, cancel)) {
            return false;
        }
        if (removed[i]) {
            continue;
        }
        const std::uint32_t c = contour_of[i];
        Contour& contour = drawing.contours[c];
        const Curve& curve = work.curves.curves[i];
        work.order[contour.first_piece + place[c]++] = static_cast<std::uint32_t>(i);
        contour.length_in += curve.length;
        work.layer_length[curve.layer] += curve.length;
        std::vector<std::uint32_t>& layers = work.contour_layers[c];
        if (std::find(layers.begin(), layers.end(), curve.layer) == layers.end()) {
            layers.push_back(curve.layer);
        }
        for (const std::uint32_t node : {start_node[i], end_node[i]}) {
            if (degree[node] == 1) {
                contour.closed = false;
                contour.free_ends_in.push_back(nodes.point(node));
            }
        }
    }
    return true;
}

// Where the wire starts on each contour, and the drawing's totals of them.
void Starts(const DrawingContent& content, Work& work, Drawing& drawing) {
    for (std::size_t c = 0; c < drawing.contours.size(); ++c) {
        Contour& contour = drawing.contours[c];
        const Curve& first_curve = work.curves.curves[work.order[contour.first_piece]];
        contour.start_in = contour.closed ? first_curve.start : contour.free_ends_in.front();
        std::sort(work.contour_layers[c].begin(), work.contour_layers[c].end());
        for (std::uint32_t layer : work.contour_layers[c]) {
            contour.layers.push_back(content.layers[layer].name);
        }
        drawing.length_in += contour.length_in;
        drawing.closed_starts += contour.closed ? 1 : 0;
    }
    drawing.starts = drawing.contours.size();
}

// What is cut, contour by contour, and its size: the pieces put in order
// where they are, by following the cycles of the order, without a copy.
void Picture(Work& work, Drawing& drawing) {
    // Nothing of the nodes is needed any more: their memory goes before the
    // pieces are moved.
    work.nodes.reset();
    work.start_node = {};
    work.end_node = {};
    const std::size_t count = work.curves.curves.size();
    const std::size_t cut = work.order.size();
    std::vector<std::uint32_t> from = std::move(work.order);
    for (std::size_t i = 0; i < count; ++i) {
        if (work.removed[i]) {
            from.push_back(static_cast<std::uint32_t>(i));
        }
    }
    std::vector<Curve>& curves = work.curves.curves;
    std::vector<char> placed(count, 0);
    for (std::size_t start = 0; start < count; ++start) {
        if (placed[start]) {
            continue;
        }
        const Curve held = curves[start];
        std::size_t at = start;
        for (;;) {
            placed[at] = 1;
            const std::size_t source = from[at];
            if (source == start) {
                curves[at] = held;
                break;
            }
            curves[at] = curves[source];
            at = source;
        }
    }
    curves.resize(cut);
    for (const Curve& curve : curves) {
        if (curve.kind == CurveKind::Line) {
            drawing.box_in.Add(curve.start);
            drawing.box_in.Add(curve.end);
        } else {
            drawing.box_in.Add(BoxOf(work.curves, curve));
        }
    }
    drawing.pieces = std::move(work.curves);
    if (!drawing.box_in.Empty()) {
        drawing.size_in = drawing.box_in.max - drawing.box_in.min;
    }
    if (!drawing.units_given) {
        drawing.units_doubt = UnitsInDoubt(drawing.units, (1.0 / work.scale) * drawing.size_in);
        if (drawing.units_doubt) {
            drawing.notes.insert(drawing.notes.begin(), UnitsDoubtNote(*drawing.units_doubt));
        }
    }
}

// Each layer's length and contours, and the notes of what was left out,
// cut once or closed.
void LayersAndNotes(const DrawingContent& content, const Work& work, Drawing& drawing) {
    const std::size_t layer_count = content.layers.size();
    std::vector<std::size_t> layer_contours(layer_count, 0);
    for (const std::vector<std::uint32_t>& layers : work.contour_layers) {
        for (std::uint32_t layer : layers) {
            ++layer_contours[layer];
        }
    }
    for (std::size_t i = 0; i < layer_count; ++i) {
        LayerTotal total;
        total.name = content.layers[i].name;
        total.counted = work.counted[i] != 0;
        total.length_in = total.counted ? work.layer_length[i] : work.raw_length[i];
        total.contours = layer_contours[i];
        drawing.layers.push_back(std::move(total));
        if (!work.counted[i] && work.raw_pieces[i] > 0) {
            drawing.skipped["on a layer not counted"] += work.raw_pieces[i];
            const DrawingLayer& layer = content.layers[i];
            const char* why = layer.frozen ? "frozen" : !layer.on ? "off" : "not chosen";
            drawing.notes.push_back("Layer " + layer.name + " is " + why + ": " +
                                    Counted(work.raw_pieces[i], "piece", "pieces") + " (" +
                                    Figure(work.raw_length[i]) + " in) not counted");
        }
    }
    if (drawing.duplicates > 0) {
        drawing.notes.push_back(Counted(drawing.duplicates, "duplicate or overlapping piece",
                                        "duplicate or overlapping pieces") +
                                " cut once");
    }
    if (work.merged_lines.crowded) {
        drawing.notes.push_back(
            "More lines lie along one another than can be compared at once: some overlaps "
            "among them may be cut twice");
    }
    if (drawing.gaps_closed > 0) {
        drawing.notes.push_back(Counted(drawing.gaps_closed, "gap", "gaps") + " of up to " +
                                Figure(work.widest_gap, 7) + " in between ends closed");
    }
    if (drawing.zero_length > 0) {
        drawing.notes.push_back(Counted(drawing.zero_length, "piece", "pieces") +
                                " shorter than the tolerance dropped");
    }
}

std::optional<Drawing> MeasureSteps(const DrawingContent& content, const MeasureOptions& options,
                                    const std::atomic<bool>* cancel) {
    Drawing drawing;
    Work work;
    if (!Collect(content, options, drawing, work, cancel) || !Join(work, drawing, cancel) ||
        !Contours(content, work, drawing, cancel)) {
        return std::nullopt;
    }
    Starts(content, work, drawing);
    Picture(work, drawing);
    LayersAndNotes(content, work, drawing);
    if (Cancelled(cancel)) {
        return std::nullopt;
    }
    return drawing;
}

}  // namespace

Drawing Measure(const DrawingContent& content, const MeasureOptions& options) {
    return *MeasureSteps(content, options, nullptr);
}

std::optional<Drawing> Measure(const DrawingContent& content, const MeasureOptions& options,
                               const std::atomic<bool>& cancel) {
    return MeasureSteps(content, options, &cancel);
}

}  // namespace velmora
