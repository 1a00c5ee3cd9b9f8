#pragma once

#include <QString>
#include <QWidget>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "drawing/drawing.h"

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStandardItem;
class QStandardItemModel;
class QTimer;
class QTreeView;

namespace velmora {

class DrawingView;

// Work that takes longer than this shows its progress; shorter work would
// only flash it.
inline constexpr int kShowProgressAfterMs = 500;

// A drawing read from its file: the part to scale, its size, its layers to
// count or leave out, its units, what was noticed while reading it, and the
// totals. Unchecking a layer or choosing other units measures again, off the
// window's thread and without reading the file again: a newer choice cancels
// the measure of an older one. Its own window, beside the main one.
class DrawingWindow final : public QWidget {
    Q_OBJECT

  public:
    DrawingWindow(const QString& file, DrawingContent content, QWidget* parent);
    ~DrawingWindow() override;

    // The drawing as now measured; none while its units are to be chosen,
    // or while it is measured again.
    const std::optional<Drawing>& measured() const { return measured_; }
    // Whether the drawing is being measured again.
    bool measuring() const { return measuring_ != nullptr; }
    const QString& file() const { return file_; }

  signals:
    // Use for the estimate: the length of cut in inches and the starts.
    void useForEstimate(const velmora::Drawing& drawing);

  private:
    struct Measuring;

    // The options the window's choices make.
    MeasureOptions chosenOptions() const;
    // Measures again off the window's thread, for the choices as they now
    // are; what an older measure gives is dropped.
    void measure();
    void measureFinished(const std::shared_ptr<Measuring>& measuring);
    // The drawing as measured in the units chosen, or, while none are
    // chosen, in its own (`chosen` false).
    void showMeasured(const Drawing& drawing, bool chosen);
    void copyMeasurements();
    std::optional<Units> chosenUnits() const;

    QString file_;
    DrawingContent content_;
    std::optional<Drawing> measured_;
    std::shared_ptr<Measuring> measuring_;  // the newest, until it is shown
    std::vector<std::shared_ptr<Measuring>> running_;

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
    QWidget* progress_ = nullptr;  // shown while a long measure goes on
    QTimer* progress_delay_ = nullptr;
    QPushButton* use_ = nullptr;
    QPushButton* copy_ = nullptr;
    bool filling_ = false;  // while the layer list is filled, its changes are ours
};

}  // namespace velmora
