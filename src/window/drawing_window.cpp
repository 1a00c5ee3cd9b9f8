/*
 * Shows one drawing that has been read, with its picture, its size, a choice of units, a list of
 * layers to check, notes, totals, and buttons that hand the measurement on or copy it. The
 * constructor measures once on the window's thread before the window shows. After that, each
 * change of units or of a layer's check starts a measure of content_ on a QThread. Only the newest
 * measure is shown: older ones are cancelled, and measureFinished drops their results.
 * showMeasured fills every display from a Drawing and, when units were chosen, keeps it as
 * measured_, which is what the Use and Copy buttons read.
 */
#include "window/drawing_window.h"

#include <QClipboard>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStandardItemModel>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <atomic>
#include <string>

#include "drawing/measurements_text.h"
#include "window/drawing_view.h"
#include "window/qt_text.h"

namespace velmora {

// A measure off the window's thread: what it was asked, and what it gives.
struct DrawingWindow::Measuring {
    // The options are copied when the measure starts, so later clicks in the window do not change
    // a measure already running; cancel is read by Measure on the worker thread.
    MeasureOptions options;
    std::atomic<bool> cancel{false};
    std::optional<Drawing> result;  // none when cancelled
    QThread* thread = nullptr;
};

namespace {

// A length in the window: four decimals, "." as the decimal point.
QString Fixed(double value, int decimals = 4) {
    return QString::fromStdString(FixedText(value, decimals));
}

QString SizeText(double width, double height, std::string_view unit, int decimals = 4) {
    return Fixed(width, decimals) + QStringLiteral(" × ") + Fixed(height, decimals) + u' ' +
           ToQString(unit);
}

}  // namespace

DrawingWindow::DrawingWindow(const QString& file, DrawingContent content, QWidget* parent)
    : QWidget(parent, Qt::Window), file_(file), content_(std::move(content)) {
    setObjectName(QStringLiteral("DrawingWindow"));
    // A closed window is deleted, and its destructor then stops every measure still running.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Drawing: %1").arg(QFileInfo(file).fileName()));

    view_ = new DrawingView(this);

    size_ = new QLabel(this);
    size_->setObjectName(QStringLiteral("size"));
    size_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* units = new QGroupBox(QStringLiteral("Units of the drawing"), this);
    units->setObjectName(QStringLiteral("units"));
    as_file_ = new QRadioButton(units);
    as_file_->setObjectName(QStringLiteral("asFile"));
    inches_ = new QRadioButton(units);
    inches_->setObjectName(QStringLiteral("inches"));
    millimetres_ = new QRadioButton(units);
    millimetres_->setObjectName(QStringLiteral("millimetres"));
    auto* units_layout = new QVBoxLayout(units);
    for (QRadioButton* button : {as_file_, inches_, millimetres_}) {
        units_layout->addWidget(button);
        // Switching buttons emits toggled on both the old and the new button, and only the one
        // turned on measures, so each change of units starts one measure.
        connect(button, &QRadioButton::toggled, this, [this](bool on) {
            if (on) {
                measure();
            }
        });
    }
    // The file's own units are offered as they are only when they are
    // neither of the two a shop draws in.
    as_file_->setVisible(content_.units != Units::Unknown && content_.units != Units::Inches &&
                         content_.units != Units::Millimetres);
    // The label names the file's own units, which is what chosenUnits returns for this button.
    as_file_->setText(
        QStringLiteral("As the drawing says (%1)").arg(ToQString(UnitsName(content_.units))));

    // Units that cannot be right: both readings, and a choice of the two,
    // above the figures.
    const Drawing as_read = Measure(content_);
    const std::optional<UnitsDoubt> doubt = as_read.units_doubt;
    units_note_ = new QFrame(this);
    units_note_->setObjectName(QStringLiteral("unitsNote"));
    units_note_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    units_note_->setLineWidth(2);
    units_note_->setVisible(doubt.has_value());
    if (doubt) {
        auto* note = new QLabel(ToQString(UnitsDoubtNote(*doubt)), units_note_);
        note->setObjectName(QStringLiteral("unitsNoteText"));
        note->setWordWrap(true);
        note->setTextInteractionFlags(Qt::TextSelectableByMouse);
        QString file_words = ToQString(UnitsWords(doubt->file_units));
        // The unit's words are capitalised for the start of the button's text.
        file_words[0] = file_words[0].toUpper();
        auto* as_file =
            new QPushButton(file_words + QStringLiteral(", as the file says"), units_note_);
        as_file->setObjectName(QStringLiteral("unitsNoteAsFile"));
        auto* millimetres = new QPushButton(QStringLiteral("Millimetres"), units_note_);
        millimetres->setObjectName(QStringLiteral("unitsNoteMillimetres"));
        // When the file says inches, the as-file button is hidden, so the inches button stands for
        // the file's units; any other unit goes to the as-file button.
        QRadioButton* file_button = doubt->file_units == Units::Inches ? inches_ : as_file_;
        // click() checks the radio button, which emits toggled and so starts a measure, just as a
        // click by hand would.
        connect(as_file, &QPushButton::clicked, file_button, &QRadioButton::click);
        connect(millimetres, &QPushButton::clicked, millimetres_, &QRadioButton::click);
        auto* note_layout = new QVBoxLayout(units_note_);
        note_layout->addWidget(note);
        auto* choice = new QHBoxLayout;
        choice->addWidget(as_file);
        choice->addWidget(millimetres);
        choice->addStretch();
        note_layout->addLayout(choice);
    }

    layers_ = new QStandardItemModel(0, 3, this);
    layers_->setHorizontalHeaderLabels(
        {QStringLiteral("Layer"), QStringLiteral("Length (in)"), QStringLiteral("Contours")});
    layer_view_ = new QTreeView(this);
    layer_view_->setObjectName(QStringLiteral("layers"));
    layer_view_->setAccessibleName(QStringLiteral("Layers"));
    layer_view_->setRootIsDecorated(false);
    layer_view_->setModel(layers_);
    layer_view_->header()->setStretchLastSection(false);
    layer_view_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    layer_view_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    layer_view_->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // Items are not editable, so a change in column 0 is a layer's check being changed; changes
    // made while showMeasured refills the model are ignored through filling_.
    connect(layers_, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
        if (!filling_ && item->column() == 0) {
            measure();
        }
    });

    notes_ = new QPlainTextEdit(this);
    notes_->setObjectName(QStringLiteral("notes"));
    notes_->setAccessibleName(QStringLiteral("Notes"));
    notes_->setReadOnly(true);
    notes_->setMaximumHeight(90);

    totals_ = new QLabel(this);
    totals_->setObjectName(QStringLiteral("totals"));
    totals_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = totals_->font();
    bold.setBold(true);
    totals_->setFont(bold);

    // How long a measure will take is not known: the bar only moves.
    progress_ = new QWidget(this);
    progress_->setObjectName(QStringLiteral("measuring"));
    auto* progress_bar = new QProgressBar(progress_);
    progress_bar->setAccessibleName(QStringLiteral("Measuring"));
    // A range of 0 to 0 makes the bar a busy indicator with no percentage.
    progress_bar->setRange(0, 0);
    progress_bar->setTextVisible(false);
    auto* progress_layout = new QHBoxLayout(progress_);
    progress_layout->setContentsMargins(0, 0, 0, 0);
    progress_layout->addWidget(new QLabel(QStringLiteral("Measuring…"), progress_));
    progress_layout->addWidget(progress_bar, 1);
    progress_->hide();
    // The progress row shows only when a measure is still running after kShowProgressAfterMs;
    // measureFinished stops this timer and hides the row.
    progress_delay_ = new QTimer(this);
    progress_delay_->setSingleShot(true);
    progress_delay_->setInterval(kShowProgressAfterMs);
    connect(progress_delay_, &QTimer::timeout, progress_, &QWidget::show);

    use_ = new QPushButton(QStringLiteral("&Use for the estimate"), this);
    use_->setObjectName(QStringLiteral("useForEstimate"));
    copy_ = new QPushButton(QStringLiteral("&Copy measurements"), this);
    copy_->setObjectName(QStringLiteral("copyMeasurements"));
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("close"));
    connect(use_, &QPushButton::clicked, this, [this] {
        // measured_ is empty while a measure runs or while the units are unchosen, so nothing
        // stale is handed on.
        if (measured_) {
            emit useForEstimate(*measured_);
        }
    });
    connect(copy_, &QPushButton::clicked, this, &DrawingWindow::copyMeasurements);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* side = new QWidget(this);
    auto* side_layout = new QVBoxLayout(side);
    side_layout->setContentsMargins(0, 0, 0, 0);
    side_layout->addWidget(units_note_);
    side_layout->addWidget(new QLabel(QStringLiteral("Size of what is cut:"), side));
    side_layout->addWidget(size_);
    side_layout->addWidget(units);
    auto* layers_label = new QLabel(QStringLiteral("&Layers counted:"), side);
    layers_label->setBuddy(layer_view_);
    side_layout->addWidget(layers_label);
    side_layout->addWidget(layer_view_, 1);
    auto* notes_label = new QLabel(QStringLiteral("&Notes:"), side);
    notes_label->setBuddy(notes_);
    side_layout->addWidget(notes_label);
    side_layout->addWidget(notes_);
    side_layout->addWidget(progress_);
    side_layout->addWidget(totals_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(use_);
    buttons->addWidget(copy_);
    buttons->addStretch();
    buttons->addWidget(close);
    side_layout->addLayout(buttons);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(view_);
    splitter->addWidget(side);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
    resize(900, 560);

    // The file's units when it gives inches or millimetres; otherwise the
    // others as the file says, or none until the user chooses, as when they
    // are in doubt. Measured at once, before the window shows.
    QRadioButton* given = nullptr;
    // Units in doubt, or units the file does not give, leave no button checked, and the first
    // display is as_read with its figures unchosen.
    if (!doubt && content_.units != Units::Unknown) {
        given = content_.units == Units::Inches        ? inches_
                : content_.units == Units::Millimetres ? millimetres_
                                                       : as_file_;
    }
    if (given == nullptr) {
        showMeasured(as_read, false);
    } else {
        {
            // Blocking signals keeps toggled from starting a threaded measure here; the measure on
            // the next line runs on the window's thread instead.
            const QSignalBlocker quiet(given);
            given->setChecked(true);
        }
        // The layer list is still empty at this point, so chosenOptions leaves the layers unset
        // and Measure decides which ones to count.
        showMeasured(Measure(content_, chosenOptions()), true);
    }
}

DrawingWindow::~DrawingWindow() {
    // Each measure under way stops at its next look at its cancel; the
    // content it reads goes with the window.
    for (const std::shared_ptr<Measuring>& measuring : running_) {
        // Every measure is cancelled first and then waited on, so all the threads wind down
        // together rather than one after another.
        measuring->cancel = true;
    }
    for (const std::shared_ptr<Measuring>& measuring : running_) {
        measuring->thread->wait();
    }
}

// None while no button is checked, as at the start when the units are in doubt or not given.
std::optional<Units> DrawingWindow::chosenUnits() const {
    if (inches_->isChecked()) {
        return Units::Inches;
    }
    if (millimetres_->isChecked()) {
        return Units::Millimetres;
    }
    if (as_file_->isChecked()) {
        return content_.units;
    }
    return std::nullopt;
}

MeasureOptions DrawingWindow::chosenOptions() const {
    MeasureOptions options;
    options.units = chosenUnits();
    // Once the list is filled, the checked names are sent even when there are none, which means no
    // layer is counted; before it is filled, the layers stay unset.
    if (layers_->rowCount() > 0) {
        std::vector<std::string> counted;
        for (int row = 0; row < layers_->rowCount(); ++row) {
            const QStandardItem* item = layers_->item(row, 0);
            if (item->checkState() == Qt::Checked) {
                counted.push_back(item->text().toStdString());
            }
        }
        options.layers = std::move(counted);
    }
    return options;
}

void DrawingWindow::measure() {
    // The older measure is only told to stop; it stays in running_ until its thread finishes.
    if (measuring_) {
        measuring_->cancel = true;
    }
    auto measuring = std::make_shared<Measuring>();
    measuring->options = chosenOptions();
    // The thread reads content_ through a raw pointer; this holds only because the destructor
    // waits for every thread in running_.
    const DrawingContent* content = &content_;
    measuring->thread = QThread::create([content, measuring] {
        measuring->result = Measure(*content, measuring->options, measuring->cancel);
    });
    measuring->thread->setParent(this);
    // The receiver is this window, so measureFinished runs queued on the window's thread.
    connect(measuring->thread, &QThread::finished, this,
            [this, measuring] { measureFinished(measuring); });
    measuring_ = measuring;
    running_.push_back(measuring);

    // Nothing of the older choice is used or copied meanwhile, and its
    // totals are greyed.
    measured_.reset();
    use_->setEnabled(false);
    copy_->setEnabled(false);
    totals_->setEnabled(false);
    progress_delay_->start();
    measuring->thread->start();
}

void DrawingWindow::measureFinished(const std::shared_ptr<Measuring>& measuring) {
    measuring->thread->deleteLater();
    std::erase(running_, measuring);
    // For example, if the units change twice in quick succession, measuring_ already points to the
    // second measure when the first finishes, so the first is only cleaned up and the second's
    // result alone is shown.
    if (measuring != measuring_ || !measuring->result) {
        return;  // a newer choice is being measured
    }
    measuring_.reset();
    progress_delay_->stop();
    progress_->hide();
    totals_->setEnabled(true);
    // Figures count as chosen only when the measure had units; a layer change made before any
    // units are chosen still shows dashes.
    showMeasured(*measuring->result, measuring->options.units.has_value());
}

void DrawingWindow::showMeasured(const Drawing& drawing, bool chosen) {
    measured_.reset();
    if (chosen) {
        measured_ = drawing;
    }
    // The raw size of the drawing's numbers, whatever their units: what
    // each choice of units makes of it.
    const Point raw = (1.0 / InchesPer(drawing.units)) * drawing.size_in;
    inches_->setText(QStringLiteral("Inches: ") + SizeText(raw.x, raw.y, "in"));
    millimetres_->setText(QStringLiteral("Millimetres: ") + SizeText(raw.x, raw.y, "mm", 2) +
                          QStringLiteral(" = ") +
                          SizeText(raw.x / kMillimetresPerInch, raw.y / kMillimetresPerInch, "in"));

    // filling_ stops the rows added here from starting a measure through itemChanged.
    filling_ = true;
    layers_->removeRows(0, layers_->rowCount());
    for (const LayerTotal& layer : drawing.layers) {
        auto* name = new QStandardItem(ToQString(layer.name));
        name->setCheckable(true);
        name->setEditable(false);
        // The checks show which layers this measure counted, so the next measure starts from the
        // same set.
        name->setCheckState(layer.counted ? Qt::Checked : Qt::Unchecked);
        // Lengths mean nothing until the units are chosen, so a dash stands in their place.
        auto* length = new QStandardItem(chosen ? Fixed(layer.length_in) : QStringLiteral("–"));
        length->setEditable(false);
        length->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* contours = new QStandardItem(ToQString(WholeText(layer.contours)));
        contours->setEditable(false);
        contours->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        layers_->appendRow({name, length, contours});
    }
    filling_ = false;

    // The part is drawn in its own values until its units are chosen.
    view_->setDrawing(drawing);
    if (!chosen) {
        // isHidden is used rather than isVisible because, when this runs in the constructor, the
        // window is not shown yet and isVisible would be false for the note anyway.
        size_->setText(!units_note_->isHidden()
                           ? QStringLiteral("The units are in doubt: choose them.")
                           : QStringLiteral("The drawing does not say its units: choose them."));
        totals_->setText(QStringLiteral("Length of cut: –\nStarts: –"));
        notes_->setPlainText(QString());
        use_->setEnabled(false);
        copy_->setEnabled(false);
        return;
    }
    size_->setText(SizeText(drawing.size_in.x, drawing.size_in.y, "in") + QStringLiteral("\n") +
                   SizeText(drawing.size_in.x * kMillimetresPerInch,
                            drawing.size_in.y * kMillimetresPerInch, "mm", 2));
    // For example, 7 starts of which 5 are closed read "Starts: 7 (5 closed, 2 open)".
    totals_->setText(
        QStringLiteral("Length of cut: %1 in (%2 mm)\nStarts: %3 (%4 closed, %5 open)")
            .arg(Fixed(drawing.length_in), Fixed(drawing.length_in * kMillimetresPerInch, 2))
            .arg(drawing.starts)
            .arg(drawing.closed_starts)
            .arg(drawing.starts - drawing.closed_starts));
    notes_->setPlainText(ToQString(DrawingNotesText(drawing)));
    // Only a drawing with some length of cut can be used for the estimate, while any chosen
    // measurement can be copied.
    use_->setEnabled(drawing.length_in > 0);
    copy_->setEnabled(true);
}

void DrawingWindow::copyMeasurements() {
    // With no kept measurement there is nothing to copy, and the clipboard is left as it was.
    if (measured_) {
        QGuiApplication::clipboard()->setText(
            ToQString(MeasurementsText(QFileInfo(file_).fileName().toStdString(), *measured_)));
    }
}

}  // namespace velmora

#include "moc_drawing_window.cpp"
