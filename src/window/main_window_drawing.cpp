// Drawings beside the window: opened from the File menu, dropped on the
// window or named on the command line, read off the window's thread, shown
// in their own window, and used for the estimate.

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <atomic>

#include "drawing/measurements_text.h"
#include "drawing/watched_reading.h"
#include "window/drawing_window.h"
#include "window/job_quote_dialog.h"
#include "window/main_window.h"

namespace velmora {

// A reading under way: the thread, what it reads, and what it gives.
struct Main::Reading {
    QString path;
    std::uint64_t size = 0;
    std::atomic<bool> cancel{false};
    std::atomic<std::uint64_t> bytes_read{0};
    DrawingReading result;
    QThread* thread = nullptr;
};

namespace {

bool IsDrawing(const QUrl& url) {
    return url.isLocalFile() &&
           url.toLocalFile().endsWith(QStringLiteral(".dxf"), Qt::CaseInsensitive);
}

// A length in inches with four decimals, "." as the point whatever the
// desktop's language.
QString LengthText(double inches) {
    return QString::fromStdString(LengthOfCutText(inches));
}

}  // namespace

Main::~Main() {
    for (const auto& reading : readings_) {
        reading->cancel = true;
        reading->thread->wait();
    }
}

void Main::ChooseDrawing() {
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Open drawing"), QString(),
                                     QStringLiteral("Drawings (*.dxf *.DXF);;All files (*)"));
    if (!path.isEmpty()) {
        OpenDrawing(path);
    }
}

void Main::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (std::any_of(urls.begin(), urls.end(), IsDrawing)) {
        event->acceptProposedAction();
    }
}

void Main::dropEvent(QDropEvent* event) {
    for (const QUrl& url : event->mimeData()->urls()) {
        if (IsDrawing(url)) {
            OpenDrawing(url.toLocalFile());
        }
    }
    event->acceptProposedAction();
}

void Main::OpenDrawing(const QString& path) {
    auto reading = std::make_shared<Reading>();
    reading->path = path;
    reading->size = static_cast<std::uint64_t>(std::max<qint64>(QFileInfo(path).size(), 1));
    reading->thread = QThread::create([reading] {
        reading->result = ReadDrawingFile(reading->path.toStdString(),
                                          ReadWatch{&reading->cancel, &reading->bytes_read});
    });
    readings_.push_back(reading);

    // Shown only when the reading takes longer than half a second.
    auto* progress =
        new QProgressDialog(QStringLiteral("Reading %1…").arg(QFileInfo(path).fileName()),
                            QStringLiteral("Cancel"), 0, 1000, this);
    progress->setObjectName(QStringLiteral("DrawingProgress"));
    progress->setMinimumDuration(500);
    progress->setAutoReset(false);
    progress->setAutoClose(false);
    auto* ticks = new QTimer(progress);
    connect(ticks, &QTimer::timeout, progress, [reading, progress] {
        progress->setValue(static_cast<int>(
            std::min<std::uint64_t>(999, reading->bytes_read * 1000 / reading->size)));
    });
    ticks->start(100);
    connect(progress, &QProgressDialog::canceled, this, [reading] { reading->cancel = true; });
    connect(reading->thread, &QThread::finished, this, [this, reading, progress] {
        progress->deleteLater();
        reading->thread->deleteLater();
        std::erase(readings_, reading);
        if (reading->cancel) {
            return;
        }
        const QString name = QFileInfo(reading->path).fileName();
        if (!reading->result.content) {
            messages_.ShowMessage((name + QStringLiteral(": ") +
                                   QString::fromStdString(reading->result.problem.Text()))
                                      .toStdString());
            return;
        }
        auto* window = new DrawingWindow(reading->path, std::move(*reading->result.content), this);
        connect(window, &DrawingWindow::useForEstimate, this,
                [this, window](const Drawing& drawing) { UseDrawing(window->file(), drawing); });
        window->show();
        window->raise();
    });
    reading->thread->start();
}

void Main::UseDrawing(const QString& file, const Drawing& drawing) {
    used_drawing_ = std::make_shared<const UsedDrawing>(
        UsedDrawing{QFileInfo(file).fileName().toStdString(), file.toStdString(), drawing});
    text2_->setText(LengthText(drawing.length_in));
    if (quote_dialog_ == nullptr) {
        quote_dialog_ = MakeJobQuote();
    }
    quote_dialog_->setStartsPerPart(drawing.starts);
    ShowInputsChanged();
}

}  // namespace velmora
