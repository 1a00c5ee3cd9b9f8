#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QWidget>
#include <vector>

#include "drawing/drawing.h"

namespace velmora {

// The part drawn to scale: closed contours in one colour, open ones dashed
// in another with their free ends marked, each start numbered at its start
// point. It opens fitted to the view; the wheel zooms about the pointer and
// a drag pans.
class DrawingView final : public QWidget {
    Q_OBJECT

  public:
    explicit DrawingView(QWidget* parent);

    // Shows the pieces of a measured drawing, fitted to the view.
    void setDrawing(const Drawing& drawing);
    // Fits the whole part to the view again.
    void fitToView();

    // Draws the part fitted into `target` of a painter, without the numbers
    // of the starts, in black lines `line_width` of the painter's pixels
    // wide: the part's picture on the quote sheet.
    static void paintPart(const Drawing& drawing, QPainter& painter, const QRectF& target,
                          qreal line_width);

    QSize sizeHint() const override { return {480, 360}; }

    // A start's number as the view paints it: the point its text stands on
    // and the box the text takes with a blank around it, in the view's
    // pixels.
    struct StartLabel {
        int number = 0;
        QPointF baseline;
        QRectF box;
    };
    // The numbers painted at the view's zoom, in the order of the starts. A
    // number whose box would overlap one painted before it is left out until
    // zooming in makes room, so that a dense drawing does not turn into a
    // solid block of digits; one outside the view is not painted either.
    std::vector<StartLabel> startLabels() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    // Inches to the view's pixels: scale_ pixels an inch, y upwards.
    QPointF ToView(Point p) const;

    struct Outline {
        QPainterPath path;  // in inches
        bool closed = false;
        QPointF start;  // in inches
        std::vector<QPointF> free_ends;
    };
    std::vector<Outline> outlines_;
    QRectF bounds_;  // of every outline, in inches
    double scale_ = 1.0;
    QPointF offset_;  // where the view puts the inch origin
    QPoint drag_from_;
    bool dragging_ = false;
    bool fitted_ = true;
};

// The outlines of a measured drawing's contours, in inches.
QPainterPath ContourPath(const Drawing& drawing, const Contour& contour);

}  // namespace velmora
