#pragma once

#include <cstddef>
#include <optional>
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

// Why the customer quote of a quote can't be made, or none when it can: a
// customer is sent prices alone. It names each line without a price by its
// number from 1 and its part, and why ("line 2, EX-3: part is to big"), or,
// with every line priced, why the quote has no total, or that it has no
// number yet: the shop's records give it one when it is saved.
std::optional<std::string> CustomerQuoteRefusal(const Quote& quote);

// The customer quote, to send: the shop's name, address, phone and e-mail;
// "Quote", its number, date and the date it is valid until; the customer;
// the lines with their part, revision, material, thickness, quantity, unit
// price ("minimum charge" where that applies) and line total; the subtotal,
// tax and total; the lead time, payment terms, notes and who prepared it;
// and the picture of each line that has one. No speeds, bands, rates or
// allowance. HTML in the rich-text subset a Qt text document reads, every
// text escaped, its title CustomerQuoteTitle. Empty for a quote that
// CustomerQuoteRefusal refuses.
std::string CustomerQuoteHtml(const Quote& quote, const ShopSettings& shop,
                              const std::vector<LinePicture>& pictures);

// The job sheet, for the shop: the quote's number and customer, then for
// each line its part, "not priced" and why where it has no price, and the
// estimate's sheet of it where it has one (the inputs, the table of cuts
// with bands and speeds, the job's inputs and figures), and the note that
// times are based on perfect conditions. Its title is JobSheetTitle.
std::string JobSheetHtml(const Quote& quote, const std::vector<LinePicture>& pictures);

// The sheets' titles, which their PDFs carry too: "Quote NUMBER for
// CUSTOMER" and "Job sheet NUMBER", without the parts that are empty.
std::string CustomerQuoteTitle(const QuoteHeader& header);
std::string JobSheetTitle(const QuoteHeader& header);

// The name a sheet's PDF is offered under: "Quote NUMBER CUSTOMER.pdf" for
// the customer quote and "Job sheet NUMBER.pdf" for the job sheet, without
// the parts that are empty, made a safe name by SafeFileNameStem.
std::string SheetFileName(const QuoteHeader& header, bool customer);

// A text made a name that every file system takes, before its ".pdf":
// each character that one refuses ("/", "\\", ":", "*", "?", '"', "<", ">",
// "|" and the control characters) is "-", a run of dots is one dot, and
// the dots and blanks at its ends are left off, and it is cut to 200
// bytes, between characters. "Quote" when nothing is left.
std::string SafeFileNameStem(std::string_view text);

}  // namespace velmora
