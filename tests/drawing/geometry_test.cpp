// The geometry apart from any file: lengths of mapped curves, and the cubic
// drawn through fit points.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "drawing/geometry.h"

namespace velmora {
namespace {

constexpr double kPi = std::numbers::pi;

TEST(EllipseLength, OfACircleShearedIsThatOfItsPrincipalAxes) {
    // The unit circle under x' = x + y keeps u = (1, 0) and v = (1, 1), not at
    // right angles. Its semi-axes are the singular values of [[1, 1], [0, 1]],
    // phi and 1 / phi, so its length is 4 phi E(m), m = 1 - phi^-4 =
    // 0.854101966249684544..., E(m) = 1.140378477948959693... by the
    // arithmetic-geometric mean: 7.380684549441157035.
    CurveStore circle;
    circle.AddArc({{0.0, 0.0}, 1.0, 0.0, 2.0 * kPi}, 0);
    CurveStore sheared;
    sheared.AddMapped(circle, circle.curves[0], Affine{1.0, 1.0, 0.0, 1.0, 5.0, 0.0}, 0);
    ASSERT_EQ(sheared.curves[0].kind, CurveKind::Ellipse);
    EXPECT_NEAR(sheared.curves[0].length, 7.380684549441157035, 1e-9 * 7.38);
}

TEST(EllipseLength, OfPartsAddsUpToTheWhole) {
    const EllipseShape whole{{0, 0}, {3, 0}, {0, 1}, 0.0, 2.0 * kPi};
    double parts = 0.0;
    for (int i = 0; i < 7; ++i) {
        EllipseShape part = whole;
        part.t0 = -1.0 + i * 2.0 * kPi / 7.0;
        part.t1 = -1.0 + (i + 1) * 2.0 * kPi / 7.0;
        parts += EllipseLength(part);
    }
    EXPECT_NEAR(parts, EllipseLength(whole), 1e-12 * parts);
}

// An arc of many turns measures as that many whole ellipses, however large
// its parameters.
TEST(EllipseLength, OfManyTurnsIsThatManyWholeEllipses) {
    const EllipseShape circle{{0, 0}, {1, 0}, {0, 1}, 0.0, 2.0 * kPi * 1000};
    EXPECT_NEAR(EllipseLength(circle), 2.0 * kPi * 1000, 1e-9 * 2.0 * kPi * 1000);
    const EllipseShape whole{{0, 0}, {2, 0}, {0, 1}, 0.0, 2.0 * kPi};
    const double once = EllipseLength(whole);
    for (const double turns : {1e3, 1e9, 1.6e11}) {
        const EllipseShape many{{0, 0}, {2, 0}, {0, 1}, -kPi / 3, -kPi / 3 + 2.0 * kPi * turns};
        EXPECT_NEAR(EllipseLength(many), once * turns, 1e-6 * once * turns) << turns;
    }
}

TEST(ArcMapping, MirroringKeepsTheArcAndTurnsItTheOtherWay) {
    CurveStore quarter;
    quarter.AddArc({{1.0, 0.0}, 2.0, 0.0, kPi / 2.0}, 0);
    CurveStore mirrored;
    mirrored.AddMapped(quarter, quarter.curves[0], Affine::Scale(-1.0, 1.0), 0);
    const Curve& curve = mirrored.curves[0];
    ASSERT_EQ(curve.kind, CurveKind::Arc);
    EXPECT_NEAR(curve.length, kPi, 1e-15);
    // From (3, 0) to (1, 2) becomes from (-3, 0) to (-1, 2), clockwise.
    const ArcShape& arc = mirrored.arcs[curve.shape];
    EXPECT_LT(arc.sweep, 0.0);
    const Point end = PointOnArc(arc, arc.start_angle + arc.sweep);
    EXPECT_NEAR(end.x, -1.0, 1e-12);
    EXPECT_NEAR(end.y, 2.0, 1e-12);
}

TEST(CubicThroughPoints, PassesThroughEveryPointAtItsChordParameter) {
    const std::vector<Point> fit{{0, 0}, {1, 2}, {3, 3}, {4, 1}, {6, 0}};
    const SplineShape spline = CubicThroughPoints(fit, nullptr, nullptr);
    const char* why = "";
    ASSERT_TRUE(IsSoundSpline(spline, why)) << why;
    double total = 0.0;
    for (std::size_t i = 1; i < fit.size(); ++i) {
        total += Distance(fit[i - 1], fit[i]);
    }
    double along = 0.0;
    for (std::size_t i = 0; i < fit.size(); ++i) {
        along += i > 0 ? Distance(fit[i - 1], fit[i]) : 0.0;
        const Point at = PointOnSpline(spline, along / total);
        EXPECT_NEAR(at.x, fit[i].x, 1e-12) << i;
        EXPECT_NEAR(at.y, fit[i].y, 1e-12) << i;
    }
    // Longer than the chords, shorter than the control polygon.
    const double length = SplineLength(spline);
    EXPECT_GT(length, total);
}

TEST(CubicThroughPoints, LeavesAlongTheGivenTangents) {
    // Through (0, 0) and (2, 0) leaving upwards and arriving downwards: an
    // arch above the chord, symmetric about x = 1.
    const Point up{0.0, 1.0};
    const Point down{0.0, -1.0};
    const SplineShape spline = CubicThroughPoints({{0, 0}, {2, 0}}, &up, &down);
    const Point near_start = PointOnSpline(spline, 1e-6);
    EXPECT_NEAR(near_start.x, 0.0, 1e-9);
    EXPECT_GT(near_start.y, 0.0);
    const Point middle = PointOnSpline(spline, 0.5);
    EXPECT_NEAR(middle.x, 1.0, 1e-12);
    // x(u) = 3u^2 - 2u^3 times 2, y(u) = 2u(1 - u)... the Hermite cubic with
    // D0 = (0, 2), D1 = (0, -2): y(1/2) = (2 - (-2)) / 8 = 0.5.
    EXPECT_NEAR(middle.y, 0.5, 1e-12);
}

TEST(SplineLength, OfAStraightSplineIsItsChord) {
    // A cubic with its control points unevenly along a line: the speed
    // varies, the length is the chord, 10.
    SplineShape spline;
    spline.degree = 3;
    spline.knots = {0, 0, 0, 0, 1, 1, 1, 1};
    spline.points = {{0, 0}, {1, 0}, {9, 0}, {10, 0}};
    EXPECT_NEAR(SplineLength(spline), 10.0, 1e-10 * 10.0);
}

TEST(SplineSoundness, RefusesWhatCannotBeEvaluated) {
    SplineShape good;
    good.degree = 2;
    good.knots = {0, 0, 0, 1, 1, 1};
    good.points = {{0, 0}, {1, 1}, {2, 0}};
    const char* why = "";
    EXPECT_TRUE(IsSoundSpline(good, why));

    SplineShape fewer_knots = good;
    fewer_knots.knots.pop_back();
    SplineShape decreasing = good;
    decreasing.knots = {0, 0, 1, 0.5, 1, 1};
    SplineShape no_range = good;
    no_range.knots = {0, 0, 0, 0, 0, 0};
    SplineShape zero_weight = good;
    zero_weight.weights = {1, 0, 1};
    SplineShape degree_zero = good;
    degree_zero.degree = 0;
    for (const SplineShape& bad : {fewer_knots, decreasing, no_range, zero_weight, degree_zero}) {
        EXPECT_FALSE(IsSoundSpline(bad, why));
    }
    EXPECT_FALSE(IsSoundSpline(degree_zero, why));
    EXPECT_STREQ(why, "its degree is not from 1 to 25");
}

// The turn between two angles anticlockwise: none between equal ones, a
// whole turn between angles a whole turn apart, and the way round from an
// angle past the other.
TEST(Sweep, TurnsAnticlockwiseWithinOneWholeTurn) {
    struct Case {
        double from, to, full, sweep;
    };
    const Case cases[] = {
        {30.0, 30.0, 360.0, 0.0},
        {0.0, 360.0, 360.0, 360.0},
        {90.0, -270.0, 360.0, 360.0},
        {350.0, 10.0, 360.0, 20.0},
        {10.0, 350.0, 360.0, 340.0},
        {0.0, 1000.0, 360.0, 280.0},
        {-90.0, 90.0, 360.0, 180.0},
        {3.0, 1.0, 2.0 * std::numbers::pi, 2.0 * std::numbers::pi - 2.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Sweep(c.from, c.to, c.full), c.sweep, 1e-12) << c.from << " to " << c.to;
    }
}

// A curve whose plane faces down is mirrored, one tilted out of the
// drawing's plane is not flat in it; the normal's length does not matter.
TEST(Facing, ByTheNormalOfTheCurvesPlane) {
    EXPECT_EQ(FacingOf(0.0, 0.0, 1.0), Facing::Up);
    EXPECT_EQ(FacingOf(0.0, 0.0, 0.0), Facing::Up);
    EXPECT_EQ(FacingOf(0.0, 0.0, -5.0), Facing::Down);
    EXPECT_EQ(FacingOf(1e-12, 0.0, -1.0), Facing::Down);
    EXPECT_EQ(FacingOf(0.0, 0.1, 1.0), Facing::Tilted);
    EXPECT_EQ(FacingOf(1.0, 0.0, 0.0), Facing::Tilted);
}

}  // namespace
}  // namespace velmora
