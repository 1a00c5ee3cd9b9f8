// The module that prints: the print dialog and the printer, from Qt Print
// Support.

#include "window/print_module.h"

#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

extern "C" Q_DECL_EXPORT bool velmora_print(QWidget* parent, const QPageSize& page,
                                            const std::function<void(QPrinter&)>& print) {
    QPrinter printer;
    printer.setPageSize(page);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return false;
    }
    print(printer);
    return true;
}
