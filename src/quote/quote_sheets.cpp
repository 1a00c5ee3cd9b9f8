/*
 * Builds the HTML pages printed from a quote. The customer quote prices the whole quote once and
 * is refused while any line is unpriced, its totals fail or it has no number; the job sheet prices
 * each line on its own and shows each line's estimate, never refusing. Both take optional part
 * pictures by line index and escape every typed text. The titles and PDF file names come from the
 * quote number and customer, with SafeFileNameStem making the name usable on file systems.
 */
#include "quote/quote_sheets.h"

#include <optional>
#include <variant>

#include "engine/plain_numbers.h"
#include "engine/text_forms.h"
#include "estimate/estimate_text.h"
#include "estimate/job_quote.h"
#include "estimate/quote_sheet.h"
#include "estimate/result_area.h"

namespace velmora {
namespace {

// The first picture given for a line index, or null when that line has none; the whole list is
// searched on each call.
const LinePicture* PictureOf(const std::vector<LinePicture>& pictures, std::size_t line) {
    for (const LinePicture& picture : pictures) {
        if (picture.line == line) {
            return &picture;
        }
    }
    return nullptr;
}

// The picture's name is the image source, escaped like any text; width and height are written as
// given.
std::string Image(const LinePicture& picture) {
    return "<img src=\"" + HtmlEscaped(picture.name) + "\" width=\"" +
           std::to_string(picture.width) + "\" height=\"" + std::to_string(picture.height) +
           "\" alt=\"The part\">";
}

// A text with its line breaks kept.
std::string Lines(std::string_view text) {
    // Escapes first and only then adds the breaks, so the inserted tags are not themselves
    // escaped; a carriage return before a line break stays in the text.
    std::string html;
    for (const char c : HtmlEscaped(text)) {
        if (c == '\n') {
            html += "<br>";
        } else {
            html += c;
        }
    }
    return html;
}

// Right alignment is used for numbers and money.
std::string Cell(std::string_view text, bool right = false) {
    return std::string(right ? "<td align=\"right\">" : "<td>") + HtmlEscaped(text) + "</td>";
}

// A line's thickness as the estimate reads it ("0.9 in", "22.86 mm = 0.9
// in"), or as typed when it gives no estimate.
std::string ThicknessOf(const QuoteLine& line) {
    // Recalculates the line's estimate only to read back the thickness line it shows.
    const Estimate estimate = Calculate(EstimateInputsOf(line));
    return estimate.ResultsShown() ? EstimateInputLines(estimate)[4].value : line.thickness_text;
}

// Why a line has no price, as it follows a colon: without the blanks around
// it and with its first letter small ("part is to big").
std::string Reason(std::string_view reason) {
    // Trims the blanks first, so the letter made small is the first visible one; an empty reason
    // stays empty.
    std::string text(WithoutBlanksAround(reason));
    if (!text.empty()) {
        text[0] = LowerAscii(text[0]);
    }
    return text;
}

// A line without a valid material index gets an empty cell rather than a name.
std::string MaterialOf(const QuoteLine& line) {
    return IsMaterialIndex(line.material)
               ? std::string(kMaterialNames[static_cast<std::size_t>(line.material)])
               : std::string();
}

// Why the customer quote can't be made of a quote and its prices.
std::optional<std::string> RefusalOf(const Quote& quote, const QuoteResult& result) {
    // The checks run in order: unpriced lines, then a failed total, then a missing quote number;
    // only the first found is given as the reason.
    const std::vector<UnpricedLine> unpriced = UnpricedLines(result.lines);
    if (unpriced.empty()) {
        if (const auto* problem = std::get_if<std::string>(&result.totals)) {
            return "The customer quote can't be made without its total: " + Reason(*problem);
        }
        // A number typed as blanks only counts as none.
        if (WithoutBlanksAround(quote.header.quote_number).empty()) {
            return "The customer quote can't be made without the quote's number: save the "
                   "quote, and the shop's records give it one, or type one in";
        }
        return std::nullopt;
    }
    // A message box holds a few lines; the job sheet has them all.
    constexpr std::size_t kNamed = 10;
    // Up to kNamed lines are listed, one per message line, numbered from 1 and with the part where
    // it has one; with 13 unpriced lines, 10 are named and "and 3 more" ends the message.
    std::string message = unpriced.size() == 1
                              ? "The customer quote can't be made while a line has no price:"
                              : "The customer quote can't be made while lines have no price:";
    for (std::size_t i = 0; i < unpriced.size() && i < kNamed; ++i) {
        const UnpricedLine& line = unpriced[i];
        const std::string& part = quote.lines[line.index].part;
        message += "\nline " + std::to_string(line.index + 1) + (part.empty() ? "" : ", " + part) +
                   ": " + Reason(line.reason);
    }
    if (unpriced.size() > kNamed) {
        message += "\nand " + std::to_string(unpriced.size() - kNamed) + " more";
    }
    return message;
}

}  // namespace

// Prices the quote afresh on each call; CustomerQuoteHtml runs the same check on its own pricing.
std::optional<std::string> CustomerQuoteRefusal(const Quote& quote) {
    return RefusalOf(quote, PriceQuote(quote));
}

std::string CustomerQuoteHtml(const Quote& quote, const ShopSettings& shop,
                              const std::vector<LinePicture>& pictures) {
    // Priced once and reused for the refusal check, the rows and the totals, so the page shows
    // what the check passed.
    const QuoteResult result = PriceQuote(quote);
    // A refused quote gives an empty page; the reason comes from CustomerQuoteRefusal.
    if (RefusalOf(quote, result)) {
        return {};
    }
    const QuoteHeader& header = quote.header;
    // Amounts are the header's currency symbol, as typed, followed by MoneyText of the cents.
    const auto money = [&header](std::int64_t cents) {
        return header.currency_symbol + MoneyText(cents);
    };
    std::string html =
        "<html><head><title>" + HtmlEscaped(CustomerQuoteTitle(header)) + "</title></head><body>\n";
    html += "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\"><tr><td>";
    html += "<b>" + HtmlEscaped(shop.name) + "</b><br>" + Lines(shop.address);
    for (const std::string* contact : {&shop.phone, &shop.email}) {
        if (!contact->empty()) {
            html += "<br>" + HtmlEscaped(*contact);
        }
    }
    html += "</td><td align=\"right\"><h1>Quote</h1>";
    html += "Number: " + HtmlEscaped(header.quote_number) + "<br>";
    html += "Date: " + HtmlEscaped(header.date);
    // The validity line appears only when ValidUntil gives a date.
    if (const auto until = ValidUntil(header)) {
        html += "<br>Valid until: " + HtmlEscaped(*until);
    }
    html += "</td></tr></table>\n";
    html += "<p><b>For:</b> " + HtmlEscaped(header.customer_name);
    if (!header.customer_contact.empty()) {
        html += "<br>" + HtmlEscaped(header.customer_contact);
    }
    if (!header.customer_address.empty()) {
        html += "<br>" + Lines(header.customer_address);
    }
    html += "</p>\n";

    html += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">\n";
    // The header in the table's head, which stands again at the top of each
    // page that the lines run onto.
    html +=
        "<thead><tr><th>#</th><th>Part</th><th>Revision</th><th>Material</th><th>Thickness</th>"
        "<th>Quantity</th><th>Unit price</th><th>Line total</th></tr></thead>\n";
    for (std::size_t i = 0; i < quote.lines.size(); ++i) {
        const QuoteLine& line = quote.lines[i];
        html += "<tr>" + Cell(std::to_string(i + 1), true) + Cell(line.part) + Cell(line.revision) +
                Cell(MaterialOf(line)) + Cell(ThicknessOf(line)) + Cell(line.job.quantity, true);
        // Every line has its price and total: the quote was not refused.
        const auto& price = std::get<LinePrice>(result.lines[i]);
        // A line priced at its minimum charge shows the minimum charge text instead of a unit
        // price; a line with no unit price leaves the cell blank.
        html += Cell(price.minimum_charge_applied ? std::string(kMinimumChargeText)
                     : price.unit_price_cents     ? money(*price.unit_price_cents)
                                                  : std::string(),
                     true);
        html += Cell(money(*price.line_total_cents), true);
        html += "</tr>\n";
    }
    html += "</table>\n";

    html += "<p></p>\n<table align=\"right\" cellspacing=\"0\" cellpadding=\"2\">\n";
    // The totals are there too, since a failed total would have refused the quote.
    const auto& totals = std::get<QuoteTotals>(result.totals);
    // The rate is shown as typed: "8.25" gives "Tax (8.25 %)", and no rate gives just "Tax".
    const std::string tax_name =
        header.tax_percent.empty() ? "Tax" : "Tax (" + header.tax_percent + " %)";
    const std::pair<std::string, std::string> rows[] = {{"Subtotal", money(totals.subtotal_cents)},
                                                        {tax_name, money(totals.tax_cents)},
                                                        {"Total", money(totals.total_cents)}};
    for (const auto& [name, value] : rows) {
        // Only the Total row is bold, in both its name and its value.
        const bool total = name == "Total";
        html += "<tr><td>" + std::string(total ? "<b>" : "") + HtmlEscaped(name) + ":" +
                (total ? "</b>" : "") + "</td><td align=\"right\">" + (total ? "<b>" : "") +
                HtmlEscaped(value) + (total ? "</b>" : "") + "</td></tr>\n";
    }
    html += "</table>\n<br clear=\"all\">\n";

    const std::pair<const char*, const std::string*> closing[] = {
        {"Lead time", &header.lead_time},
        {"Payment terms", &header.payment_terms},
        {"Notes", &header.notes},
        {"Prepared by", &header.prepared_by}};
    // A closing paragraph is shown only for each of these header texts that was filled in, in this
    // order.
    for (const auto& [name, value] : closing) {
        if (!value->empty()) {
            html += "<p><b>" + std::string(name) + ":</b> " + Lines(*value) + "</p>\n";
        }
    }
    // Pictures follow the totals, each headed by its line number and part so it can be matched to
    // its row.
    for (std::size_t i = 0; i < quote.lines.size(); ++i) {
        if (const LinePicture* picture = PictureOf(pictures, i)) {
            html += "<p>" + std::to_string(i + 1) + ". " + HtmlEscaped(quote.lines[i].part) +
                    "<br>" + Image(*picture) + "</p>\n";
        }
    }
    html += "</body></html>\n";
    return html;
}

// Each line is priced on its own with PriceLineInFull, and an unpriced line still gets its heading
// and its reason.
std::string JobSheetHtml(const Quote& quote, const std::vector<LinePicture>& pictures) {
    const QuoteHeader& header = quote.header;
    std::string html =
        "<html><head><title>" + HtmlEscaped(JobSheetTitle(header)) + "</title></head><body>\n";
    // "Quote Q-7, Acme Tools, 2026-12-12", without the parts that are empty.
    std::string about = "Quote";
    if (!header.quote_number.empty()) {
        about += " " + header.quote_number;
    }
    for (const std::string* part : {&header.customer_name, &header.date}) {
        if (!part->empty()) {
            about += ", " + *part;
        }
    }
    html += "<h1>Job sheet</h1>\n<p>" + HtmlEscaped(about) + "</p>\n";
    for (std::size_t i = 0; i < quote.lines.size(); ++i) {
        const QuoteLine& line = quote.lines[i];
        html += "<h2>" + std::to_string(i + 1) + ". " + HtmlEscaped(line.part);
        if (!line.revision.empty()) {
            html += " revision " + HtmlEscaped(line.revision);
        }
        html += "</h2>\n";
        const LinePricing priced = PriceLineInFull(line);
        // UnpricedLines takes a span, so the single result is passed as a list of one.
        for (const UnpricedLine& unpriced : UnpricedLines({&priced.result, 1})) {
            html += "<p><b>not priced</b>: " + HtmlEscaped(Reason(unpriced.reason)) + "</p>\n";
        }
        const Estimate& estimate = priced.estimate;
        // A line whose estimate shows no results keeps only its heading and any reason.
        if (!estimate.ResultsShown()) {
            continue;
        }
        std::optional<JobLines> job;
        // The job lines appear only when the line's job quote exists and holds a JobQuote; this
        // local quote hides the function's quote parameter within the if.
        if (const auto* quote =
                priced.job.quote ? std::get_if<JobQuote>(&*priced.job.quote) : nullptr) {
            job = JobLines{*priced.job.read.inputs, *quote};
        }
        const LinePicture* picture = PictureOf(pictures, i);
        // The picture's name and size are copied into the sheet's own form; null is passed when
        // the line has no picture.
        const SheetPicture sheet_picture =
            picture != nullptr ? SheetPicture{picture->name, picture->width, picture->height}
                               : SheetPicture{};
        html += QuoteSheetBodyHtml(estimate, job ? &*job : nullptr,
                                   picture != nullptr ? &sheet_picture : nullptr);
    }
    // The note ends the sheet once, after all lines.
    html += "<p>" + HtmlEscaped(kPerfectConditionsNote) + "</p>\n</body></html>\n";
    return html;
}

// Empty parts are left out: "Quote Q-7 for" and the customer, "Quote Q-7", or just "Quote".
std::string CustomerQuoteTitle(const QuoteHeader& header) {
    std::string title = "Quote";
    if (!header.quote_number.empty()) {
        title += " " + header.quote_number;
    }
    if (!header.customer_name.empty()) {
        title += " for " + header.customer_name;
    }
    return title;
}

std::string JobSheetTitle(const QuoteHeader& header) {
    return header.quote_number.empty() ? "Job sheet" : "Job sheet " + header.quote_number;
}

// The customer file names the number and the customer, the job sheet only the number, as "Job
// sheet Q-7.pdf".
std::string SheetFileName(const QuoteHeader& header, bool customer) {
    std::string name = customer ? "Quote" : "Job sheet";
    for (const std::string* part : {&header.quote_number, &header.customer_name}) {
        if (!part->empty() && (customer || part == &header.quote_number)) {
            name += " " + *part;
        }
    }
    return SafeFileNameStem(name) + ".pdf";
}

// The result is never empty, falling back to "Quote".
std::string SafeFileNameStem(std::string_view text) {
    // Well below the 255 bytes of a name that file systems take, with room
    // for ".pdf" and for what a dialog adds.
    constexpr std::size_t kLongest = 200;
    std::string stem;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The control characters: below the blank, DEL, and U+0080 to
        // U+009F, "\xC2\x80" to "\xC2\x9F" in UTF-8.
        const bool c1_control = c == 0xC2 && i + 1 < text.size() &&
                                static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                                static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        // Control and reserved characters each become one '-', a two-byte control character
        // included, by skipping its second byte; a dot right after a dot is dropped, so "Q/7..A"
        // becomes "Q-7.A".
        if (c < 0x20 || c == 0x7F || c1_control ||
            std::string_view("/\\:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos) {
            stem += '-';
            i += c1_control ? 1 : 0;
        } else if (c != '.' || stem.empty() || stem.back() != '.') {
            stem += static_cast<char>(c);
        }
    }
    // A name that ends in a dot or a blank is refused by some file systems,
    // and one that starts with a dot is hidden.
    const std::size_t first = stem.find_first_not_of(". ");
    // A text of only dots and blanks, or an empty one, falls back to "Quote".
    if (first == std::string::npos) {
        return "Quote";
    }
    // Keeps from the first to the last byte that is neither a dot nor a blank, so " .Q-7. "
    // becomes "Q-7".
    stem = stem.substr(first, stem.find_last_not_of(". ") - first + 1);
    // The cut at kLongest moves back over UTF-8 continuation bytes to a character's first byte, so
    // no character is split; a dot or blank the cut leaves at the end is trimmed again.
    if (stem.size() > kLongest) {
        std::size_t end = kLongest;
        while ((static_cast<unsigned char>(stem[end]) & 0xC0) == 0x80) {
            --end;  // not within a character of several bytes
        }
        stem.erase(end);
        stem.erase(stem.find_last_not_of(". ") + 1);
    }
    return stem;
}

}  // namespace velmora
