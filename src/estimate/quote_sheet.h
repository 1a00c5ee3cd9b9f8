#pragma once

#include <string>
#include <string_view>

#include "estimate/estimate.h"
#include "estimate/job_quote.h"

namespace velmora {

// The sheet's title, also the title of its PDF.
inline constexpr std::string_view kQuoteSheetTitle = "Velmora job quote";

// The job as the quote dialog holds it: what was typed, and its quote
// (QuoteJob of those inputs).
struct JobLines {
    JobInputs inputs;
    JobQuote quote;
};

// The quote sheet of an estimate, in this order: the title "Velmora job
// quote" and "Date: " with the date as given; the inputs as the copied
// estimate shows them; the table of cuts, one line for each row that the
// estimate fills (its label, pass kind, band, speed, hours and minutes, or
// for a pass that does not apply "does not apply" and no speed, hours or
// minutes) and the total as its last line; with a
// job, its inputs and its figures (times as HoursMinutesText, and, only with
// a rate, the lot cost and the cost per part as MoneyText, the cost per part
// being "minimum charge" when that applies); the note that times are
// based on perfect conditions, and "Estimate, not a binding offer".
// Both forms hold the same content. Both give an empty text for an estimate
// whose results are not shown.

// The sheet as an HTML document in the rich-text subset that a Qt text
// document reads, compact enough for one printed page: headings,
// paragraphs and tables, numbers aligned right, every inserted text
// escaped.
// With a picture, the part's drawing stands under the inputs: an image of
// that name (a resource of the text document) at the given size in pixels.
struct SheetPicture {
    std::string_view name;
    int width = 0;
    int height = 0;
};
std::string QuoteSheetHtml(const Estimate& estimate, const JobLines* job, std::string_view date,
                           const SheetPicture* picture = nullptr);

// The part of the HTML sheet between its date and its closing lines: the
// inputs, the picture, the table of cuts and the job, for a sheet that holds
// several estimates.
std::string QuoteSheetBodyHtml(const Estimate& estimate, const JobLines* job,
                               const SheetPicture* picture = nullptr);

// The sheet as plain text: lines ending in "\n", no tabs, columns padded
// with blanks to their longest value, numbers aligned right.
std::string QuoteSheetText(const Estimate& estimate, const JobLines* job, std::string_view date);

// What the foot of each page of a sheet says: "page 2 of 5".
std::string PageOfPages(int page, int pages);

// A text made safe inside HTML content and attribute values: "&", "<", ">"
// and '"' as character references.
std::string HtmlEscaped(std::string_view text);

}  // namespace velmora
