#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <vector>

class QWidget;

namespace velmora {

class MessageSink;
struct Drawing;

// Drawings on their way to the estimate: each read off the window's thread,
// with a progress dialog that can cancel it when that takes longer than half
// a second, and shown in a Drawing window of its own, whose measured
// drawing is handed on for the estimate. A file that can't be read is said
// in a message.
class DrawingHandOver final : public QObject {
    Q_OBJECT

  public:
    // The progress dialogs and Drawing windows stand beside `window`;
    // `messages` must outlive the hand-over.
    DrawingHandOver(MessageSink& messages, QWidget& window);
    // Waits for the readings still under way, cancelled.
    ~DrawingHandOver() override;

    void Open(const QString& path);
    // File → Open drawing…: asks for the file.
    void Choose();

  signals:
    // A Drawing window's measured drawing, read from `file`, for the
    // estimate.
    void useForEstimate(const QString& file, const velmora::Drawing& drawing);

  private:
    struct Reading;
    MessageSink& messages_;
    QWidget& window_;
    // Readings under way, each with the flag that cancels it.
    std::vector<std::shared_ptr<Reading>> readings_;
};

}  // namespace velmora
