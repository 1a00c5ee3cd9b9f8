// The entity builders: read the sections of an ASCII DXF stream, pair by
// pair, into a DrawingSource. They know the format's sections, tables and
// entities, and leave shapes and lengths to the geometry. What each kind of
// entity takes from its pairs is a table of group codes.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <optional>
#include <string_view>
#include <utility>

#include "drawing/drawing_source.h"
#include "drawing/read_problem.h"
#include "drawing/tag_reader.h"
#include "engine/text_forms.h"

namespace velmora {
namespace {

// Most knots, control points or fit points one SPLINE may declare.
constexpr std::int64_t kMostSplineValues = 2 * static_cast<std::int64_t>(kMostCurves);

// What every entity may say: its layer, whether it is in paper space, its
// extrusion.
struct Common {
    std::uint32_t layer = kLayerZero;
    bool paper = false;
    // The extrusion defaults to (0, 0, 1), so an entity without 210/220/230 pairs faces up and is
    // placed as written.
    double normal_x = 0.0;
    double normal_y = 0.0;
    double normal_z = 1.0;

    // Place and ReadInsert switch on this to add an entity as written, add it mirrored, or only
    // note it as tilted.
    Facing facing() const { return FacingOf(normal_x, normal_y, normal_z); }
};

// What the entities and table entries say, as written.
struct LayerEntry {
    std::uint32_t layer = kLayerZero;
    std::int64_t flags = 0;
    // Only its sign is used: ReadLayer turns a layer off when it is negative, so an entry without
    // a 62 pair leaves its layer on.
    std::int64_t colour = 7;
};

struct LineEntity {
    Point from;
    Point to;
};

struct ArcEntity {
    Point centre;
    double radius = 0.0;
    // CIRCLE ignores both angles and always takes a full turn; an ARC without 50 or 51 keeps these
    // defaults.
    double from = 0.0;  // degrees
    double to = 360.0;
};

struct EllipseEntity {
    Point centre;
    Point major;  // the end of the major axis, from the centre
    // The ratio must stay at most 1, which ReadEllipse enforces; the parameter range defaults to 0
    // to 2π, not to degrees as the ARC's does.
    double ratio = 1.0;
    double from = 0.0;
    double to = 2.0 * std::numbers::pi;
};

struct LwPolylineEntity {
    // The line of the entity's 0 pair, named in messages that are raised while its later pairs are
    // read.
    std::uint64_t line = 0;
    std::vector<PolylineVertex> vertices;
    // Set by the 90 pair; too many vertices are refused as each one arrives, and a shortfall is
    // refused once the entity ends.
    std::optional<std::uint64_t> declared;  // vertices
    bool closed = false;
};

struct PolylineEntity {
    // ReadPolyline uses bit 1 for closed and drops the polyline when bit 8, 16 or 64 is set.
    std::int64_t flags = 0;
};

struct VertexEntity {
    PolylineVertex vertex;
    // Bit 16 marks a spline frame point, which ReadPolyline leaves out of the vertices.
    std::int64_t flags = 0;
};

struct SplineEntity {
    std::uint64_t line = 0;
    SplineShape shape;
    // Fit points are kept apart from the shape and used only when the spline has no control
    // points.
    std::vector<Point> fit;
    // Knots, control points and fit points, as declared.
    std::optional<std::uint64_t> declared[3];
    std::optional<Point> tangents[2];  // at the start and the end
};

// Knots, control points and fit points, in words.
constexpr std::string_view kSplineValues[] = {"knots", "control points", "fit points"};

// Declared ahead because Field's read functions take a SourceReader.
class SourceReader;

// A group code of an entity kind, and what its value sets.
template <typename Entity>
struct Field {
    int code;
    // Each table entry is a captureless lambda converted to this pointer, which lets the tables be
    // constexpr.
    void (*read)(SourceReader& reader, Entity& entity);
};

class SourceReader {
  public:
    explicit SourceReader(std::istream& in) : tags_(in) {}
    // Seeds layer 0 and model space, reads every section up to 0/EOF, and moves the collected
    // source out; any fault throws a Refusal instead.
    DrawingSource Read();

    // The current pair's value, read as what the format says it is.
    const Tag& tag() const { return tags_.tag(); }
    // Refuses any number whose magnitude is beyond kLargestNumber.
    double Coordinate() const;
    // A Coordinate that must also not be below 0; zero is accepted.
    double Size() const;
    double Number() const { return tags_.Number(); }
    std::int64_t Integer() const { return tags_.Integer(); }
    // Refuses a count below 0 or above `most`.
    std::uint64_t Count(std::string_view what, std::int64_t most) const;
    // Interns the current value as a layer name, case-insensitively, and returns that layer's
    // index.
    std::uint32_t Layer();
    std::string BlockName() const;
    // A point's y before its x.
    [[noreturn]] void RefuseYFirst(std::string_view what) const;

  private:
    bool At(int code, std::string_view value) const {
        // The value must match exactly, case included: "endsec" does not close a section.
        return tag().code == code && tag().value == value;
    }
    // Moves to the next pair or refuses, so no loop that calls it runs past the end of the file.
    void Advance();
    // Whether the current pair closes the section (0/ENDSEC); refuses the
    // start of another section or the end of the file inside it.
    bool SectionEnds() const;
    // Reads the pairs up to the next 0 into `entity` by its table of
    // `fields`; the other pairs, when `common` is given, into what every
    // entity says.
    template <const auto& fields, typename Entity>
    void ReadFields(Entity& entity, Common* common);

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

    // The pair source; the current pair is the one every read function looks at.
    TagReader tags_;
    DrawingSource source_;
    // The name of the section being read, for messages; it is cleared between sections.
    std::string section_;
    // The upper-case key makes "Cut" and "CUT" one layer, while the layer keeps the spelling it
    // was first seen with.
    std::unordered_map<std::string, std::uint32_t> layer_index_;  // by upper-case name
    // The exact spelling of the last name looked up and its index, so that a run of entities on
    // one layer skips the upper-casing and the map lookup; the start matches the layer 0 that Read
    // adds first.
    std::string last_layer_name_ = "0";
    std::uint32_t last_layer_ = kLayerZero;
    // Reused for entities facing down: built here first, then added mirrored to the block.
    CurveStore scratch_;
};

// The group codes of each kind. A code that a table does not name is one
// that every entity may have, or is passed over.
using Reader = SourceReader;

// Pairs every entity may carry; ReadFields consults this table only for codes the entity's own
// table does not name. Paper space is flagged only by 67 equal to 1.
constexpr Field<Common> kCommonFields[] = {
    {8, [](Reader& r, Common& e) { e.layer = r.Layer(); }},
    {67, [](Reader& r, Common& e) { e.paper = r.Integer() == 1; }},
    {210, [](Reader& r, Common& e) { e.normal_x = r.Number(); }},
    {220, [](Reader& r, Common& e) { e.normal_y = r.Number(); }},
    {230, [](Reader& r, Common& e) { e.normal_z = r.Number(); }},
};

// The 2 pair interns the layer through Layer, so a table entry creates its layer even when no
// entity names it.
constexpr Field<LayerEntry> kLayerFields[] = {
    {2, [](Reader& r, LayerEntry& e) { e.layer = r.Layer(); }},
    {70, [](Reader& r, LayerEntry& e) { e.flags = r.Integer(); }},
    {62, [](Reader& r, LayerEntry& e) { e.colour = r.Integer(); }},
};

constexpr Field<SourceBlock> kBlockFields[] = {
    {2, [](Reader& r, SourceBlock& e) { e.name = r.BlockName(); }},
    {10, [](Reader& r, SourceBlock& e) { e.base.x = r.Coordinate(); }},
    {20, [](Reader& r, SourceBlock& e) { e.base.y = r.Coordinate(); }},
};

constexpr Field<LineEntity> kLineFields[] = {
    {10, [](Reader& r, LineEntity& e) { e.from.x = r.Coordinate(); }},
    {20, [](Reader& r, LineEntity& e) { e.from.y = r.Coordinate(); }},
    {11, [](Reader& r, LineEntity& e) { e.to.x = r.Coordinate(); }},
    {21, [](Reader& r, LineEntity& e) { e.to.y = r.Coordinate(); }},
};

constexpr Field<ArcEntity> kArcFields[] = {
    {10, [](Reader& r, ArcEntity& e) { e.centre.x = r.Coordinate(); }},
    {20, [](Reader& r, ArcEntity& e) { e.centre.y = r.Coordinate(); }},
    {40, [](Reader& r, ArcEntity& e) { e.radius = r.Size(); }},
    {50, [](Reader& r, ArcEntity& e) { e.from = r.Coordinate(); }},
    {51, [](Reader& r, ArcEntity& e) { e.to = r.Coordinate(); }},
};

constexpr Field<EllipseEntity> kEllipseFields[] = {
    {10, [](Reader& r, EllipseEntity& e) { e.centre.x = r.Coordinate(); }},
    {20, [](Reader& r, EllipseEntity& e) { e.centre.y = r.Coordinate(); }},
    {11, [](Reader& r, EllipseEntity& e) { e.major.x = r.Coordinate(); }},
    {21, [](Reader& r, EllipseEntity& e) { e.major.y = r.Coordinate(); }},
    {40, [](Reader& r, EllipseEntity& e) { e.ratio = r.Size(); }},
    {41, [](Reader& r, EllipseEntity& e) { e.from = r.Coordinate(); }},
    {42, [](Reader& r, EllipseEntity& e) { e.to = r.Coordinate(); }},
};

// A 10 pair opens a new vertex, 20 and 42 fill in the latest one, and the 70 pair's bit 1 closes
// the outline.
constexpr Field<LwPolylineEntity> kLwPolylineFields[] = {
    {90,
     [](Reader& r, LwPolylineEntity& e) {
         e.declared = r.Count("vertices", static_cast<std::int64_t>(kMostCurves));
     }},
    {70, [](Reader& r, LwPolylineEntity& e) { e.closed = (r.Integer() & 1) != 0; }},
    {10,
     [](Reader& r, LwPolylineEntity& e) {
         // Refused at the hard cap or at the declared count: with 3 declared, the fourth 10 pair
         // finds 3 vertices already and is refused.
         if (e.vertices.size() >= kMostCurves || (e.declared && e.vertices.size() >= *e.declared)) {
             Refuse(r.tag().line, "the LWPOLYLINE of line " + std::to_string(e.line) +
                                      " has more vertices than the " +
                                      std::to_string(e.declared.value_or(0)) + " it declares");
         }
         // The vertex starts with y 0 and bulge 0 until its 20 and 42 pairs arrive.
         e.vertices.push_back({{r.Coordinate(), 0.0}, 0.0});
     }},
    {20,
     [](Reader& r, LwPolylineEntity& e) {
         if (e.vertices.empty()) {
             r.RefuseYFirst("a vertex");
         }
         // A second 20 pair for the same vertex overwrites the first.
         e.vertices.back().at.y = r.Coordinate();
     }},
    {42,
     [](Reader& r, LwPolylineEntity& e) {
         if (e.vertices.empty()) {
             Refuse(r.tag().line, "a bulge (group code 42) before any vertex");
         }
         // Read as a Coordinate, so a bulge is held to the same bound as a position.
         e.vertices.back().bulge = r.Coordinate();
     }},
};

constexpr Field<PolylineEntity> kPolylineFields[] = {
    {70, [](Reader& r, PolylineEntity& e) { e.flags = r.Integer(); }},
};

constexpr Field<VertexEntity> kVertexFields[] = {
    {10, [](Reader& r, VertexEntity& e) { e.vertex.at.x = r.Coordinate(); }},
    {20, [](Reader& r, VertexEntity& e) { e.vertex.at.y = r.Coordinate(); }},
    {42, [](Reader& r, VertexEntity& e) { e.vertex.bulge = r.Coordinate(); }},
    {70, [](Reader& r, VertexEntity& e) { e.flags = r.Integer(); }},
};

// Room for one more knot (0), control point (1) or fit point (2) of a
// spline that has `have`.
void CheckSplineRoom(const Reader& r, const SplineEntity& e, int which, std::size_t have) {
    // `which` indexes both the declared counts and kSplineValues: 0 for knots, 1 for control
    // points, 2 for fit points.
    const std::optional<std::uint64_t>& declared = e.declared[which];
    // With 4 knots declared, the fifth 40 pair finds `have` at 4 and is refused; without a
    // declaration, only the cap of twice kMostCurves applies.
    if ((declared && have >= *declared) || have >= static_cast<std::size_t>(kMostSplineValues)) {
        Refuse(r.tag().line, "the SPLINE of line " + std::to_string(e.line) + " has more " +
                                 std::string(kSplineValues[which]) + " than the " +
                                 std::to_string(declared.value_or(0)) + " it declares");
    }
}

// A count of knots (0), control points (1) or fit points (2).
template <int which>
void ReadSplineCount(Reader& r, SplineEntity& e) {
    // The same bound of twice kMostCurves caps the count and the values, so a declared count can
    // always be met.
    e.declared[which] = r.Count(kSplineValues[which], kMostSplineValues);
}

// An axis of an end tangent of a spline.
template <int end, double Point::*axis>
void ReadSplineTangent(Reader& r, SplineEntity& e) {
    if (!e.tangents[end]) {
        // The first axis read creates the tangent, with the other axis at 0 until its own pair
        // arrives.
        e.tangents[end] = Point{};
    }
    (*e.tangents[end]).*axis = r.Coordinate();
}

constexpr Field<SplineEntity> kSplineFields[] = {
    {71,
     [](Reader& r, SplineEntity& e) {
         // Clamped so that any 64-bit value fits in an int: a degree of 5000 becomes 1000 and -7
         // becomes -1, left for IsSoundSpline to judge.
         e.shape.degree = static_cast<int>(std::clamp<std::int64_t>(r.Integer(), -1, 1000));
     }},
    {72, ReadSplineCount<0>},
    {73, ReadSplineCount<1>},
    {74, ReadSplineCount<2>},
    {40,
     [](Reader& r, SplineEntity& e) {
         CheckSplineRoom(r, e, 0, e.shape.knots.size());
         e.shape.knots.push_back(r.Coordinate());
     }},
    {41,
     [](Reader& r, SplineEntity& e) {
         // Weights have no declared count, only the hard cap.
         if (e.shape.weights.size() >= static_cast<std::size_t>(kMostSplineValues)) {
             Refuse(r.tag().line,
                    "the SPLINE of line " + std::to_string(e.line) + " has too many weights");
         }
         e.shape.weights.push_back(r.Coordinate());
     }},
    {10,
     [](Reader& r, SplineEntity& e) {
         CheckSplineRoom(r, e, 1, e.shape.points.size());
         e.shape.points.push_back({r.Coordinate(), 0.0});
     }},
    {20,
     [](Reader& r, SplineEntity& e) {
         if (e.shape.points.empty()) {
             r.RefuseYFirst("a control point");
         }
         e.shape.points.back().y = r.Coordinate();
     }},
    {11,
     [](Reader& r, SplineEntity& e) {
         CheckSplineRoom(r, e, 2, e.fit.size());
         e.fit.push_back({r.Coordinate(), 0.0});
     }},
    {21,
     [](Reader& r, SplineEntity& e) {
         if (e.fit.empty()) {
             r.RefuseYFirst("a fit point");
         }
         e.fit.back().y = r.Coordinate();
     }},
    {12, ReadSplineTangent<0, &Point::x>},
    {22, ReadSplineTangent<0, &Point::y>},
    {13, ReadSplineTangent<1, &Point::x>},
    {23, ReadSplineTangent<1, &Point::y>},
};

constexpr Field<SourceInsert> kInsertFields[] = {
    {2, [](Reader& r, SourceInsert& e) { e.block = r.BlockName(); }},
    {10, [](Reader& r, SourceInsert& e) { e.position.x = r.Coordinate(); }},
    {20, [](Reader& r, SourceInsert& e) { e.position.y = r.Coordinate(); }},
    {41, [](Reader& r, SourceInsert& e) { e.x_scale = r.Coordinate(); }},
    {42, [](Reader& r, SourceInsert& e) { e.y_scale = r.Coordinate(); }},
    {50, [](Reader& r, SourceInsert& e) { e.rotation_degrees = r.Coordinate(); }},
    {70,
     [](Reader& r, SourceInsert& e) {
         // Count refuses only a negative value here; 0 columns is taken as 1.
         e.columns =
             std::max<std::int64_t>(1, static_cast<std::int64_t>(r.Count("columns", INT64_MAX)));
     }},
    {71,
     [](Reader& r, SourceInsert& e) {
         e.rows = std::max<std::int64_t>(1, static_cast<std::int64_t>(r.Count("rows", INT64_MAX)));
     }},
    {44, [](Reader& r, SourceInsert& e) { e.column_spacing = r.Coordinate(); }},
    {45, [](Reader& r, SourceInsert& e) { e.row_spacing = r.Coordinate(); }},
};

// The group codes of a table, found by their number: the row of each code
// plus one, 0 for a code the table does not name.
constexpr int kGroupCodes = 1072;

// Maps a group code straight to its table row; 0 means the table does not name the code.
template <typename Entity>
struct FieldIndex {
    const Field<Entity>* fields = nullptr;
    // Rows are stored plus one in a byte, which is why a table must have fewer than 255 rows.
    std::array<std::uint8_t, kGroupCodes> row{};
};

// Built at compile time; when a table names a code twice, its later row wins.
template <typename Entity, std::size_t rows>
constexpr FieldIndex<Entity> IndexOf(const Field<Entity> (&fields)[rows]) {
    static_assert(rows < 255);
    FieldIndex<Entity> index;
    index.fields = fields;
    for (std::size_t i = 0; i < rows; ++i) {
        index.row[static_cast<std::size_t>(fields[i].code)] = static_cast<std::uint8_t>(i + 1);
    }
    return index;
}

// One index per table, taken from the table's address.
template <const auto& fields>
constexpr auto kIndex = IndexOf(fields);

// Sets what the current pair says, when its code is one the index names.
template <typename Entity>
bool ReadField(const FieldIndex<Entity>& index, Reader& reader, Entity& entity) {
    const int code = reader.tag().code;
    // Codes outside 0 to 1071 and codes the table does not name are left to the caller; a LINE's
    // 10 pair is stored as row 1 and read by fields[0].
    if (code < 0 || code >= kGroupCodes || index.row[static_cast<std::size_t>(code)] == 0) {
        return false;
    }
    index.fields[index.row[static_cast<std::size_t>(code)] - 1].read(reader, entity);
    return true;
}

template <const auto& fields, typename Entity>
void SourceReader::ReadFields(Entity& entity, Common* common) {
    // Stops on the next 0 pair and leaves it current, so the caller sees the start of the next
    // entity, ENDSEC or ENDBLK.
    while (tag().code != 0) {
        // The entity's own table takes precedence; other pairs go to what every entity says only
        // when `common` is given, and are dropped otherwise.
        if (!ReadField(kIndex<fields>, *this, entity) && common != nullptr) {
            ReadField(kIndex<kCommonFields>, *this, *common);
        }
        Advance();
    }
}

void SourceReader::Advance() {
    if (!tags_.Next()) {
        const std::string where = section_.empty() ? "" : " inside the " + section_ + " section";
        // Named by the value's line, since the end is found only after the last pair.
        Refuse(tag().value_line(), "the file ends" + where + " before 0/EOF: it is cut short");
    }
}

bool SourceReader::SectionEnds() const {
    // A 0 pair that is neither ENDSEC nor EOF or SECTION starts an entity or table entry and
    // returns false, and so does any other code.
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

// The message below names the largest number read in its own words.
static_assert(kLargestNumber == 1e12);

// Every coordinate, angle, bulge, weight and scale in the tables goes through here, so each is
// bounded the same way.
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
    // A value marked cut went past the 4096-character limit.
    if (tag().cut) {
        Refuse(tag().value_line(), "a layer name longer than 4096 characters");
    }
    if (name == last_layer_name_) {
        return last_layer_;
    }
    // A name seen before in another case finds the same entry, so its index is reused and no layer
    // is added.
    std::string key = UpperAscii(name);
    auto [place, added] = layer_index_.try_emplace(std::move(key), 0);
    if (added) {
        // A new layer takes the next index, which stays equal to its position in source_.layers.
        place->second = static_cast<std::uint32_t>(source_.layers.size());
        source_.layers.push_back({std::string(name), true, false});
    }
    // The cache is updated on every lookup, so the latest spelling is the one compared next.
    last_layer_name_ = name;
    last_layer_ = place->second;
    return last_layer_;
}

std::string SourceReader::BlockName() const {
    // The name is kept as written; ReadBlock upper-cases it only for the block index.
    if (tag().cut) {
        Refuse(tag().value_line(), "a block name longer than 4096 characters");
    }
    return std::string(tag().value);
}

void SourceReader::RefuseYFirst(std::string_view what) const {
    Refuse(tag().line,
           std::string(what) + "'s y (group code " + std::to_string(tag().code) + ") before its x");
}

DrawingSource SourceReader::Read() {
    // Layer 0 and its key go in before any pair is read, so an entity naming "0" finds kLayerZero.
    source_.layers.push_back({"0", true, false});
    layer_index_.emplace("0", kLayerZero);
    source_.model.name = "*Model_Space";
    if (!tags_.Next()) {
        Refuse(0, "the file is empty");
    }
    for (;;) {
        // A 999 comment pair between sections is passed over.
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
        // Only the first 40 bytes are kept, since the name appears in messages.
        section_ = std::string(tag().value.substr(0, 40));
        Advance();
        if (section_ == "HEADER") {
            ReadHeader();
        } else if (section_ == "TABLES") {
            ReadTables();
        } else if (section_ == "BLOCKS") {
            ReadBlocks();
        } else if (section_ == "ENTITIES") {
            // Each 0 pair starts an entity; the entity's reader returns on the next 0 pair, which
            // is checked again here.
            while (!SectionEnds()) {
                if (tag().code == 0) {
                    ReadEntity(source_.model);
                } else {
                    Advance();
                }
            }
        } else {
            // Sections not named above are passed over pair by pair up to their 0/ENDSEC.
            while (!SectionEnds()) {
                Advance();
            }
        }
        section_.clear();
        // Steps past the 0/ENDSEC pair, which the section loops leave current.
        if (!tags_.Next()) {
            Refuse(tag().value_line(), "the file ends before 0/EOF: it is cut short");
        }
    }
}

void SourceReader::ReadHeader() {
    // A 9 pair names a header variable and the 70 pair after it holds its value; any other
    // variable resets this to Nothing, so its 70 pairs are ignored.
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
        // Only layer entries are read; the table's own 0/TABLE and 2/LAYER pairs do not match,
        // since the name is a code-2 pair.
        if (At(0, "LAYER")) {
            ReadLayer();
        } else {
            Advance();
        }
    }
}

void SourceReader::ReadLayer() {
    Advance();
    LayerEntry entry;
    // An entry without a 2 pair leaves the layer at kLayerZero, so its flags and colour set layer
    // 0.
    ReadFields<kLayerFields>(entry, nullptr);
    source_.layers[entry.layer].on = entry.colour >= 0;
    // Bit 1 of the entry's 70 flags marks the layer frozen.
    source_.layers[entry.layer].frozen = (entry.flags & 1) != 0;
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
    // The line of 0/BLOCK, used in both messages about this block.
    block.line = tag().line;
    Advance();
    ReadFields<kBlockFields>(block, nullptr);
    for (;;) {
        if (At(0, "ENDBLK")) {
            Advance();
            // Passes the pairs that belong to ENDBLK itself, so the next 0 pair is current on
            // return.
            while (tag().code != 0) {
                Advance();
            }
            break;
        }
        // A block that reaches another block, a section boundary or the end of the file before
        // ENDBLK is refused.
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
    // Keys are upper-cased, so "Part" and "PART" clash; the new index is the block's position
    // before it is pushed.
    const auto [place, added] = source_.block_index.try_emplace(
        UpperAscii(block.name), static_cast<std::uint32_t>(source_.blocks.size()));
    if (!added) {
        Refuse(block.line, "block " + Quoted(block.name) + " is defined twice");
    }
    source_.blocks.push_back(std::move(block));
}

void SourceReader::ReadEntity(SourceBlock& block) {
    // Each reader below advances past its own pairs and returns with the next 0 pair current.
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
        // A SEQEND outside a POLYLINE is passed over without being counted.
        Skip(block, "SEQEND", false);
    } else {
        if (tag().cut) {
            Refuse(tag().value_line(), "an entity name longer than 4096 characters");
        }
        // Other kinds are counted under the first 40 bytes of their name.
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
    // Paper space entities are not counted: two model-space TEXT entities make skipped["TEXT"] 2.
    if (counted && !paper) {
        ++block.skipped[kind];
    }
}

void SourceReader::NoteTilted(std::string_view kind, std::uint64_t line) {
    // Every tilted entity is counted, but only the first one's kind and line are kept.
    if (source_.tilted++ == 0) {
        source_.first_tilted_kind = std::string(kind);
        source_.first_tilted_line = line;
    }
}

template <typename Build>
void SourceReader::Place(SourceBlock& block, const Common& common, std::string_view kind,
                         std::uint64_t line, Build build) {
    // Paper space entities add nothing, not even a tilted note.
    if (common.paper) {
        return;
    }
    CurveStore& target = block.curves;
    const std::size_t before = target.curves.size();
    switch (common.facing()) {
        case Facing::Up:
            build(target);
            break;
        case Facing::Down: {
            // Cleared first so that only this entity's curves are mirrored into the block.
            scratch_ = CurveStore{};
            build(scratch_);
            AddFacingDown(target, scratch_);
            break;
        }
        case Facing::Tilted:
            NoteTilted(kind, line);
            return;
    }
    // Only the curves added by this entity are counted, from `before` on.
    for (std::size_t i = before; i < target.curves.size(); ++i) {
        block.spans += SpansOf(target, target.curves[i]);
    }
    // The cap holds per block, counted over all its entities.
    if (block.spans > kMostCurves) {
        Refuse(line, "more than " + GroupedWholeText(kMostCurves) + " curves in block " +
                         Quoted(block.name));
    }
}

void SourceReader::ReadLine(SourceBlock& block) {
    Advance();
    Common common;
    LineEntity entity;
    ReadFields<kLineFields>(entity, &common);
    if (common.paper) {
        return;
    }
    // A line's ends are in world coordinates whatever its extrusion.
    block.curves.AddLine(entity.from, entity.to, common.layer);
    // A line adds exactly one span toward the block's cap.
    if (++block.spans > kMostCurves) {
        Refuse(tag().line, "more than " + GroupedWholeText(kMostCurves) + " curves in block " +
                               Quoted(block.name));
    }
}

void SourceReader::ReadCircleOrArc(SourceBlock& block, bool arc) {
    const std::uint64_t line = tag().line;
    Advance();
    Common common;
    ArcEntity entity;
    ReadFields<kArcFields>(entity, &common);
    // The full turn serves the CIRCLE; an ARC replaces it with its own angles.
    ArcShape shape{entity.centre, entity.radius, 0.0, 2.0 * std::numbers::pi};
    if (arc) {
        shape = ArcOfDegrees(entity.centre, entity.radius, entity.from, entity.to);
    }
    Place(block, common, arc ? "ARC" : "CIRCLE", line,
          [&](CurveStore& store) { store.AddArc(shape, common.layer); });
}

void SourceReader::ReadEllipse(SourceBlock& block) {
    const std::uint64_t line = tag().line;
    Advance();
    Common common;
    EllipseEntity entity;
    ReadFields<kEllipseFields>(entity, &common);
    // Checked before paper space, so even a paper space ellipse is refused for it.
    if (entity.ratio > 1.0) {
        Refuse(line, "an ELLIPSE whose minor axis is longer than its major axis");
    }
    const Facing facing = common.facing();
    if (common.paper) {
        return;
    }
    if (facing == Facing::Tilted) {
        NoteTilted("ELLIPSE", line);
        return;
    }
    // Centre and axis are in world coordinates; the extrusion says which way
    // the parameter turns.
    const EllipseShape shape =
        EllipseOfAxes(entity.centre, entity.major, entity.ratio, entity.from, entity.to, facing);
    // The facing has already been passed to EllipseOfAxes, so Place is given a normal facing up
    // and neither mirrors the ellipse nor treats it as tilted.
    Common world = common;
    world.normal_x = world.normal_y = 0.0;
    world.normal_z = 1.0;
    Place(block, world, "ELLIPSE", line,
          [&](CurveStore& store) { store.AddEllipse(shape, common.layer); });
}

void SourceReader::ReadLwPolyline(SourceBlock& block) {
    const std::uint64_t line = tag().line;
    Advance();
    Common common;
    LwPolylineEntity entity;
    entity.line = line;
    ReadFields<kLwPolylineFields>(entity, &common);
    // The other half of the count check: with 4 declared and 3 read, the polyline is refused here.
    if (entity.declared && entity.vertices.size() != *entity.declared) {
        Refuse(line, "the LWPOLYLINE declares " + std::to_string(*entity.declared) +
                         " vertices and has " + std::to_string(entity.vertices.size()));
    }
    Place(block, common, "LWPOLYLINE", line, [&](CurveStore& store) {
        AddPolyline(store, entity.vertices, entity.closed, common.layer);
    });
}

void SourceReader::ReadPolyline(SourceBlock& block) {
    const std::uint64_t line = tag().line;
    Advance();
    Common common;
    PolylineEntity entity;
    ReadFields<kPolylineFields>(entity, &common);
    std::vector<PolylineVertex> vertices;
    while (At(0, "VERTEX")) {
        Advance();
        VertexEntity vertex;
        // Vertices get no common fields, so a VERTEX's own layer and extrusion pairs are dropped.
        ReadFields<kVertexFields>(vertex, nullptr);
        // A spline-fit polyline's frame points are not on the curve.
        if ((vertex.flags & 16) == 0) {
            if (vertices.size() >= kMostCurves) {
                Refuse(tag().line, "the POLYLINE of line " + std::to_string(line) +
                                       " has more than " + GroupedWholeText(kMostCurves) +
                                       " vertices");
            }
            vertices.push_back(vertex.vertex);
        }
    }
    // The vertices must end with 0/SEQEND, even for a polyline that is then skipped.
    if (!At(0, "SEQEND")) {
        Refuse(tag().line,
               "the POLYLINE of line " + std::to_string(line) + " is not closed by 0/SEQEND");
    }
    Advance();
    while (tag().code != 0) {
        Advance();
    }
    const std::int64_t flags = entity.flags;
    // Bit 8 is labelled 3D; bits 16 and 64 share the mesh label. Such polylines are counted as not
    // cut unless they are in paper space.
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
    SplineEntity entity;
    entity.line = line;
    ReadFields<kSplineFields>(entity, &common);
    SplineShape& spline = entity.shape;
    // Both halves of the count check run here, before paper space is looked at, so a paper space
    // spline can still be refused.
    const std::size_t have[3] = {spline.knots.size(), spline.points.size(), entity.fit.size()};
    for (int which = 0; which < 3; ++which) {
        const std::optional<std::uint64_t>& declared = entity.declared[which];
        if (declared && have[which] != *declared) {
            Refuse(line, "the SPLINE declares " + std::to_string(*declared) + " " +
                             std::string(kSplineValues[which]) + " and has " +
                             std::to_string(have[which]));
        }
    }
    if (common.paper) {
        return;
    }
    // Control points and knots are in world coordinates whatever the normal.
    Common world = common;
    world.normal_x = world.normal_y = 0.0;
    world.normal_z = 1.0;
    if (!spline.points.empty()) {
        // Weights that are all 1 are cleared: {1, 1, 1} goes, {1, 2, 1} stays.
        if (std::all_of(spline.weights.begin(), spline.weights.end(),
                        [](double w) { return w == 1.0; })) {
            spline.weights.clear();
        }
        const char* why = "";
        if (!IsSoundSpline(spline, why)) {
            Refuse(line, "the SPLINE cannot be measured: " + std::string(why));
        }
        // The normal given to Place faces up, so `build` runs once and the spline is moved only
        // once.
        Place(block, world, "SPLINE", line,
              [&](CurveStore& store) { store.AddSpline(std::move(spline), common.layer); });
        return;
    }
    // Fit points are used only when there are no control points.
    if (entity.fit.empty()) {
        Refuse(line, "a SPLINE with neither control points nor fit points");
    }
    std::optional<SplineShape> cubic =
        SplineThroughFitPoints(entity.fit, entity.tangents[0], entity.tangents[1]);
    Place(block, world, "SPLINE", line, [&](CurveStore& store) {
        if (cubic) {
            store.AddSpline(std::move(*cubic), common.layer);
        } else {
            // When no cubic comes through the fit points, the spline still leaves a zero-length
            // line at its first fit point.
            store.AddLine(entity.fit[0], entity.fit[0], common.layer);
        }
    });
}

void SourceReader::ReadInsert(SourceBlock& block) {
    SourceInsert insert;
    insert.line = tag().line;
    Advance();
    Common common;
    ReadFields<kInsertFields>(insert, &common);
    if (common.paper) {
        return;
    }
    // An insert is not placed here: a downward extrusion only marks it mirrored, and a tilted one
    // is noted and dropped.
    switch (common.facing()) {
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
    // A new reader per stream; a Refusal thrown while reading passes on to the caller.
    SourceReader reader(in);
    return reader.Read();
}

}  // namespace velmora
