#include "quote/quote_sheets.h"

#include <optional>
#include <variant>

#include "estimate/estimate_text.h"
#include "estimate/job_quote.h"
#include "estimate/quote_sheet.h"
#include "estimate/result_area.h"

namespace velmora {
namespace {

const LinePicture* PictureOf(const std::vector<LinePicture>& pictures, std::size_t line) {
    for (const LinePicture& picture : pictures) {
        if (picture.line == line) {
            return &picture;
        }
    }
    return nullptr;
}

std::string Image(const LinePicture& picture) {
    return "<img src=\"" + HtmlEscaped(picture.name) + "\" width=\"" +
           std::to_string(picture.width) + "\" height=\"" + std::to_string(picture.height) +
           "\" alt=\"The part\">";
}

// A text with its line breaks kept.
std::string Lines(std::string_view text) {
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

std::string Cell(std::string_view text, bool right = false) {
    return std::string(right ? "<td align=\"right\">" : "<td>") + HtmlEscaped(text) + "</td>";
}

// A line's thickness as the estimate reads it ("0.9 in", "22.86 mm = 0.9
// in"), or as typed when it gives no estimate.
std::string ThicknessOf(const QuoteLine& line) {
    const Estimate estimate = Calculate(EstimateInputsOf(line));
    return estimate.ResultsShown() ? EstimateInputLines(estimate)[4].value : line.thickness_text;
}

std::string MaterialOf(const QuoteLine& line) {
    return IsMaterialIndex(line.material)
               ? std::string(kMaterialNames[static_cast<std::size_t>(line.material)])
               : std::string();
}

}  // namespace

std::string CustomerQuoteHtml(const Quote& quote, const ShopSettings& shop,
                              const std::vector<LinePicture>& pictures) {
    const QuoteHeader& header = quote.header;
    const QuoteResult result = PriceQuote(quote);
    const auto money = [&header](std::int64_t cents) {
        return header.currency_symbol + MoneyText(cents);
    };
    std::string html =
        "<html><head><title>Quote " + HtmlEscaped(header.quote_number) + "</title></head><body>\n";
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
    html +=
        "<tr><th>#</th><th>Part</th><th>Revision</th><th>Material</th><th>Thickness</th>"
        "<th>Quantity</th><th>Unit price</th><th>Line total</th></tr>\n";
    for (std::size_t i = 0; i < quote.lines.size(); ++i) {
        const QuoteLine& line = quote.lines[i];
        html += "<tr>" + Cell(std::to_string(i + 1), true) + Cell(line.part) + Cell(line.revision) +
                Cell(MaterialOf(line)) + Cell(ThicknessOf(line)) + Cell(line.job.quantity, true);
        const LineResult& priced = result.lines[i];
        if (const auto* price = std::get_if<LinePrice>(&priced)) {
            html += Cell(price->minimum_charge_applied ? std::string("minimum charge")
                         : price->unit_price_cents     ? money(*price->unit_price_cents)
                                                       : std::string(),
                         true);
            html += Cell(
                price->line_total_cents ? money(*price->line_total_cents) : std::string("no rate"),
                true);
        } else {
            html +=
                "<td colspan=\"2\">" + HtmlEscaped(std::get<LineProblem>(priced).message) + "</td>";
        }
        html += "</tr>\n";
    }
    html += "</table>\n";

    html += "<p></p>\n<table align=\"right\" cellspacing=\"0\" cellpadding=\"2\">\n";
    if (const auto* totals = std::get_if<QuoteTotals>(&result.totals)) {
        const std::string tax_name =
            header.tax_percent.empty() ? "Tax" : "Tax (" + header.tax_percent + " %)";
        const std::pair<std::string, std::string> rows[] = {
            {"Subtotal", money(totals->subtotal_cents)},
            {tax_name, money(totals->tax_cents)},
            {"Total", money(totals->total_cents)}};
        for (const auto& [name, value] : rows) {
            const bool total = name == "Total";
            html += "<tr><td>" + std::string(total ? "<b>" : "") + HtmlEscaped(name) + ":" +
                    (total ? "</b>" : "") + "</td><td align=\"right\">" + (total ? "<b>" : "") +
                    HtmlEscaped(value) + (total ? "</b>" : "") + "</td></tr>\n";
        }
    } else {
        html += "<tr><td>No total: " + HtmlEscaped(std::get<std::string>(result.totals)) +
                "</td></tr>\n";
    }
    html += "</table>\n<br clear=\"all\">\n";

    const std::pair<const char*, const std::string*> closing[] = {
        {"Lead time", &header.lead_time},
        {"Payment terms", &header.payment_terms},
        {"Notes", &header.notes},
        {"Prepared by", &header.prepared_by}};
    for (const auto& [name, value] : closing) {
        if (!value->empty()) {
            html += "<p><b>" + std::string(name) + ":</b> " + Lines(*value) + "</p>\n";
        }
    }
    for (std::size_t i = 0; i < quote.lines.size(); ++i) {
        if (const LinePicture* picture = PictureOf(pictures, i)) {
            html += "<p>" + std::to_string(i + 1) + ". " + HtmlEscaped(quote.lines[i].part) +
                    "<br>" + Image(*picture) + "</p>\n";
        }
    }
    html += "</body></html>\n";
    return html;
}

std::string JobSheetHtml(const Quote& quote, const std::vector<LinePicture>& pictures) {
    const QuoteHeader& header = quote.header;
    std::string html = "<html><head><title>Job sheet " + HtmlEscaped(header.quote_number) +
                       "</title></head><body>\n";
    html += "<h1>Job sheet</h1>\n<p>Quote " + HtmlEscaped(header.quote_number) + ", " +
            HtmlEscaped(header.customer_name) + ", " + HtmlEscaped(header.date) + "</p>\n";
    for (std::size_t i = 0; i < quote.lines.size(); ++i) {
        const QuoteLine& line = quote.lines[i];
        html += "<h2>" + std::to_string(i + 1) + ". " + HtmlEscaped(line.part);
        if (!line.revision.empty()) {
            html += " revision " + HtmlEscaped(line.revision);
        }
        html += "</h2>\n";
        const Estimate estimate = Calculate(EstimateInputsOf(line));
        if (!estimate.ResultsShown()) {
            html += "<p>No estimate: " +
                    HtmlEscaped(estimate.messages.empty() ? "" : estimate.messages.front()) +
                    "</p>\n";
            continue;
        }
        const PassResult& total = estimate.total.time;
        const JobTextsRead read = ReadJobTexts(line.job, total.hours * 60 + total.minutes);
        std::optional<JobLines> job;
        if (read.inputs) {
            if (const auto quoted = QuoteJob(*read.inputs);
                std::holds_alternative<JobQuote>(quoted)) {
                job = JobLines{*read.inputs, std::get<JobQuote>(quoted)};
            }
        }
        const LinePicture* picture = PictureOf(pictures, i);
        const SheetPicture sheet_picture =
            picture != nullptr ? SheetPicture{picture->name, picture->width, picture->height}
                               : SheetPicture{};
        html += QuoteSheetBodyHtml(estimate, job ? &*job : nullptr,
                                   picture != nullptr ? &sheet_picture : nullptr);
        if (!job) {
            html += "<p>No job figures: the job values can't be quoted.</p>\n";
        }
    }
    html += "<p>" + HtmlEscaped(kPerfectConditionsNote) + "</p>\n</body></html>\n";
    return html;
}

std::string SheetFileName(const QuoteHeader& header) {
    std::string name = "Quote";
    for (const std::string* part : {&header.quote_number, &header.customer_name}) {
        if (!part->empty()) {
            name += " " + *part;
        }
    }
    for (char& c : name) {
        if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
            c == '>' || c == '|' || static_cast<unsigned char>(c) < 0x20) {
            c = '-';
        }
    }
    return name + ".pdf";
}

}  // namespace velmora
