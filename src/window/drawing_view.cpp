#include "window/drawing_view.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "window/qt_text.h"

namespace velmora {
namespace {

const QColor kClosedColour(0, 90, 170);
const QColor kOpenColour(200, 90, 0);
const QColor kStartColour(0, 120, 0);
constexpr int kMargin = 24;  // pixels left around the part when fitted

// Points closer than this, in inches, draw as one.
double DrawingStep(const Drawing& drawing) {
    const double size = std::max(drawing.size_in.x, drawing.size_in.y);
    return size > 0 ? size / 2000 : 0.001;
}

// The boxes taken in the view, filed in a coarse grid of cells so that a new
// box is compared only with those in the cells it covers: thousands of
// starts cost no more than a glance at their neighbours each.
class TakenBoxes {
  public:
    TakenBoxes(const QRectF& area, double cell)
        : area_(area),
          cell_(cell),
          columns_(std::max(1, static_cast<int>(std::ceil(area.width() / cell)))),
          rows_(std::max(1, static_cast<int>(std::ceil(area.height() / cell)))),
          cells_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_)) {}

    // Takes a box that overlaps none taken before; a box only touching
    // another one does not overlap it.
    bool take(const QRectF& box) {
        const int left = Column(box.left());
        const int right = Column(box.right());
        const int top = Row(box.top());
        const int bottom = Row(box.bottom());
        for (int row = top; row <= bottom; ++row) {
            for (int column = left; column <= right; ++column) {
                for (const QRectF& taken : Cell(column, row)) {
                    if (taken.intersects(box)) {
                        return false;
                    }
                }
            }
        }
        for (int row = top; row <= bottom; ++row) {
            for (int column = left; column <= right; ++column) {
                Cell(column, row).push_back(box);
            }
        }
        return true;
    }

  private:
    // A box beyond the area is filed in the cells at its edge.
    int Column(double x) const { return Index((x - area_.left()) / cell_, columns_); }
    int Row(double y) const { return Index((y - area_.top()) / cell_, rows_); }
    // Clamped before it is made a whole number, however far off it lies.
    static int Index(double cells, int count) {
        return static_cast<int>(std::clamp(std::floor(cells), 0.0, count - 1.0));
    }
    std::vector<QRectF>& Cell(int column, int row) {
        return cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                      static_cast<std::size_t>(column)];
    }

    QRectF area_;
    double cell_;
    int columns_;
    int rows_;
    std::vector<std::vector<QRectF>> cells_;
};

// How many digits a start's number has.
int Digits(int number) {
    int digits = 1;
    for (; number >= 10; number /= 10) {
        ++digits;
    }
    return digits;
}

}  // namespace

QPainterPath ContourPath(const Drawing& drawing, const Contour& contour) {
    QPainterPath path;
    const double step = DrawingStep(drawing);
    const std::size_t end =
        std::min(contour.first_piece + contour.pieces, drawing.pieces.curves.size());
    for (std::size_t i = contour.first_piece; i < end; ++i) {
        const std::vector<Point> points =
            PointsAlong(drawing.pieces, drawing.pieces.curves[i], step);
        if (points.empty()) {
            continue;
        }
        path.moveTo(points.front().x, points.front().y);
        for (std::size_t p = 1; p < points.size(); ++p) {
            path.lineTo(points[p].x, points[p].y);
        }
    }
    return path;
}

DrawingView::DrawingView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DrawingView"));
    setAccessibleName(QStringLiteral("The part drawn to scale"));
    setMinimumSize(160, 120);
    setFocusPolicy(Qt::StrongFocus);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);
}

void DrawingView::setDrawing(const Drawing& drawing) {
    outlines_.clear();
    bounds_ = QRectF();
    for (const Contour& contour : drawing.contours) {
        Outline outline;
        outline.path = ContourPath(drawing, contour);
        outline.closed = contour.closed;
        outline.start = QPointF(contour.start_in.x, contour.start_in.y);
        for (const Point& end : contour.free_ends_in) {
            outline.free_ends.emplace_back(end.x, end.y);
        }
        bounds_ = bounds_.united(outline.path.boundingRect());
        outlines_.push_back(std::move(outline));
    }
    fitToView();
}

void DrawingView::fitToView() {
    fitted_ = true;
    const QRectF room = QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const double width = std::max(bounds_.width(), 1e-9);
    const double height = std::max(bounds_.height(), 1e-9);
    scale_ = std::max(1e-9, std::min(room.width() / width, room.height() / height));
    // The part's centre at the view's centre, y upwards.
    const QPointF centre = bounds_.center();
    offset_ = QPointF(rect().center()) - QPointF(centre.x() * scale_, -centre.y() * scale_);
    update();
}

QPointF DrawingView::ToView(Point p) const {
    return offset_ + QPointF(p.x * scale_, -p.y * scale_);
}

void DrawingView::paintPart(const Drawing& drawing, QPainter& painter, const QRectF& target,
                            qreal line_width) {
    QRectF bounds;
    std::vector<std::pair<QPainterPath, bool>> paths;
    for (const Contour& contour : drawing.contours) {
        paths.emplace_back(ContourPath(drawing, contour), contour.closed);
        bounds = bounds.united(paths.back().first.boundingRect());
    }
    if (bounds.isEmpty() && bounds.width() <= 0 && bounds.height() <= 0) {
        return;
    }
    const double scale = std::min(target.width() / std::max(bounds.width(), 1e-9),
                                  target.height() / std::max(bounds.height(), 1e-9));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(target.center());
    painter.scale(scale, -scale);
    painter.translate(-bounds.center());
    for (const auto& [path, closed] : paths) {
        QPen pen(Qt::black);
        pen.setCosmetic(true);
        pen.setWidthF(line_width);
        if (!closed) {
            pen.setStyle(Qt::DashLine);
        }
        painter.setPen(pen);
        painter.drawPath(path);
    }
    painter.restore();
}

std::vector<DrawingView::StartLabel> DrawingView::startLabels() const {
    // The text stands right of the start's dot and above it. Its width is
    // its digits' (digits are all as wide in the fonts used), so that a
    // number left out costs no text to be made.
    const QFontMetricsF metrics(font());
    const double digit = metrics.horizontalAdvance(QLatin1Char('0'));
    const QPointF shift(5, -5);
    const QRectF view(rect());
    TakenBoxes taken(view, metrics.height());
    std::vector<StartLabel> labels;
    int number = 0;
    for (const Outline& outline : outlines_) {
        ++number;
        const QPointF baseline = ToView({outline.start.x(), outline.start.y()}) + shift;
        // With half a digit's blank on either side, so that numbers side
        // by side never read as one.
        const QRectF box(baseline.x() - digit / 2, baseline.y() - metrics.ascent(),
                         digit * (Digits(number) + 1), metrics.ascent() + metrics.descent());
        if (box.intersects(view) && taken.take(box)) {
            labels.push_back({number, baseline, box});
        }
    }
    return labels;
}

void DrawingView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QTransform transform;
    transform.translate(offset_.x(), offset_.y());
    transform.scale(scale_, -scale_);
    for (const Outline& outline : outlines_) {
        // A cosmetic pen keeps its width in pixels under the transform.
        QPen pen(outline.closed ? kClosedColour : kOpenColour);
        pen.setCosmetic(true);
        pen.setWidthF(1.5);
        if (!outline.closed) {
            pen.setStyle(Qt::DashLine);
        }
        painter.setPen(pen);
        painter.setTransform(transform);
        painter.drawPath(outline.path);
        painter.resetTransform();
        // Free ends as small squares, the start as a dot.
        painter.setPen(QPen(kOpenColour, 1));
        for (const QPointF& end : outline.free_ends) {
            const QPointF at = ToView({end.x(), end.y()});
            painter.drawRect(QRectF(at - QPointF(3, 3), QSizeF(6, 6)));
        }
        const QPointF start = ToView({outline.start.x(), outline.start.y()});
        painter.setPen(Qt::NoPen);
        painter.setBrush(kStartColour);
        painter.drawEllipse(start, 3, 3);
        painter.setBrush(Qt::NoBrush);
    }
    // The numbers over every outline, where they have room.
    painter.setPen(kStartColour);
    for (const StartLabel& label : startLabels()) {
        painter.drawText(label.baseline, ToQString(WholeText(label.number)));
    }
}

void DrawingView::resizeEvent(QResizeEvent*) {
    if (fitted_) {
        fitToView();
    }
}

void DrawingView::wheelEvent(QWheelEvent* event) {
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0) {
        return;
    }
    const double factor = std::pow(1.25, steps);
    // Zoom about the pointer: the point under it stays under it.
    const QPointF at = event->position();
    offset_ = at - (at - offset_) * factor;
    scale_ *= factor;
    fitted_ = false;
    update();
    event->accept();
}

void DrawingView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragging_ = true;
        drag_from_ = event->position().toPoint();
        setCursor(Qt::ClosedHandCursor);
    }
}

void DrawingView::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) {
        const QPoint to = event->position().toPoint();
        offset_ += to - drag_from_;
        drag_from_ = to;
        fitted_ = false;
        update();
    }
}

void DrawingView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragging_ = false;
        unsetCursor();
    }
}

}  // namespace velmora

#include "moc_drawing_view.cpp"
