/*
 * Reads each drawing file on a QThread of its own and hands the result back on the window's
 * thread. Open starts the thread, along with a progress dialog that a timer updates from the byte
 * count and whose Cancel raises the reading's cancel flag. When the thread finishes, the dialog
 * and thread are deleted and the reading leaves readings_. A reading that was not cancelled then
 * shows either a message naming the problem or a new DrawingWindow, whose useForEstimate is passed
 * on together with the file path.
 */
#include "window/drawing_hand_over.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <atomic>

#include "drawing/watched_reading.h"
#include "window/drawing_window.h"
#include "window/message_box.h"

namespace velmora {

// A reading under way: the thread, what it reads, and what it gives.
struct DrawingHandOver::Reading {
    // size is the divisor for the progress value; cancel and bytes_read are atomics because the
    // reading thread and the window's thread both use them, while result is read only after the
    // thread has finished.
    QString path;
    std::uint64_t size = 0;
    std::atomic<bool> cancel{false};
    std::atomic<std::uint64_t> bytes_read{0};
    DrawingReading result;
    QThread* thread = nullptr;
};

DrawingHandOver::DrawingHandOver(MessageSink& messages, QWidget& window)
    : QObject(&window), messages_(messages), window_(window) {}

// Raises every cancel flag and blocks until each thread has ended, so no reading carries on after
// the hand-over is gone.
DrawingHandOver::~DrawingHandOver() {
    for (const auto& reading : readings_) {
        reading->cancel = true;
        reading->thread->wait();
    }
}

void DrawingHandOver::Choose() {
    const QString path =
        QFileDialog::getOpenFileName(&window_, QStringLiteral("Open drawing"), QString(),
                                     QStringLiteral("Drawings (*.dxf *.DXF);;All files (*)"));
    if (!path.isEmpty()) {
        Open(path);
    }
}

void DrawingHandOver::Open(const QString& path) {
    auto reading = std::make_shared<Reading>();
    reading->path = path;
    // A file of size 0, or one QFileInfo cannot size, counts as 1 byte, so the progress division
    // never divides by zero.
    reading->size = static_cast<std::uint64_t>(std::max<qint64>(QFileInfo(path).size(), 1));
    // The thread's lambda holds its own shared_ptr, so the Reading stays alive while the thread
    // runs even after it leaves readings_.
    reading->thread = QThread::create([reading] {
        reading->result = ReadDrawingFile(reading->path.toStdString(),
                                          ReadWatch{&reading->cancel, &reading->bytes_read});
    });
    readings_.push_back(reading);

    // Shown only when the reading takes longer than half a second.
    auto* progress =
        new QProgressDialog(QStringLiteral("Reading %1…").arg(QFileInfo(path).fileName()),
                            QStringLiteral("Cancel"), 0, 1000, &window_);
    progress->setObjectName(QStringLiteral("DrawingProgress"));
    progress->setMinimumDuration(kShowProgressAfterMs);
    // With auto-reset and auto-close off, the dialog stays until the finished slot deletes it,
    // whatever value it shows.
    progress->setAutoReset(false);
    progress->setAutoClose(false);
    auto* ticks = new QTimer(progress);
    connect(ticks, &QTimer::timeout, progress, [reading, progress] {
        // For example, 250,000 of 1,000,000 bytes gives 250 of 1000; the value is capped at 999,
        // so a file that grew since it was sized never shows as complete.
        progress->setValue(static_cast<int>(
            std::min<std::uint64_t>(999, reading->bytes_read * 1000 / reading->size)));
    });
    ticks->start(100);
    connect(progress, &QProgressDialog::canceled, this, [reading] { reading->cancel = true; });
    // finished is emitted on the reading thread, while this object lives on the window's thread,
    // so the slot runs queued on the window's thread.
    connect(reading->thread, &QThread::finished, this, [this, reading, progress] {
        progress->deleteLater();
        reading->thread->deleteLater();
        std::erase(readings_, reading);
        // A reading cancelled from the dialog or by the destructor ends with nothing shown.
        if (reading->cancel) {
            return;
        }
        const QString name = QFileInfo(reading->path).fileName();
        // No content means the file could not be used: the message is the file name followed by
        // the problem's text.
        if (!reading->result.content) {
            messages_.ShowMessage((name + QStringLiteral(": ") +
                                   QString::fromStdString(reading->result.problem.Text()))
                                      .toStdString());
            return;
        }
        auto* drawing =
            new DrawingWindow(reading->path, std::move(*reading->result.content), &window_);
        // The Drawing window knows only its measured drawing, so the file path is added here when
        // the signal is passed on.
        connect(drawing, &DrawingWindow::useForEstimate, this,
                [this, drawing](const Drawing& measured) {
                    emit useForEstimate(drawing->file(), measured);
                });
        drawing->show();
        drawing->raise();
    });
    reading->thread->start();
}

}  // namespace velmora

#include "moc_drawing_hand_over.cpp"
