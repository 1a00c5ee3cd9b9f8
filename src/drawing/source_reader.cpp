// The entity builders: read the sections of an ASCII DXF stream, pair by
// pair, into a DrawingSource. They know the format's sections, tables and
// entities, and leave lengths to the geometry.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <string_view>
#include <utility>

#include "drawing/drawing_source.h"
#include "drawing/read_problem.h"
#include "drawing/tag_reader.h"
#include "engine/text_forms.h"

namespace velmora {
namespace {

constexpr double kPi = std::numbers::pi;

// Most knots, control points or fit points one SPLINE may declare.
constexpr std::int64_t kMostSplineValues = 2 * static_cast<std::int64_t>(kMostCurves);

// Which way a 2D entity's extrusion points: up (0, 0, 1), down (0, 0, -1)
// which mirrors its x, or tilted, which leaves it out.
enum class Facing { Up, Down, Tilted };

struct Normal {
    double x = 0.0;
    double y = 0.0;
    double z = 1.0;

    Facing facing() const {
        const double size = std::sqrt(x * x + y * y + z * z);
        if (size == 0.0) {
            return Facing::Up;
        }
        if (std::abs(x) <= 1e-9 * size && std::abs(y) <= 1e-9 * size) {
            return z > 0.0 ? Facing::Up : Facing::Down;
        }
        return Facing::Tilted;
    }
};

// What every entity may say: its layer, whether it is in paper space, its
// extrusion.
struct Common {
    std::uint32_t layer = kLayerZero;
    bool paper = false;
    Normal normal;
};

// The turn from angle `from` to angle `to` anticlockwise, in (0, full]
// where full is a whole turn (360 degrees or 2 pi); 0 when they are equal.
double Sweep(double from, double to, double full) {
    const double difference = to - from;
    double sweep = std::fmod(difference, full);
    if (sweep < 0.0) {
        sweep += full;
    }
    if (sweep == 0.0 && difference != 0.0) {
        sweep = full;
    }
    return sweep;
}

struct Vertex {
    Point at;
    double bulge = 0.0;
};

// The arc of a polyline segment with a bulge (the tangent of a quarter of
// its angle, positive anticlockwise), its ends exactly the vertices.
void AddBulge(CurveStore& store, Point from, Point to, double bulge, std::uint32_t layer) {
    const double chord = Distance(from, to);
    if (bulge == 0.0 || chord == 0.0) {
        store.AddLine(from, to, layer);
        return;
    }
    const double angle = 4.0 * std::atan(bulge);
    const double radius = chord * (1.0 + bulge * bulge) / (4.0 * std::abs(bulge));
    const double offset = chord * (1.0 - bulge * bulge) / (4.0 * bulge);
    const Point middle = 0.5 * (from + to);
    const Point left{-(to.y - from.y) / chord, (to.x - from.x) / chord};
    const Point centre = middle + offset * left;
    store.AddArc({centre, radius, std::atan2(from.y - centre.y, from.x - centre.x), angle}, layer);
    store.curves.back().start = from;
    store.curves.back().end = to;
}

void AddPolyline(CurveStore& store, const std::vector<Vertex>& vertices, bool closed,
                 std::uint32_t layer) {
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
        AddBulge(store, vertices[i].at, vertices[i + 1].at, vertices[i].bulge, layer);
    }
    if (closed && vertices.size() > 1) {
        AddBulge(store, vertices.back().at, vertices.front().at, vertices.back().bulge, layer);
    }
}

std::uint64_t SpansOf(const Curve& curve, const CurveStore& store) {
    if (curve.kind != CurveKind::Spline) {
        return 1;
    }
    const SplineShape& spline = store.splines[curve.shape];
    std::uint64_t spans = 0;
    for (std::size_t i = static_cast<std::size_t>(spline.degree); i < spline.points.size(); ++i) {
        spans += spline.knots[i + 1] > spline.knots[i] ? 1 : 0;
    }
    return spans;
}

class SourceReader {
  public:
    explicit SourceReader(std::istream& in) : tags_(in) {}
    DrawingSource Read();

  private:
    const Tag& tag() const { return tags_.tag(); }
    bool At(int code, std::string_view value) const {
        return tag().code == code && tag().value == value;
    }
    void Advance();
    // Whether the current pair closes the section (0/ENDSEC); refuses the
    // start of another section or the end of the file inside it.
    bool SectionEnds() const;
    double Coordinate() const;
    double Size() const;
    std::uint32_t Layer();
    // Reads a pair every entity may have; false for any other.
    bool ReadCommon(Common& common);
    std::uint64_t Count(std::string_view what, std::int64_t most) const;

    void ReadHeader();
    void ReadTables();
    void ReadLayer();
    void ReadBlocks();
    void ReadBlock();
    void ReadEntity(SourceBlock& block);
    void Skip(SourceBlock& block, const std::string& kind, bool counted);
    void ReadLine(SourceBlock& block);
    void ReadCircleOrArc(SourceBlock& block, bool arc);
    void ReadEllipse(SourceBlock& block);
    void ReadLwPolyline(SourceBlock& block);
    void ReadPolyline(SourceBlock& block);
    void ReadSpline(SourceBlock& block);
    void ReadInsert(SourceBlock& block);

    // Adds the curves that `build` makes in the entity's own coordinates,
    // mirrored when its extrusion points down; none when it is tilted.
    template <typename Build>
    void Place(SourceBlock& block, const Common& common, std::string_view kind, std::uint64_t line,
               Build build);
    void NoteTilted(std::string_view kind, std::uint64_t line);

    TagReader tags_;
    DrawingSource source_;
    std::string section_;
    std::unordered_map<std::string, std::uint32_t> layer_index_;  // by upper-case name
    std::string last_layer_name_ = "0";
    std::uint32_t last_layer_ = kLayerZero;
    CurveStore scratch_;
};

void SourceReader::Advance() {
    if (!tags_.Next()) {
        const std::string where = section_.empty() ? "" : " inside the " + section_ + " section";
        Refuse(tag().value_line(), "the file ends" + where + " before 0/EOF: it is cut short");
    }
}

bool SourceReader::SectionEnds() const {
    if (tag().code != 0) {
        return false;
    }
    if (tag().value == "ENDSEC") {
        return true;
    }
    if (tag().value == "EOF" || tag().value == "SECTION") {
        Refuse(tag().line, "the " + section_ + " section is not closed by 0/ENDSEC");
    }
    return false;
}

double SourceReader::Coordinate() const {
    const double number = tags_.Number();
    if (std::abs(number) > kLargestNumber) {
        Refuse(tag().value_line(),
               Quoted(tag().value) + " is beyond the largest number read, 1e12");
    }
    return number;
}

double SourceReader::Size() const {
    const double number = Coordinate();
    if (number < 0.0) {
        Refuse(tag().value_line(), "a radius or ratio of " + Quoted(tag().value) + " is below 0");
    }
    return number;
}

std::uint64_t SourceReader::Count(std::string_view what, std::int64_t most) const {
    const std::int64_t count = tags_.Integer();
    if (count < 0) {
        Refuse(tag().value_line(), "a count of " + std::string(what) + " below 0");
    }
    if (count > most) {
        Refuse(tag().value_line(), "a count of " + std::to_string(count) + " " + std::string(what) +
                                       " is more than a drawing may hold (" + std::to_string(most) +
                                       ")");
    }
    return static_cast<std::uint64_t>(count);
}

std::uint32_t SourceReader::Layer() {
    const std::string_view name = tag().value;
    if (tag().cut) {
        Refuse(tag().value_line(), "a layer name longer than 4096 characters");
    }
    if (name == last_layer_name_) {
        return last_layer_;
    }
    std::string key = UpperAscii(name);
    auto [place, added] = layer_index_.try_emplace(std::move(key), 0);
    if (added) {
        place->second = static_cast<std::uint32_t>(source_.layers.size());
        source_.layers.push_back({std::string(name), true, false});
    }
    last_layer_name_ = name;
    last_layer_ = place->second;
    return last_layer_;
}

bool SourceReader::ReadCommon(Common& common) {
    switch (tag().code) {
        case 8:
            common.layer = Layer();
            return true;
        case 67:
            common.paper = tags_.Integer() == 1;
            return true;
        case 210:
            common.normal.x = tags_.Number();
            return true;
        case 220:
            common.normal.y = tags_.Number();
            return true;
        case 230:
            common.normal.z = tags_.Number();
            return true;
        default:
            return false;
    }
}

DrawingSource SourceReader::Read() {
    source_.layers.push_back({"0", true, false});
    layer_index_.emplace("0", kLayerZero);
    source_.model.name = "*Model_Space";
    if (!tags_.Next()) {
        Refuse(0, "the file is empty");
    }
    for (;;) {
        if (tag().code == 999) {
            Advance();
            continue;
        }
        if (At(0, "EOF")) {
            return std::move(source_);
        }
        if (!At(0, "SECTION")) {
            Refuse(tag().line, "group code " + std::to_string(tag().code) + " " +
                                   Quoted(tag().value) + " where 0/SECTION or 0/EOF is due");
        }
        Advance();
        if (tag().code != 2) {
            Refuse(tag().line, "a section without its name (group code 2)");
        }
        section_ = std::string(tag().value.substr(0, 40));
        Advance();
        if (section_ == "HEADER") {
            ReadHeader();
        } else if (section_ == "TABLES") {
            ReadTables();
        } else if (section_ == "BLOCKS") {
            ReadBlocks();
        } else if (section_ == "ENTITIES") {
            while (!SectionEnds()) {
                if (tag().code == 0) {
                    ReadEntity(source_.model);
                } else {
                    Advance();
                }
            }
        } else {
            while (!SectionEnds()) {
                Advance();
            }
        }
        section_.clear();
        if (!tags_.Next()) {
            Refuse(tag().value_line(), "the file ends before 0/EOF: it is cut short");
        }
    }
}

void SourceReader::ReadHeader() {
    enum class Wanted { Nothing, Insunits, Measurement } wanted = Wanted::Nothing;
    while (!SectionEnds()) {
        if (tag().code == 9) {
            wanted = tag().value == "$INSUNITS"      ? Wanted::Insunits
                     : tag().value == "$MEASUREMENT" ? Wanted::Measurement
                                                     : Wanted::Nothing;
        } else if (tag().code == 70 && wanted == Wanted::Insunits) {
            source_.insunits = tags_.Integer();
        } else if (tag().code == 70 && wanted == Wanted::Measurement) {
            source_.measurement = tags_.Integer();
        }
        Advance();
    }
}

void SourceReader::ReadTables() {
    while (!SectionEnds()) {
        if (At(0, "LAYER")) {
            ReadLayer();
        } else {
            Advance();
        }
    }
}

void SourceReader::ReadLayer() {
    Advance();
    std::uint32_t layer = kLayerZero;
    std::int64_t flags = 0;
    std::int64_t colour = 7;
    while (tag().code != 0) {
        if (tag().code == 2) {
            layer = Layer();
        } else if (tag().code == 70) {
            flags = tags_.Integer();
        } else if (tag().code == 62) {
            colour = tags_.Integer();
        }
        Advance();
    }
    source_.layers[layer].on = colour >= 0;
    source_.layers[layer].frozen = (flags & 1) != 0;
}

void SourceReader::ReadBlocks() {
    while (!SectionEnds()) {
        if (At(0, "BLOCK")) {
            ReadBlock();
        } else {
            Advance();
        }
    }
}

void SourceReader::ReadBlock() {
    SourceBlock block;
    block.line = tag().line;
    Advance();
    while (tag().code != 0) {
        switch (tag().code) {
            case 2:
                if (tag().cut) {
                    Refuse(tag().value_line(), "a block name longer than 4096 characters");
                }
                block.name = std::string(tag().value);
                break;
            case 10:
                block.base.x = Coordinate();
                break;
            case 20:
                block.base.y = Coordinate();
                break;
            default:
                break;
        }
        Advance();
    }
    for (;;) {
        if (At(0, "ENDBLK")) {
            Advance();
            while (tag().code != 0) {
                Advance();
            }
            break;
        }
        if (At(0, "ENDSEC") || At(0, "EOF") || At(0, "BLOCK") || At(0, "SECTION")) {
            Refuse(tag().line, "block " + Quoted(block.name) + " of line " +
                                   std::to_string(block.line) + " is not closed by 0/ENDBLK");
        }
        if (tag().code == 0) {
            ReadEntity(block);
        } else {
            Advance();
        }
    }
    const auto [place, added] = source_.block_index.try_emplace(
        UpperAscii(block.name), static_cast<std::uint32_t>(source_.blocks.size()));
    if (!added) {
        Refuse(block.line, "block " + Quoted(block.name) + " is defined twice");
    }
    source_.blocks.push_back(std::move(block));
}

void SourceReader::ReadEntity(SourceBlock& block) {
    const std::string_view type = tag().value;
    if (type == "LINE") {
        ReadLine(block);
    } else if (type == "ARC" || type == "CIRCLE") {
        ReadCircleOrArc(block, type == "ARC");
    } else if (type == "ELLIPSE") {
        ReadEllipse(block);
    } else if (type == "LWPOLYLINE") {
        ReadLwPolyline(block);
    } else if (type == "POLYLINE") {
        ReadPolyline(block);
    } else if (type == "SPLINE") {
        ReadSpline(block);
    } else if (type == "INSERT") {
        ReadInsert(block);
    } else if (type == "SEQEND") {
        Skip(block, "SEQEND", false);
    } else {
        if (tag().cut) {
            Refuse(tag().value_line(), "an entity name longer than 4096 characters");
        }
        Skip(block, std::string(type.substr(0, 40)), true);
    }
}

void SourceReader::Skip(SourceBlock& block, const std::string& kind, bool counted) {
    Advance();
    bool paper = false;
    while (tag().code != 0) {
        if (tag().code == 67) {
            paper = tags_.Integer() == 1;
        }
        Advance();
    }
    if (counted && !paper) {
        ++block.skipped[kind];
    }
}

void SourceReader::NoteTilted(std::string_view kind, std::uint64_t line) {
    if (source_.tilted++ == 0) {
        source_.first_tilted_kind = std::string(kind);
        source_.first_tilted_line = line;
    }
}

template <typename Build>
void SourceReader::Place(SourceBlock& block, const Common& common, std::string_view kind,
                         std::uint64_t line, Build build) {
    if (common.paper) {
        return;
    }
    CurveStore& target = block.curves;
    const std::size_t before = target.curves.size();
    switch (common.normal.facing()) {
        case Facing::Up:
            build(target);
            break;
        case Facing::Down: {
            scratch_ = CurveStore{};
            build(scratch_);
            const Affine mirror = Affine::Scale(-1.0, 1.0);
            for (const Curve& curve : scratch_.curves) {
                target.AddMapped(scratch_, curve, mirror, curve.layer);
            }
            break;
        }
        case Facing::Tilted:
            NoteTilted(kind, line);
            return;
    }
    for (std::size_t i = before; i < target.curves.size(); ++i) {
        block.spans += SpansOf(target.curves[i], target);
    }
    if (block.spans > kMostCurves) {
        Refuse(line, "more than " + GroupedWholeText(kMostCurves) + " curves in block " +
                         Quoted(block.name));
    }
}

void SourceReader::ReadLine(SourceBlock& block) {
    Advance();
    Common common;
    Point from;
    Point to;
    while (tag().code != 0) {
        switch (tag().code) {
            case 10:
                from.x = Coordinate();
                break;
            case 20:
                from.y = Coordinate();
                break;
            case 11:
                to.x = Coordinate();
                break;
            case 21:
                to.y = Coordinate();
                break;
            default:
                ReadCommon(common);
                break;
        }
        Advance();
    }
    if (common.paper) {
        return;
    }
    // A line's ends are in world coordinates whatever its extrusion.
    block.curves.AddLine(from, to, common.layer);
    if (++block.spans > kMostCurves) {
        Refuse(tag().line, "more than " + GroupedWholeText(kMostCurves) + " curves in block " +
                               Quoted(block.name));
    }
}

void SourceReader::ReadCircleOrArc(SourceBlock& block, bool arc) {
    const std::uint64_t line = tag().line;
    Advance();
    Common common;
    ArcShape shape;
    double from = 0.0;
    double to = 360.0;
    while (tag().code != 0) {
        switch (tag().code) {
            case 10:
                shape.centre.x = Coordinate();
                break;
            case 20:
                shape.centre.y = Coordinate();
                break;
            case 40:
                shape.radius = Size();
                break;
            case 50:
                from = Coordinate();
                break;
            case 51:
                to = Coordinate();
                break;
            default:
                ReadCommon(common);
                break;
        }
        Advance();
    }
    if (arc) {
        shape.start_angle = from * kPi / 180.0;
        shape.sweep = Sweep(from, to, 360.0) * kPi / 180.0;
    } else {
        shape.sweep = 2.0 * kPi;
    }
    Place(block, common, arc ? "ARC" : "CIRCLE", line,
          [&](CurveStore& store) { store.AddArc(shape, common.layer); });
}

void SourceReader::ReadEllipse(SourceBlock& block) {
    const std::uint64_t line = tag().line;
    Advance();
    Common common;
    Point centre;
    Point major;
    double ratio = 1.0;
    double from = 0.0;
    double to = 2.0 * kPi;
    while (tag().code != 0) {
        switch (tag().code) {
            case 10:
                centre.x = Coordinate();
                break;
            case 20:
                centre.y = Coordinate();
                break;
            case 11:
                major.x = Coordinate();
                break;
            case 21:
                major.y = Coordinate();
                break;
            case 40:
                ratio = Size();
                break;
            case 41:
                from = Coordinate();
                break;
            case 42:
                to = Coordinate();
                break;
            default:
                ReadCommon(common);
                break;
        }
        Advance();
    }
    if (ratio > 1.0) {
        Refuse(line, "an ELLIPSE whose minor axis is longer than its major axis");
    }
    const Facing facing = common.normal.facing();
    if (common.paper) {
        return;
    }
    if (facing == Facing::Tilted) {
        NoteTilted("ELLIPSE", line);
        return;
    }
    // Centre and axis are in world coordinates; the extrusion says which way
    // the parameter turns.
    EllipseShape shape;
    shape.centre = centre;
    shape.u = major;
    shape.v = facing == Facing::Up ? Point{-ratio * major.y, ratio * major.x}
                                   : Point{ratio * major.y, -ratio * major.x};
    shape.t0 = from;
    shape.t1 = from + Sweep(from, to, 2.0 * kPi);
    Common world = common;
    world.normal = Normal{};
    Place(block, world, "ELLIPSE", line,
          [&](CurveStore& store) { store.AddEllipse(shape, common.layer); });
}

void SourceReader::ReadLwPolyline(SourceBlock& block) {
    const std::uint64_t line = tag().line;
    Advance();
    Common common;
    std::vector<Vertex> vertices;
    std::uint64_t declared = 0;
    bool counted = false;
    bool closed = false;
    while (tag().code != 0) {
        switch (tag().code) {
            case 90:
                declared = Count("vertices", static_cast<std::int64_t>(kMostCurves));
                counted = true;
                break;
            case 70:
                closed = (tags_.Integer() & 1) != 0;
                break;
            case 10:
                if (vertices.size() >= kMostCurves || (counted && vertices.size() >= declared)) {
                    Refuse(tag().line, "the LWPOLYLINE of line " + std::to_string(line) +
                                           " has more vertices than the " +
                                           std::to_string(declared) + " it declares");
                }
                vertices.push_back({{Coordinate(), 0.0}, 0.0});
                break;
            case 20:
                if (vertices.empty()) {
                    Refuse(tag().line, "a vertex's y (group code 20) before its x");
                }
                vertices.back().at.y = Coordinate();
                break;
            case 42:
                if (vertices.empty()) {
                    Refuse(tag().line, "a bulge (group code 42) before any vertex");
                }
                vertices.back().bulge = Coordinate();
                break;
            default:
                ReadCommon(common);
                break;
        }
        Advance();
    }
    if (counted && vertices.size() != declared) {
        Refuse(line, "the LWPOLYLINE declares " + std::to_string(declared) + " vertices and has " +
                         std::to_string(vertices.size()));
    }
    Place(block, common, "LWPOLYLINE", line,
          [&](CurveStore& store) { AddPolyline(store, vertices, closed, common.layer); });
}

void SourceReader::ReadPolyline(SourceBlock& block) {
    const std::uint64_t line = tag().line;
    Advance();
    Common common;
    std::int64_t flags = 0;
    while (tag().code != 0) {
        if (tag().code == 70) {
            flags = tags_.Integer();
        } else {
            ReadCommon(common);
        }
        Advance();
    }
    std::vector<Vertex> vertices;
    while (At(0, "VERTEX")) {
        Advance();
        Vertex vertex;
        std::int64_t vertex_flags = 0;
        while (tag().code != 0) {
            switch (tag().code) {
                case 10:
                    vertex.at.x = Coordinate();
                    break;
                case 20:
                    vertex.at.y = Coordinate();
                    break;
                case 42:
                    vertex.bulge = Coordinate();
                    break;
                case 70:
                    vertex_flags = tags_.Integer();
                    break;
                default:
                    break;
            }
            Advance();
        }
        // A spline-fit polyline's frame points are not on the curve.
        if ((vertex_flags & 16) == 0) {
            if (vertices.size() >= kMostCurves) {
                Refuse(tag().line, "the POLYLINE of line " + std::to_string(line) +
                                       " has more than " + GroupedWholeText(kMostCurves) +
                                       " vertices");
            }
            vertices.push_back(vertex);
        }
    }
    if (!At(0, "SEQEND")) {
        Refuse(tag().line,
               "the POLYLINE of line " + std::to_string(line) + " is not closed by 0/SEQEND");
    }
    Advance();
    while (tag().code != 0) {
        Advance();
    }
    if ((flags & (8 | 16 | 64)) != 0) {
        if (!common.paper) {
            ++block.skipped[(flags & 8) != 0 ? "POLYLINE (3D)" : "POLYLINE (mesh)"];
        }
        return;
    }
    Place(block, common, "POLYLINE", line,
          [&](CurveStore& store) { AddPolyline(store, vertices, (flags & 1) != 0, common.layer); });
}

void SourceReader::ReadSpline(SourceBlock& block) {
    const std::uint64_t line = tag().line;
    Advance();
    Common common;
    SplineShape spline;
    std::vector<Point> fit;
    std::uint64_t declared[3] = {0, 0, 0};  // knots, control points, fit points
    bool counted[3] = {false, false, false};
    Point tangents[2];
    bool tangent_given[2] = {false, false};
    auto check_room = [&](int which, std::size_t have) {
        if ((counted[which] && have >= declared[which]) ||
            have >= static_cast<std::size_t>(kMostSplineValues)) {
            static constexpr std::string_view kWhat[] = {"knots", "control points", "fit points"};
            Refuse(tag().line, "the SPLINE of line " + std::to_string(line) + " has more " +
                                   std::string(kWhat[which]) + " than the " +
                                   std::to_string(declared[which]) + " it declares");
        }
    };
    while (tag().code != 0) {
        switch (tag().code) {
            case 71:
                spline.degree =
                    static_cast<int>(std::clamp<std::int64_t>(tags_.Integer(), -1, 1000));
                break;
            case 72:
            case 73:
            case 74: {
                const int which = tag().code - 72;
                static constexpr std::string_view kWhat[] = {"knots", "control points",
                                                             "fit points"};
                declared[which] = Count(kWhat[which], kMostSplineValues);
                counted[which] = true;
                break;
            }
            case 40:
                check_room(0, spline.knots.size());
                spline.knots.push_back(Coordinate());
                break;
            case 41:
                if (spline.weights.size() >= static_cast<std::size_t>(kMostSplineValues)) {
                    Refuse(tag().line,
                           "the SPLINE of line " + std::to_string(line) + " has too many weights");
                }
                spline.weights.push_back(Coordinate());
                break;
            case 10:
                check_room(1, spline.points.size());
                spline.points.push_back({Coordinate(), 0.0});
                break;
            case 20:
                if (spline.points.empty()) {
                    Refuse(tag().line, "a control point's y (group code 20) before its x");
                }
                spline.points.back().y = Coordinate();
                break;
            case 11:
                check_room(2, fit.size());
                fit.push_back({Coordinate(), 0.0});
                break;
            case 21:
                if (fit.empty()) {
                    Refuse(tag().line, "a fit point's y (group code 21) before its x");
                }
                fit.back().y = Coordinate();
                break;
            case 12:
                tangents[0].x = Coordinate();
                tangent_given[0] = true;
                break;
            case 22:
                tangents[0].y = Coordinate();
                tangent_given[0] = true;
                break;
            case 13:
                tangents[1].x = Coordinate();
                tangent_given[1] = true;
                break;
            case 23:
                tangents[1].y = Coordinate();
                tangent_given[1] = true;
                break;
            default:
                ReadCommon(common);
                break;
        }
        Advance();
    }
    const std::size_t have[3] = {spline.knots.size(), spline.points.size(), fit.size()};
    for (int which = 0; which < 3; ++which) {
        if (counted[which] && have[which] != declared[which]) {
            static constexpr std::string_view kWhat[] = {"knots", "control points", "fit points"};
            Refuse(line, "the SPLINE declares " + std::to_string(declared[which]) + " " +
                             std::string(kWhat[which]) + " and has " + std::to_string(have[which]));
        }
    }
    if (common.paper) {
        return;
    }
    // Control points and knots are in world coordinates whatever the normal.
    Common world = common;
    world.normal = Normal{};
    if (!spline.points.empty()) {
        if (std::all_of(spline.weights.begin(), spline.weights.end(),
                        [](double w) { return w == 1.0; })) {
            spline.weights.clear();
        }
        const char* why = "";
        if (!IsSoundSpline(spline, why)) {
            Refuse(line, "the SPLINE cannot be measured: " + std::string(why));
        }
        Place(block, world, "SPLINE", line,
              [&](CurveStore& store) { store.AddSpline(std::move(spline), common.layer); });
        return;
    }
    if (fit.empty()) {
        Refuse(line, "a SPLINE with neither control points nor fit points");
    }
    fit.erase(std::unique(fit.begin(), fit.end(),
                          [](Point a, Point b) { return a.x == b.x && a.y == b.y; }),
              fit.end());
    if (fit.size() < 2) {
        Place(block, world, "SPLINE", line,
              [&](CurveStore& store) { store.AddLine(fit[0], fit[0], common.layer); });
        return;
    }
    const Point* ends[2] = {nullptr, nullptr};
    for (int i = 0; i < 2; ++i) {
        const double size = std::hypot(tangents[i].x, tangents[i].y);
        if (tangent_given[i] && size > 0.0) {
            tangents[i] = (1.0 / size) * tangents[i];
            ends[i] = &tangents[i];
        }
    }
    SplineShape cubic = CubicThroughPoints(fit, ends[0], ends[1]);
    Place(block, world, "SPLINE", line,
          [&](CurveStore& store) { store.AddSpline(std::move(cubic), common.layer); });
}

void SourceReader::ReadInsert(SourceBlock& block) {
    SourceInsert insert;
    insert.line = tag().line;
    Advance();
    Common common;
    while (tag().code != 0) {
        switch (tag().code) {
            case 2:
                if (tag().cut) {
                    Refuse(tag().value_line(), "a block name longer than 4096 characters");
                }
                insert.block = std::string(tag().value);
                break;
            case 10:
                insert.position.x = Coordinate();
                break;
            case 20:
                insert.position.y = Coordinate();
                break;
            case 41:
                insert.x_scale = Coordinate();
                break;
            case 42:
                insert.y_scale = Coordinate();
                break;
            case 50:
                insert.rotation_degrees = Coordinate();
                break;
            case 70:
                insert.columns = std::max<std::int64_t>(
                    1, static_cast<std::int64_t>(Count("columns", INT64_MAX)));
                break;
            case 71:
                insert.rows =
                    std::max<std::int64_t>(1, static_cast<std::int64_t>(Count("rows", INT64_MAX)));
                break;
            case 44:
                insert.column_spacing = Coordinate();
                break;
            case 45:
                insert.row_spacing = Coordinate();
                break;
            default:
                ReadCommon(common);
                break;
        }
        Advance();
    }
    if (common.paper) {
        return;
    }
    switch (common.normal.facing()) {
        case Facing::Up:
            break;
        case Facing::Down:
            insert.mirrored = true;
            break;
        case Facing::Tilted:
            NoteTilted("INSERT", insert.line);
            return;
    }
    insert.layer = common.layer;
    block.inserts.push_back(std::move(insert));
}

}  // namespace

DrawingSource ReadSource(std::istream& in) {
    SourceReader reader(in);
    return reader.Read();
}

}  // namespace velmora
