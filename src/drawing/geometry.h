#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace velmora {

// Plane geometry of the curves a wire cuts, knowing nothing of files.

struct Point {
    double x = 0.0;
    double y = 0.0;
};

inline Point operator+(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}
inline Point operator-(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}
inline Point operator*(double s, Point a) {
    return {s * a.x, s * a.y};
}
double Distance(Point a, Point b);

// x' = a x + b y + tx, y' = c x + d y + ty.
struct Affine {
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0, tx = 0.0, ty = 0.0;

    Point Apply(Point p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    Point ApplyLinear(Point p) const { return {a * p.x + b * p.y, c * p.x + d * p.y}; }
    // This map after `first`.
    Affine After(const Affine& first) const;
    double Determinant() const { return a * d - b * c; }
    // The scale of a map that keeps angles (a rotation, a mirror and one
    // scale), or a negative number for any other map.
    double SimilarityScale() const;

    static Affine Translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Affine Rotation(double radians);
    static Affine Scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
};

enum class CurveKind : std::uint8_t { Line, Arc, Ellipse, Spline };

// A circular arc from start_angle, turning by sweep radians (positive
// anticlockwise); a whole circle turns by 2 pi.
struct ArcShape {
    Point centre;
    double radius = 0.0;
    double start_angle = 0.0;
    double sweep = 0.0;
};

// centre + u cos t + v sin t for t from t0 up to t1. u and v need not be
// at right angles (an ellipse mapped by a shear keeps this form).
struct EllipseShape {
    Point centre;
    Point u;
    Point v;
    double t0 = 0.0;
    double t1 = 0.0;
};

// A B-spline of any degree, rational when weights are given, over the
// parameters from knots[degree] to knots[knots.size() - degree - 1].
struct SplineShape {
    int degree = 1;
    std::vector<double> knots;
    std::vector<Point> points;
    std::vector<double> weights;  // empty, or one per point
};

// One curve of a drawing: its kind, ends and length, its layer, and the
// index of its shape in the store's list of its kind (lines have none).
struct Curve {
    CurveKind kind = CurveKind::Line;
    std::uint32_t layer = 0;
    std::uint32_t shape = 0;
    Point start;
    Point end;
    double length = 0.0;
};

// Curves and the shapes of those that are not lines.
struct CurveStore {
    std::vector<Curve> curves;
    std::vector<ArcShape> arcs;
    std::vector<EllipseShape> ellipses;
    std::vector<SplineShape> splines;

    void AddLine(Point start, Point end, std::uint32_t layer);
    void AddArc(const ArcShape& arc, std::uint32_t layer);
    void AddEllipse(const EllipseShape& ellipse, std::uint32_t layer);
    void AddSpline(SplineShape spline, std::uint32_t layer);
    // Adds a curve of `from` mapped by `map`, on the given layer. An arc under
    // a map that does not keep angles becomes an ellipse. A spline's length
    // under such a map is worked out, unless given as `length`: the length of
    // the same spline under a map of the same stretch.
    void AddMapped(const CurveStore& from, const Curve& curve, const Affine& map,
                   std::uint32_t layer, std::optional<double> length = std::nullopt);
    // Adds a curve of `from` scaled about the origin by a factor above 0.
    void AddScaled(const CurveStore& from, const Curve& curve, double scale, std::uint32_t layer);
};

// Lengths: exact for lines and arcs, by the incomplete elliptic integral of
// the second kind for ellipses, and by adaptive Gauss-Kronrod quadrature of
// the speed over each knot span for splines, to 1e-10 relative.
double ArcLength(const ArcShape& arc);
double EllipseLength(const EllipseShape& ellipse);
double SplineLength(const SplineShape& spline);

Point PointOnArc(const ArcShape& arc, double angle);
Point PointOnEllipse(const EllipseShape& ellipse, double t);
Point PointOnSpline(const SplineShape& spline, double t);
// The spline's parameters, first and last.
double SplineStart(const SplineShape& spline);
double SplineEnd(const SplineShape& spline);

// The point halfway along a curve's parameter.
Point MiddleOf(const CurveStore& store, const Curve& curve);

struct Box {
    Point min{1.0, 1.0};
    Point max{-1.0, -1.0};  // empty while min > max

    bool Empty() const { return min.x > max.x; }
    void Add(Point p);
    void Add(const Box& box);
};
// The bounding box of a curve: exact for lines, arcs and ellipses; for
// splines, of points taken closely along each span.
Box BoxOf(const CurveStore& store, const Curve& curve);

// Points along a curve, its ends included, no two more than `step` apart
// along it (and at most a few thousand), to draw it.
std::vector<Point> PointsAlong(const CurveStore& store, const Curve& curve, double step);

// A checked spline: the degree at least 1, as many knots as points plus the
// degree plus one, knots that never decrease, positive weights, and a
// parameter range that is not empty. Sets `why` when it is not.
bool IsSoundSpline(const SplineShape& spline, const char*& why);

// A cubic through the points (at least two), parameterised by chord length,
// with the given end tangents (unit vectors, scaled by the total chord
// length), or, where a tangent is not given, no bending at that end.
SplineShape CubicThroughPoints(const std::vector<Point>& points, const Point* start_tangent,
                               const Point* end_tangent);

// The turn from angle `from` to angle `to` anticlockwise, in (0, full]
// where full is a whole turn (360 degrees or 2 pi); 0 when they are equal.
double Sweep(double from, double to, double full);

// Which way the plane of a flat curve faces, by its normal (x, y, z): up,
// down (0, 0, -1), which mirrors its x, or tilted out of the drawing's
// plane. A normal of no length faces up.
enum class Facing { Up, Down, Tilted };
Facing FacingOf(double x, double y, double z);

// Adds the curves of `from` as seen from above when drawn on a plane that
// faces down: mirrored in x.
void AddFacingDown(CurveStore& target, const CurveStore& from);

// The arc from angle `from` to angle `to` anticlockwise about `centre`, the
// angles in degrees.
ArcShape ArcOfDegrees(Point centre, double radius, double from, double to);

// The ellipse about `centre` whose major axis ends at centre + `major`, its
// minor axis `ratio` times as long, from parameter `from` to `to`
// anticlockwise, seen from above; facing down, its parameter turns the
// other way.
EllipseShape EllipseOfAxes(Point centre, Point major, double ratio, double from, double to,
                           Facing facing);

// A vertex of a polyline, and the bulge of the segment that leaves it: the
// tangent of a quarter of its angle, positive anticlockwise.
struct PolylineVertex {
    Point at;
    double bulge = 0.0;
};

// Adds a polyline's segments, lines or arcs by their bulges, the arcs' ends
// exactly the vertices; closed, a last segment back to the first vertex.
void AddPolyline(CurveStore& store, const std::vector<PolylineVertex>& vertices, bool closed,
                 std::uint32_t layer);

// How many spans of its knots a curve has that are not empty; one for a
// curve that is not a spline.
std::uint64_t SpansOf(const CurveStore& store, const Curve& curve);

// The curve through a spline's fit points, those that repeat the one before
// taken once, with the end tangents given (of any length, none where they
// are of no length): a cubic, or none when the points are all one point.
std::optional<SplineShape> SplineThroughFitPoints(std::vector<Point>& fit,
                                                  std::optional<Point> start_tangent,
                                                  std::optional<Point> end_tangent);

}  // namespace velmora
