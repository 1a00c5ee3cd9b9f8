/*
 * Holds the plane geometry of cut curves: lines, circular arcs, elliptical arcs and rational
 * B-splines. Each is kept in a CurveStore as a Curve record (kind, layer, ends, length) whose
 * index points into the vector for its kind. Adding a curve works out its ends and length once, so
 * later passes read curve.length instead of integrating again. AddMapped and AddScaled carry a
 * curve into another store under a transform, and reuse the stored length when the transform keeps
 * shapes similar. Splines are evaluated by de Boor's algorithm in weighted coordinates and
 * measured by Gauss–Kronrod quadrature per knot span; ellipses are measured with elliptic
 * integrals.
 */
#include "drawing/geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

// Boost.Math's quadrature includes <iostream> for its debugging output
// alone, and with it a static object that sets up the standard streams and
// their locale when the program starts, drawing or no drawing: some 350 KiB
// of the window's memory at start. Nothing here writes to a stream, so the
// header is taken as already included.
#include <istream>
#include <ostream>
// The guard is defined only around the Boost include and undefined right after it, so only that
// header's own <iostream> include is skipped.
#define _GLIBCXX_IOSTREAM 1
#include <boost/math/quadrature/gauss_kronrod.hpp>
#undef _GLIBCXX_IOSTREAM

#include "engine/text_forms.h"

namespace velmora {
namespace {

constexpr double kPi = std::numbers::pi;

// The highest spline degree read; de Boor's evaluation works in arrays of
// this size.
constexpr int kMaxDegree = 25;

double Dot(Point a, Point b) {
    return a.x * b.x + a.y * b.y;
}

// A point with its weight, for rational splines: (w x, w y, w).
struct Weighted {
    double x = 0.0;
    double y = 0.0;
    double w = 0.0;
};

// Interpolates all three weighted coordinates together. Dividing by w only at the end is what
// keeps a rational spline exact.
Weighted Blend(const Weighted& a, const Weighted& b, double alpha) {
    return {a.x + alpha * (b.x - a.x), a.y + alpha * (b.y - a.y), a.w + alpha * (b.w - a.w)};
}

// The knot span that holds t: knots[k] <= t < knots[k + 1] with a span of
// positive width, between the first and last parameter.
std::size_t SpanOf(const std::vector<double>& knots, int degree, std::size_t count, double t) {
    // Walks back from the last span over any zero-width spans at the end, so a t at or past the
    // final knot falls in the last span that has width. Example: degree 2, 4 points, knots 0 0 0 1
    // 2 2 2. Here last = 3 and knots[3] = 1 < knots[4] = 2, so t = 2 gives span 3, and t = 0.5
    // gives upper_bound at index 3 and so span 2.
    const auto first = static_cast<std::size_t>(degree);
    std::size_t last = count - 1;  // the last span that may hold t
    while (last > first && knots[last] == knots[last + 1]) {
        --last;
    }
    if (t >= knots[last]) {
        return last;
    }
    // The last knot not above t, among knots[first .. last].
    const auto begin = knots.begin() + static_cast<std::ptrdiff_t>(first);
    const auto end = knots.begin() + static_cast<std::ptrdiff_t>(last) + 1;
    const auto above = std::upper_bound(begin, end, t);
    std::size_t span = static_cast<std::size_t>(above - knots.begin());
    // When t lies below knots[first], upper_bound stops at first, so first is returned and t is
    // evaluated in the first span.
    return span == first ? first : span - 1;
}

// de Boor's algorithm: the point at t of the B-spline of this degree whose
// control points are points[0 ..], over knots (shifted by `shift` places).
Weighted DeBoor(const std::vector<Weighted>& points, const double* knots, int degree,
                std::size_t span, double t) {
    // Copies the p + 1 control points that act on this span, points[span - p .. span], then blends
    // them p times. The fixed array is why the degree may not exceed kMaxDegree. The span must
    // have positive width, since alpha divides by high - low.
    std::array<Weighted, kMaxDegree + 1> d;
    const auto p = static_cast<std::size_t>(degree);
    for (std::size_t j = 0; j <= p; ++j) {
        d[j] = points[j + span - p];
    }
    for (std::size_t r = 1; r <= p; ++r) {
        // j runs downward so that d[j - 1] still holds the previous round's value when d[j] is
        // blended. Because r is at least 1, the unsigned j never wraps.
        for (std::size_t j = p; j >= r; --j) {
            const double low = knots[j + span - p];
            const double high = knots[j + 1 + span - r];
            const double alpha = (t - low) / (high - low);
            d[j] = Blend(d[j - 1], d[j], alpha);
        }
    }
    return d[p];
}

// A spline ready for evaluation: its weighted points and those of its
// derivative (one degree lower, over the knots less the first and last).
struct Evaluator {
    // Only a reference to the spline is kept, so the spline must outlive the evaluator.
    const SplineShape& spline;
    std::vector<Weighted> points;
    std::vector<Weighted> derivative;

    // A spline with no weights gets w = 1 at every point, which makes it an ordinary polynomial
    // spline.
    explicit Evaluator(const SplineShape& s) : spline(s) {
        points.reserve(s.points.size());
        for (std::size_t i = 0; i < s.points.size(); ++i) {
            const double w = s.weights.empty() ? 1.0 : s.weights[i];
            points.push_back({w * s.points[i].x, w * s.points[i].y, w});
        }
        const auto p = static_cast<std::size_t>(s.degree);
        // There must be at least one control point, or the size - 1 here wraps. Entries whose knot
        // width is zero stay all zero, because the basis function they multiply is zero
        // everywhere.
        derivative.resize(points.size() - 1);
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const double width = s.knots[i + p + 1] - s.knots[i + 1];
            if (width > 0.0) {
                const double f = static_cast<double>(p) / width;
                derivative[i] = {f * (points[i + 1].x - points[i].x),
                                 f * (points[i + 1].y - points[i].y),
                                 f * (points[i + 1].w - points[i].w)};
            }
        }
    }

    Point At(std::size_t span, double t) const {
        // Dividing by w projects the weighted point back into the plane.
        const Weighted c = DeBoor(points, spline.knots.data(), spline.degree, span, t);
        return {c.x / c.w, c.y / c.w};
    }

    double Speed(std::size_t span, double t) const {
        const Weighted c = DeBoor(points, spline.knots.data(), spline.degree, span, t);
        // The derivative is a spline of one degree lower over the knots shifted one place, so the
        // same parameter lies in span - 1 of it.
        const Weighted dc =
            DeBoor(derivative, spline.knots.data() + 1, spline.degree - 1, span - 1, t);
        // C = A / w, so C' = (A' - C w') / w.
        const double x = c.x / c.w;
        const double y = c.y / c.w;
        // Example: for an unweighted spline, w = 1 and w' = 0, so the speed reduces to the length
        // of the derivative.
        return std::hypot((dc.x - x * dc.w) / c.w, (dc.y - y * dc.w) / c.w);
    }
};

// Whether an angle lies on an arc's sweep.
bool OnSweep(const ArcShape& arc, double angle) {
    // Turns a negative sweep into its lower start and a positive width, then measures how far the
    // angle lies past the start, modulo a full turn. Example: start 350°, sweep 20°; the angle 5°
    // is 15° past the start, so it is on the sweep. A sweep of a full turn or more covers every
    // angle.
    double from = arc.start_angle;
    double turn = arc.sweep;
    if (turn < 0.0) {
        from += turn;
        turn = -turn;
    }
    double past = std::fmod(angle - from, 2.0 * kPi);
    if (past < 0.0) {
        past += 2.0 * kPi;
    }
    return past <= turn;
}

}  // namespace

double Distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The result applies f first and this map second. Its linear part is this times f, and f's
// translation passes through this map's linear part before tx and ty are added.
Affine Affine::After(const Affine& f) const {
    return {a * f.a + b * f.c, a * f.b + b * f.d,        c * f.a + d * f.c,
            c * f.b + d * f.d, a * f.tx + b * f.ty + tx, c * f.tx + d * f.ty + ty};
}

Affine Affine::Rotation(double radians) {
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    return {c, -s, s, c, 0.0, 0.0};
}

// Asks whether the two columns of the linear part are of equal length and perpendicular, within a
// relative 1e-12, which holds for a rotation or reflection times one uniform scale. If so it
// returns that scale; otherwise -1, which callers take to mean that lengths must be measured
// again. Example: Scale(2, 2) gives 2, and Scale(2, 1) gives -1.
double Affine::SimilarityScale() const {
    const double first = a * a + c * c;
    const double second = b * b + d * d;
    const double across = a * b + c * d;
    const double size = std::max(first, second);
    if (std::abs(first - second) > 1e-12 * size || std::abs(across) > 1e-12 * size) {
        return -1.0;
    }
    return std::sqrt(first);
}

// Lines use shape index 0 and keep no shape of their own; their length is the distance between the
// ends.
void CurveStore::AddLine(Point start, Point end, std::uint32_t layer) {
    curves.push_back({CurveKind::Line, layer, 0, start, end, Distance(start, end)});
}

void CurveStore::AddArc(const ArcShape& arc, std::uint32_t layer) {
    // The curve's shape index is read from arcs.size() before the arc is pushed, so it points at
    // the arc pushed next.
    curves.push_back({CurveKind::Arc, layer, static_cast<std::uint32_t>(arcs.size()),
                      PointOnArc(arc, arc.start_angle),
                      PointOnArc(arc, arc.start_angle + arc.sweep), ArcLength(arc)});
    arcs.push_back(arc);
}

void CurveStore::AddEllipse(const EllipseShape& ellipse, std::uint32_t layer) {
    curves.push_back({CurveKind::Ellipse, layer, static_cast<std::uint32_t>(ellipses.size()),
                      PointOnEllipse(ellipse, ellipse.t0), PointOnEllipse(ellipse, ellipse.t1),
                      EllipseLength(ellipse)});
    ellipses.push_back(ellipse);
}

// The ends and length are worked out before the spline is moved into the store, because the
// moved-from value cannot be used afterwards.
void CurveStore::AddSpline(SplineShape spline, std::uint32_t layer) {
    const Point start = PointOnSpline(spline, SplineStart(spline));
    const Point end = PointOnSpline(spline, SplineEnd(spline));
    const double length = SplineLength(spline);
    curves.push_back(
        {CurveKind::Spline, layer, static_cast<std::uint32_t>(splines.size()), start, end, length});
    splines.push_back(std::move(spline));
}

// When the map is a similarity (scale >= 0), lengths scale exactly and are reused. Otherwise an
// arc becomes an ellipse, and ellipses and splines are measured again. A caller that already knows
// a spline's length under such a map can pass it in `length` to skip the integration.
void CurveStore::AddMapped(const CurveStore& from, const Curve& curve, const Affine& map,
                           std::uint32_t layer, std::optional<double> length) {
    const double scale = map.SimilarityScale();
    Curve mapped = curve;
    mapped.layer = layer;
    mapped.start = map.Apply(curve.start);
    mapped.end = map.Apply(curve.end);
    switch (curve.kind) {
        case CurveKind::Line:
            mapped.length = Distance(mapped.start, mapped.end);
            curves.push_back(mapped);
            return;
        case CurveKind::Arc: {
            const ArcShape& arc = from.arcs[curve.shape];
            if (scale >= 0.0) {
                const Point along =
                    map.ApplyLinear(Point{std::cos(arc.start_angle), std::sin(arc.start_angle)});
                // A reflection reverses the direction of travel, so the sweep changes sign. The
                // new start angle is the direction of the image of the old start.
                const double turn = map.Determinant() < 0.0 ? -arc.sweep : arc.sweep;
                mapped.shape = static_cast<std::uint32_t>(arcs.size());
                mapped.length = scale * curve.length;
                arcs.push_back({map.Apply(arc.centre), scale * arc.radius,
                                std::atan2(along.y, along.x), turn});
                curves.push_back(mapped);
                return;
            }
            // An arc stretched unevenly is an ellipse.
            EllipseShape ellipse;
            ellipse.centre = map.Apply(arc.centre);
            ellipse.u = map.ApplyLinear({arc.radius, 0.0});
            // The ellipse is centre + cos t u + sin t v, with u and v the images of the radius
            // axes. For a clockwise arc, v is flipped and the angles negated, so t still increases
            // along the arc and t0 < t1.
            if (arc.sweep >= 0.0) {
                ellipse.v = map.ApplyLinear({0.0, arc.radius});
                ellipse.t0 = arc.start_angle;
                ellipse.t1 = arc.start_angle + arc.sweep;
            } else {
                ellipse.v = map.ApplyLinear({0.0, -arc.radius});
                ellipse.t0 = -arc.start_angle;
                ellipse.t1 = -arc.start_angle - arc.sweep;
            }
            mapped.kind = CurveKind::Ellipse;
            mapped.shape = static_cast<std::uint32_t>(ellipses.size());
            mapped.length = EllipseLength(ellipse);
            ellipses.push_back(ellipse);
            curves.push_back(mapped);
            return;
        }
        case CurveKind::Ellipse: {
            EllipseShape ellipse = from.ellipses[curve.shape];
            ellipse.centre = map.Apply(ellipse.centre);
            ellipse.u = map.ApplyLinear(ellipse.u);
            ellipse.v = map.ApplyLinear(ellipse.v);
            mapped.shape = static_cast<std::uint32_t>(ellipses.size());
            // An ellipse under any affine map is still an ellipse with the mapped u and v, but
            // without a similarity its length is no longer a multiple of the old one.
            mapped.length = scale >= 0.0 ? scale * curve.length : EllipseLength(ellipse);
            ellipses.push_back(ellipse);
            curves.push_back(mapped);
            return;
        }
        case CurveKind::Spline: {
            // Mapping the control points maps a B-spline exactly under an affine map. Its knots
            // and weights carry over unchanged.
            SplineShape spline = from.splines[curve.shape];
            for (Point& p : spline.points) {
                p = map.Apply(p);
            }
            mapped.shape = static_cast<std::uint32_t>(splines.size());
            mapped.length = scale >= 0.0 ? scale * curve.length
                            : length     ? *length
                                         : SplineLength(spline);
            splines.push_back(std::move(spline));
            curves.push_back(mapped);
            return;
        }
    }
}

// A uniform scale about the origin, cheaper than AddMapped: each length is multiplied by scale and
// no arc becomes an ellipse. Radii and lengths stay positive only when scale is positive.
void CurveStore::AddScaled(const CurveStore& from, const Curve& curve, double scale,
                           std::uint32_t layer) {
    Curve scaled = curve;
    scaled.layer = layer;
    scaled.start = scale * curve.start;
    scaled.end = scale * curve.end;
    scaled.length = scale * curve.length;
    switch (curve.kind) {
        case CurveKind::Line:
            break;
        case CurveKind::Arc: {
            ArcShape arc = from.arcs[curve.shape];
            arc.centre = scale * arc.centre;
            arc.radius *= scale;
            scaled.shape = static_cast<std::uint32_t>(arcs.size());
            arcs.push_back(arc);
            break;
        }
        case CurveKind::Ellipse: {
            EllipseShape ellipse = from.ellipses[curve.shape];
            ellipse.centre = scale * ellipse.centre;
            ellipse.u = scale * ellipse.u;
            ellipse.v = scale * ellipse.v;
            scaled.shape = static_cast<std::uint32_t>(ellipses.size());
            ellipses.push_back(ellipse);
            break;
        }
        case CurveKind::Spline: {
            SplineShape spline = from.splines[curve.shape];
            for (Point& p : spline.points) {
                p = scale * p;
            }
            scaled.shape = static_cast<std::uint32_t>(splines.size());
            splines.push_back(std::move(spline));
            break;
        }
    }
    curves.push_back(scaled);
}

double ArcLength(const ArcShape& arc) {
    // The sweep is signed, so its absolute value is taken.
    return arc.radius * std::abs(arc.sweep);
}

namespace {

// E(k, phi) for any phi: every whole half-turn of phi counts twice the
// complete integral, and the incomplete one is asked only for what is left,
// within a quarter-turn either side, as the library expects (a parameter of
// many turns would overflow its count of half-turns).
double IncompleteE(double k, double phi) {
    // The integrand repeats every half-turn. Example: phi = 7π/4 gives half_turns = round(1.75) =
    // 2 and rest = -π/4, so the result is 4 E(k) + E(k, -π/4).
    const double half_turns = std::round(phi / std::numbers::pi);
    const double rest = phi - half_turns * std::numbers::pi;
    return 2.0 * half_turns * std::comp_ellint_2(k) + std::ellint_2(k, rest);
}

}  // namespace

// Example: a circle of radius r, u = (r, 0) and v = (0, r). Then A = r², B = C = R = 0, so k = 0,
// and E(0, φ) = φ gives r (t1 - t0). With u and v both zero the ellipse has no size and its length
// is 0.
double EllipseLength(const EllipseShape& e) {
    // The speed squared is A + B cos 2t + C sin 2t = A + R cos 2(t - psi), and
    // with s = t - psi that is a^2 (1 - k^2 sin^2 s), a^2 = A + R, k^2 = 2R / a^2.
    const double uu = Dot(e.u, e.u);
    const double vv = Dot(e.v, e.v);
    const double a_term = (uu + vv) / 2.0;
    const double b_term = (vv - uu) / 2.0;
    const double c_term = -Dot(e.u, e.v);
    const double r_term = std::hypot(b_term, c_term);
    const double major_squared = a_term + r_term;
    if (!(major_squared > 0.0)) {
        return 0.0;
    }
    const double major = std::sqrt(major_squared);
    // The min stops rounding from putting k just above 1, outside the domain of the elliptic
    // integrals.
    const double k = std::min(1.0, std::sqrt(2.0 * r_term / major_squared));
    // psi is the parameter of greatest speed. When R is 0 the speed is constant, so any psi would
    // do and 0 is used.
    const double psi = r_term > 0.0 ? std::atan2(c_term, b_term) / 2.0 : 0.0;
    return major * (IncompleteE(k, e.t1 - psi) - IncompleteE(k, e.t0 - psi));
}

double SplineStart(const SplineShape& spline) {
    // The range of the parameter runs from knots[degree] to knots[points.size()]. Example: for
    // degree 3 and 4 points, that is knots[3] to knots[4] out of 8 knots.
    return spline.knots[static_cast<std::size_t>(spline.degree)];
}

double SplineEnd(const SplineShape& spline) {
    return spline.knots[spline.points.size()];
}

// Integrates the speed span by span, because the speed can have kinks at knots that one quadrature
// over the whole range would blur. Zero-width spans are skipped. Each span uses a depth of 10 and
// a tolerance of 1e-12, and the error estimate is not used.
double SplineLength(const SplineShape& spline) {
    const Evaluator evaluator(spline);
    double length = 0.0;
    for (std::size_t span = static_cast<std::size_t>(spline.degree); span < spline.points.size();
         ++span) {
        const double low = spline.knots[span];
        const double high = spline.knots[span + 1];
        if (!(high > low)) {
            continue;
        }
        auto speed = [&evaluator, span](double t) { return evaluator.Speed(span, t); };
        double error = 0.0;
        length += boost::math::quadrature::gauss_kronrod<double, 15>::integrate(speed, low, high,
                                                                                10, 1e-12, &error);
    }
    return length;
}

Point PointOnArc(const ArcShape& arc, double angle) {
    return {arc.centre.x + arc.radius * std::cos(angle),
            arc.centre.y + arc.radius * std::sin(angle)};
}

Point PointOnEllipse(const EllipseShape& e, double t) {
    const double c = std::cos(t);
    const double s = std::sin(t);
    return {e.centre.x + c * e.u.x + s * e.v.x, e.centre.y + c * e.u.y + s * e.v.y};
}

Point PointOnSpline(const SplineShape& spline, double t) {
    // Builds a whole Evaluator, derivative included, for a single point. Code that samples many
    // points, such as PointsAlong, builds one Evaluator and reuses it.
    const Evaluator evaluator(spline);
    return evaluator.At(SpanOf(spline.knots, spline.degree, spline.points.size(), t), t);
}

// Takes the middle of the parameter range, which for an ellipse or a spline need not be halfway
// along its length.
Point MiddleOf(const CurveStore& store, const Curve& curve) {
    switch (curve.kind) {
        case CurveKind::Line:
            return 0.5 * (curve.start + curve.end);
        case CurveKind::Arc: {
            const ArcShape& arc = store.arcs[curve.shape];
            return PointOnArc(arc, arc.start_angle + arc.sweep / 2.0);
        }
        case CurveKind::Ellipse: {
            const EllipseShape& e = store.ellipses[curve.shape];
            return PointOnEllipse(e, (e.t0 + e.t1) / 2.0);
        }
        case CurveKind::Spline: {
            const SplineShape& s = store.splines[curve.shape];
            return PointOnSpline(s, (SplineStart(s) + SplineEnd(s)) / 2.0);
        }
    }
    return curve.start;
}

void Box::Add(Point p) {
    // An empty box takes the first point as both corners.
    if (Empty()) {
        min = max = p;
        return;
    }
    min.x = std::min(min.x, p.x);
    min.y = std::min(min.y, p.y);
    max.x = std::max(max.x, p.x);
    max.y = std::max(max.y, p.y);
}

void Box::Add(const Box& box) {
    if (!box.Empty()) {
        Add(box.min);
        Add(box.max);
    }
}

// Starts from the two ends and adds the extremes inside the curve. For arcs these are the points
// at 0°, 90°, 180° and 270° that lie on the sweep, and for ellipses the parameters where x or y
// stops changing. Splines are only sampled, so their box can miss a peak that falls between
// samples.
Box BoxOf(const CurveStore& store, const Curve& curve) {
    Box box;
    box.Add(curve.start);
    box.Add(curve.end);
    switch (curve.kind) {
        case CurveKind::Line:
            break;
        case CurveKind::Arc: {
            const ArcShape& arc = store.arcs[curve.shape];
            for (int quarter = 0; quarter < 4; ++quarter) {
                const double angle = quarter * kPi / 2.0;
                if (OnSweep(arc, angle)) {
                    box.Add(PointOnArc(arc, angle));
                }
            }
            break;
        }
        case CurveKind::Ellipse: {
            const EllipseShape& e = store.ellipses[curve.shape];
            // x and y are extreme where -u sin t + v cos t has a zero component.
            const double turns[] = {std::atan2(e.v.x, e.u.x), std::atan2(e.v.y, e.u.y)};
            for (double turn : turns) {
                for (int half = -4; half <= 4; ++half) {
                    const double t = turn + half * kPi;
                    if (t > e.t0 && t < e.t1) {
                        box.Add(PointOnEllipse(e, t));
                    }
                }
            }
            break;
        }
        case CurveKind::Spline: {
            const SplineShape& s = store.splines[curve.shape];
            const Evaluator evaluator(s);
            for (std::size_t span = static_cast<std::size_t>(s.degree); span < s.points.size();
                 ++span) {
                const double low = s.knots[span];
                const double high = s.knots[span + 1];
                if (!(high > low)) {
                    continue;
                }
                // Each span gives 17 samples, both of its ends included.
                constexpr int kSteps = 16;
                for (int i = 0; i <= kSteps; ++i) {
                    box.Add(evaluator.At(span, low + (high - low) * i / kSteps));
                }
            }
            break;
        }
    }
    return box;
}

std::vector<Point> PointsAlong(const CurveStore& store, const Curve& curve, double step) {
    constexpr double kMostSteps = 4096;
    // The number of steps is the length over the step, rounded up and kept within 1..4096, which
    // gives steps + 1 points evenly spaced in parameter. Example: an arc of length 10 with step 3
    // gives ceil(3.33) = 4 steps and 5 points. A step that is not positive gives one step, and a
    // line gives just its two ends.
    const double wanted = step > 0.0 ? std::ceil(curve.length / step) : 1.0;
    const int steps = static_cast<int>(std::clamp(wanted, 1.0, kMostSteps));
    std::vector<Point> points;
    switch (curve.kind) {
        case CurveKind::Line:
            return {curve.start, curve.end};
        case CurveKind::Arc: {
            const ArcShape& arc = store.arcs[curve.shape];
            for (int i = 0; i <= steps; ++i) {
                points.push_back(PointOnArc(arc, arc.start_angle + arc.sweep * i / steps));
            }
            return points;
        }
        case CurveKind::Ellipse: {
            const EllipseShape& e = store.ellipses[curve.shape];
            for (int i = 0; i <= steps; ++i) {
                points.push_back(PointOnEllipse(e, e.t0 + (e.t1 - e.t0) * i / steps));
            }
            return points;
        }
        case CurveKind::Spline: {
            const SplineShape& s = store.splines[curve.shape];
            const Evaluator evaluator(s);
            const double low = SplineStart(s);
            const double high = SplineEnd(s);
            for (int i = 0; i <= steps; ++i) {
                const double t = low + (high - low) * i / steps;
                // The last t is exactly the end knot, where SpanOf returns the last span that has
                // width.
                points.push_back(evaluator.At(SpanOf(s.knots, s.degree, s.points.size(), t), t));
            }
            return points;
        }
    }
    return points;
}

bool IsSoundSpline(const SplineShape& s, const char*& why) {
    // The checks come in an order that later ones rely on: the degree before it is used as an
    // index, and the counts before SplineStart and SplineEnd read the knots. On false, `why`
    // points at text that outlives the call.
    if (s.degree < 1 || s.degree > kMaxDegree) {
        // Built only once, so the pointer from c_str stays valid for every later call.
        static const std::string kDegreeReason =
            "its degree is not from 1 to " + WholeText(kMaxDegree);
        why = kDegreeReason.c_str();
        return false;
    }
    const auto p = static_cast<std::size_t>(s.degree);
    if (s.points.size() < p + 1) {
        why = "it has fewer control points than its degree plus one";
        return false;
    }
    if (s.knots.size() != s.points.size() + p + 1) {
        why = "its knots are not as many as its control points plus its degree plus one";
        return false;
    }
    for (std::size_t i = 1; i < s.knots.size(); ++i) {
        // Equal neighbouring knots are allowed as repeated knots; only a decrease is refused.
        if (s.knots[i] < s.knots[i - 1]) {
            why = "its knots decrease";
            return false;
        }
    }
    if (!(SplineEnd(s) > SplineStart(s))) {
        why = "its knots leave no parameter range";
        return false;
    }
    if (!s.weights.empty()) {
        if (s.weights.size() != s.points.size()) {
            why = "its weights are not as many as its control points";
            return false;
        }
        for (double w : s.weights) {
            if (!(w > 0.0)) {
                why = "a weight is not above 0";
                return false;
            }
        }
    }
    return true;
}

SplineShape CubicThroughPoints(const std::vector<Point>& points, const Point* start_tangent,
                               const Point* end_tangent) {
    // The C2 cubic through the points, with knots at the chord-length
    // parameters: solve for the derivative D at each point, then write each
    // piece as a Bezier segment of the spline.
    const std::size_t n = points.size() - 1;
    std::vector<double> u(n + 1, 0.0);
    for (std::size_t i = 1; i <= n; ++i) {
        u[i] = u[i - 1] + Distance(points[i - 1], points[i]);
    }
    const double total = u[n];
    // Normalised so the parameter runs from 0 to 1. Example: (0,0), (3,4), (3,10) have chords 5
    // and 6, so u = 0, 5/11, 1.
    for (double& value : u) {
        value /= total;
    }
    std::vector<double> h(n);
    std::vector<Point> slope(n);
    for (std::size_t i = 0; i < n; ++i) {
        h[i] = u[i + 1] - u[i];
        slope[i] = (1.0 / h[i]) * (points[i + 1] - points[i]);
    }
    // A tridiagonal system: below[i] D[i-1] + middle[i] D[i] + above[i] D[i+1] = right[i].
    std::vector<double> below(n + 1, 0.0);
    std::vector<double> middle(n + 1, 0.0);
    std::vector<double> above(n + 1, 0.0);
    std::vector<Point> right(n + 1);
    if (start_tangent != nullptr) {
        middle[0] = 1.0;
        // A given tangent sets D[0] directly. The unit tangent is multiplied by total to turn a
        // rate per unit length into a rate per unit of the normalised parameter.
        right[0] = total * *start_tangent;
    } else {
        // With no tangent, the natural end condition (second derivative zero) applies, written as
        // 2 D0 + D1 = 3 slope0.
        middle[0] = 2.0;
        above[0] = 1.0;
        right[0] = 3.0 * slope[0];
    }
    for (std::size_t i = 1; i < n; ++i) {
        // Each interior row makes the second derivative continuous where two intervals meet.
        below[i] = h[i];
        middle[i] = 2.0 * (h[i - 1] + h[i]);
        above[i] = h[i - 1];
        right[i] = 3.0 * (h[i] * slope[i - 1] + h[i - 1] * slope[i]);
    }
    if (end_tangent != nullptr) {
        middle[n] = 1.0;
        right[n] = total * *end_tangent;
    } else {
        below[n] = 1.0;
        middle[n] = 2.0;
        right[n] = 3.0 * slope[n - 1];
    }
    // Solves by the Thomas algorithm with no pivoting. Every row has its diagonal larger than its
    // other entries combined, so middle never becomes zero.
    for (std::size_t i = 1; i <= n; ++i) {
        const double factor = below[i] / middle[i - 1];
        middle[i] -= factor * above[i - 1];
        right[i] = right[i] - factor * right[i - 1];
    }
    std::vector<Point> derivative(n + 1);
    derivative[n] = (1.0 / middle[n]) * right[n];
    // Back substitution from n - 1 down to 0; the test `i-- > 0` keeps the unsigned i from
    // wrapping.
    for (std::size_t i = n; i-- > 0;) {
        derivative[i] = (1.0 / middle[i]) * (right[i] - above[i] * derivative[i + 1]);
    }

    // Each interval becomes a Bézier segment whose inner control points lie a third of the
    // interval along the end derivatives. Each interior parameter gets a knot repeated three times
    // to join the segments, and four knots at each end clamp the spline. That makes 3n + 5 knots
    // for 3n + 1 points.
    SplineShape spline;
    spline.degree = 3;
    spline.knots = {0.0, 0.0, 0.0, 0.0};
    spline.points.push_back(points[0]);
    for (std::size_t i = 0; i < n; ++i) {
        spline.points.push_back(points[i] + (h[i] / 3.0) * derivative[i]);
        spline.points.push_back(points[i + 1] - (h[i] / 3.0) * derivative[i + 1]);
        spline.points.push_back(points[i + 1]);
        // The last interval adds three 1.0 knots, which the push_back after the loop makes four
        // end knots.
        const double knot = i + 1 < n ? u[i + 1] : 1.0;
        spline.knots.insert(spline.knots.end(), 3, knot);
    }
    spline.knots.push_back(1.0);
    return spline;
}

// Brings to - from into [0, full), except that a nonzero difference that is a whole number of
// turns counts as one full turn. Example in degrees: 350 to 10 gives fmod(-340) + 360 = 20, and 0
// to 720 gives 360, while 0 to 0 gives 0.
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

Facing FacingOf(double x, double y, double z) {
    // A zero vector counts as facing up. Otherwise x and y must each be within 1e-9 of the
    // vector's length for it to point along z. Example: (0, 0, -1) gives Down and (0.001, 0, 1)
    // gives Tilted.
    const double size = std::sqrt(x * x + y * y + z * z);
    if (size == 0.0) {
        return Facing::Up;
    }
    if (std::abs(x) <= 1e-9 * size && std::abs(y) <= 1e-9 * size) {
        return z > 0.0 ? Facing::Up : Facing::Down;
    }
    return Facing::Tilted;
}

void AddFacingDown(CurveStore& target, const CurveStore& from) {
    // Mirroring x is a reflection with scale 1, so AddMapped reuses each length and reverses each
    // arc's sweep.
    const Affine mirror = Affine::Scale(-1.0, 1.0);
    for (const Curve& curve : from.curves) {
        target.AddMapped(from, curve, mirror, curve.layer);
    }
}

ArcShape ArcOfDegrees(Point centre, double radius, double from, double to) {
    // Takes angles in degrees, counter-clockwise from `from` to `to`. The sweep is zero or
    // positive, and a whole number of turns apart counts as 360°.
    constexpr double kPi = std::numbers::pi;
    return {centre, radius, from * kPi / 180.0, Sweep(from, to, 360.0) * kPi / 180.0};
}

EllipseShape EllipseOfAxes(Point centre, Point major, double ratio, double from, double to,
                           Facing facing) {
    EllipseShape shape;
    shape.centre = centre;
    shape.u = major;
    // v is u turned a quarter-turn and scaled by ratio: counter-clockwise when facing up,
    // clockwise otherwise, so an ellipse seen from below is mirrored. t1 is t0 plus a sweep in [0,
    // 2π].
    shape.v = facing == Facing::Up ? Point{-ratio * major.y, ratio * major.x}
                                   : Point{ratio * major.y, -ratio * major.x};
    shape.t0 = from;
    shape.t1 = from + Sweep(from, to, 2.0 * std::numbers::pi);
    return shape;
}

namespace {

// The segment from `from` to `to` with a bulge: an arc whose ends are
// exactly the two points, or a line when it has no bulge or no length.
void AddBulge(CurveStore& store, Point from, Point to, double bulge, std::uint32_t layer) {
    const double chord = Distance(from, to);
    if (bulge == 0.0 || chord == 0.0) {
        store.AddLine(from, to, layer);
        return;
    }
    // The angle of the arc is four times atan of the bulge, with its sign giving the direction.
    // Example: a bulge of 1 gives angle π and radius chord / 2, and since the offset is 0 the
    // centre is the middle of the chord.
    const double angle = 4.0 * std::atan(bulge);
    const double radius = chord * (1.0 + bulge * bulge) / (4.0 * std::abs(bulge));
    const double offset = chord * (1.0 - bulge * bulge) / (4.0 * bulge);
    const Point middle = 0.5 * (from + to);
    const Point left{-(to.y - from.y) / chord, (to.x - from.x) / chord};
    // `left` is the unit normal on the left of the chord. A positive bulge below 1 puts the centre
    // to the left, and one above 1 puts it to the right.
    const Point centre = middle + offset * left;
    store.AddArc({centre, radius, std::atan2(from.y - centre.y, from.x - centre.x), angle}, layer);
    // The ends are set back to the vertices exactly, so rounding in cos and sin cannot open a gap
    // between neighbouring segments.
    store.curves.back().start = from;
    store.curves.back().end = to;
}

}  // namespace

void AddPolyline(CurveStore& store, const std::vector<PolylineVertex>& vertices, bool closed,
                 std::uint32_t layer) {
    // Each segment takes the bulge of the vertex it starts from. A closed polyline adds the
    // segment from the last vertex to the first, with the last vertex's bulge, and zero or one
    // vertex adds nothing.
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
        AddBulge(store, vertices[i].at, vertices[i + 1].at, vertices[i].bulge, layer);
    }
    if (closed && vertices.size() > 1) {
        AddBulge(store, vertices.back().at, vertices.front().at, vertices.back().bulge, layer);
    }
}

std::uint64_t SpansOf(const CurveStore& store, const Curve& curve) {
    // Counts the spans of positive width in the spline's range; any other curve counts as one.
    // Example: degree 2, 5 points, knots 0 0 0 1 1 2 2 2 give the spans [0,1), [1,1) and [1,2), so
    // 2.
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

std::optional<SplineShape> SplineThroughFitPoints(std::vector<Point>& fit,
                                                  std::optional<Point> start_tangent,
                                                  std::optional<Point> end_tangent) {
    // Changes `fit` in place, dropping only neighbours that are exactly equal, because a zero
    // chord would be a divisor later on. Fewer than two distinct points give none.
    fit.erase(std::unique(fit.begin(), fit.end(),
                          [](Point a, Point b) { return a.x == b.x && a.y == b.y; }),
              fit.end());
    if (fit.size() < 2) {
        return std::nullopt;
    }
    std::optional<Point> tangents[2] = {start_tangent, end_tangent};
    const Point* ends[2] = {nullptr, nullptr};
    // A given tangent is scaled to unit length. A zero tangent is treated as not given, which
    // leaves the natural end condition.
    for (int i = 0; i < 2; ++i) {
        if (!tangents[i]) {
            continue;
        }
        const double size = std::hypot(tangents[i]->x, tangents[i]->y);
        if (size > 0.0) {
            *tangents[i] = (1.0 / size) * *tangents[i];
            // These point into the local `tangents` array, which lives until CubicThroughPoints
            // returns.
            ends[i] = &*tangents[i];
        }
    }
    return CubicThroughPoints(fit, ends[0], ends[1]);
}

}  // namespace velmora
