#pragma once

#include <QString>
#include <QWidget>
#include <cstddef>
#include <optional>

#include "drawing/drawing.h"

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStandardItem;
class QStandardItemModel;
class QTreeView;

namespace velmora {

class DrawingView;

// A drawing read from its file: the part to scale, its size, its layers to
// count or leave out, its units, what was noticed while reading it, and the
// totals. Unchecking a layer or choosing other units measures again at
// once, without reading the file again. Its own window, beside the main one.
class DrawingWindow final : public QWidget {
    Q_OBJECT

  public:
    DrawingWindow(const QString& file, DrawingContent content, QWidget* parent);

    // The drawing as now measured; none while its units are to be chosen.
    const std::optional<Drawing>& measured() const { return measured_; }
    const QString& file() const { return file_; }

  signals:
    // Use for the estimate: the length of cut in inches and the starts.
    void useForEstimate(const velmora::Drawing& drawing);

  private:
    void measure();
    // The drawing as measured in the units chosen, or, while none are
    // chosen, in its own (`chosen` false).
    void showMeasured(const Drawing& drawing, bool chosen);
    void copyMeasurements();
    std::optional<Units> chosenUnits() const;

    QString file_;
    DrawingContent content_;
    std::optional<Drawing> measured_;

    DrawingView* view_ = nullptr;
    QLabel* size_ = nullptr;
    QRadioButton* as_file_ = nullptr;  // the file's own units, when it gives others
    QRadioButton* inches_ = nullptr;
    QRadioButton* millimetres_ = nullptr;
    QFrame* units_note_ = nullptr;  // when the file's units are in doubt
    QStandardItemModel* layers_ = nullptr;
    QTreeView* layer_view_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    QLabel* totals_ = nullptr;
    QPushButton* use_ = nullptr;
    QPushButton* copy_ = nullptr;
    bool filling_ = false;  // while the layer list is filled, its changes are ours
};

}  // namespace velmora
