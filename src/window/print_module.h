#pragma once

// Printing lives in a module of its own, which the program loads the first
// time the quote sheet is printed: Qt Print Support, which only the module
// links, costs the start of the program nothing. The PDF output needs no
// Print Support.

#include <functional>

class QPageSize;
class QPrinter;
class QWidget;

extern "C" {
// Asks with the print dialog, over `parent`, for the printer and how to print
// on pages of `page`; when the operator accepts, calls `print` with the
// printer set up. False when the dialog was cancelled.
bool velmora_print(QWidget* parent, const QPageSize& page,
                   const std::function<void(QPrinter&)>& print);
}

namespace velmora {

// The module's file name, and its function's name in it.
inline constexpr char kPrintModuleFileName[] = "velmora-print.so";
inline constexpr char kPrintFunctionName[] = "velmora_print";
using PrintFunction = decltype(&velmora_print);

}  // namespace velmora
