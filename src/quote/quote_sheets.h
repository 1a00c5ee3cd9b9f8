#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "quote/quote.h"
#include "quote/shop_settings.h"

namespace velmora {

// A line's picture on a sheet: the line's row from 0, and the name of its
// image among the text document's resources, at the given size in pixels.
struct LinePicture {
    std::size_t line = 0;
    std::string name;
    int width = 0;
    int height = 0;
};

// The customer quote, to send: the shop's name, address, phone and e-mail;
// "Quote", its number, date and the date it is valid until; the customer;
// the lines with their part, revision, material, thickness, quantity, unit
// price ("minimum charge" where that applies) and line total, or why a line
// has none; the subtotal, tax and total; the lead time, payment terms,
// notes and who prepared it; and the picture of each line that has one. No
// speeds, bands, rates or allowance. HTML in the rich-text subset a Qt text
// document reads, every text escaped.
std::string CustomerQuoteHtml(const Quote& quote, const ShopSettings& shop,
                              const std::vector<LinePicture>& pictures);

// The job sheet, for the shop: the quote's number and customer, then for
// each line its part and the estimate's sheet of it (the inputs, the table
// of cuts with bands and speeds, the job's inputs and figures), and the
// note that times are based on perfect conditions.
std::string JobSheetHtml(const Quote& quote, const std::vector<LinePicture>& pictures);

// The name a sheet's PDF is offered under: "Quote NUMBER CUSTOMER.pdf",
// without the parts that are empty and with characters that file names
// can't hold replaced by "-".
std::string SheetFileName(const QuoteHeader& header);

}  // namespace velmora
