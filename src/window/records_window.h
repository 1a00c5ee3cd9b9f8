#pragma once

#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "quote/quote.h"
#include "records/records.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;
class QTableWidgetItem;
class QTimer;

namespace velmora {

class MessageSink;
class RecordsAccess;
class RecordsListModel;

// The shop's records beside the window: every quote, newest first, found by
// a search over customers, parts and numbers and filtered by outcome; for
// the chosen quote its revisions, any of which opens in the quote window,
// its outcome, and the lines of its latest revision, whose actual times are
// entered once it is won. What it shows is read from the records; what it
// changes is written to them at once, and a refusal is said in a message.
class RecordsWindow final : public QWidget {
    Q_OBJECT

  public:
    enum LineColumn {
        LineNumber,
        LinePart,
        LineQuantity,
        LineEstimate,
        LineActual,
        LineSetup,
        LineLeaveOut,
        LineReason,
        LineColumnCount
    };

    // `records` and `messages` must outlive the window.
    RecordsWindow(RecordsAccess& records, MessageSink& messages, QWidget* parent,
                  std::size_t page_size = 200);

    RecordsListModel& list() const { return *model_; }
    // Reads the list again with the search and the filter as they are, the
    // chosen quote staying chosen.
    void refresh();
    // Chooses the quote at `row` of the list.
    void choose(int row);
    // The quote chosen, if any.
    const std::optional<std::string>& chosen() const { return chosen_; }

  signals:
    // A revision to open in the quote window.
    void openRequested(const velmora::Quote& quote);

  private:
    // The chosen quote's revisions, outcome and lines, as the records hold
    // them; and its lines alone.
    void showChosen();
    void showChosenLines();
    void showLines(const std::vector<RecordedLine>& lines, bool won);
    void showLine(int row, const RecordedLine& line, bool won);
    void openRevision();
    void setOutcome();
    void lineEdited(QTableWidgetItem* item);
    // The records, or none after saying why they can't be reached.
    Records* Reach();
    // Says a problem of the records in a message. A connection that failed
    // is let go, to be opened anew next time: true then, when the records
    // reached before are gone.
    bool Say(const RecordsProblem& problem);

    RecordsAccess& records_;
    MessageSink& messages_;
    RecordsListModel* model_ = nullptr;
    std::optional<std::string> chosen_;
    std::optional<Outcome> chosen_outcome_;
    bool showing_ = false;  // while the lines are filled, their edits are ours

    QLineEdit* search_ = nullptr;
    QTimer* pause_ = nullptr;
    QComboBox* filter_ = nullptr;
    QTableView* quotes_ = nullptr;
    QGroupBox* details_ = nullptr;
    QTableWidget* revisions_ = nullptr;
    QPushButton* open_ = nullptr;
    QComboBox* outcome_ = nullptr;
    QLineEdit* reason_ = nullptr;
    QLabel* lines_note_ = nullptr;
    QTableWidget* lines_ = nullptr;
};

}  // namespace velmora
