/*
 * Turns a Quote into its JSON file text and reads such text back into a Quote. The header and line
 * field tables below drive both directions, so the written order and the set of fields checked
 * stay the same. SerializeQuote walks the tables into an ordered_json document. ParseQuote feeds
 * the text through nlohmann's SAX parser into QuoteReader, which keeps a stack of places, a depth
 * of skipped values, the first field error and the reason a parse stopped. Result then ranks
 * these, so a wrong format or version hides any field error, and ReadQuoteFile wraps ParseQuote
 * with reading the file and one message.
 */
#include "quote/quote_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <span>
#include <vector>

#include "engine/selection.h"
#include "engine/text_forms.h"
#include "estimate/pass_plan.h"
#include "quote/json_events.h"
#include "quote/json_place.h"
#include "quote/saved_file.h"

namespace velmora {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// The fields of the header and of a line, in the order they are written and
// checked.
enum class Kind { Text, Whole, Revision, Job, Wire, Material, Plan, Units };

// A header field as the table names it: text points at the QuoteHeader string for Kind::Text
// entries and stays null for the revision and the validity days, which HeaderValue and
// SerializeQuote handle by their kind instead.
struct HeaderField {
    std::string_view name;
    Kind kind;
    std::string QuoteHeader::*text = nullptr;
};
// The header's "revision" is written only once the records hold the quote,
// and may be left out.
constexpr std::array<HeaderField, 13> kHeaderFields{{
    {"customer_name", Kind::Text, &QuoteHeader::customer_name},
    {"customer_contact", Kind::Text, &QuoteHeader::customer_contact},
    {"customer_address", Kind::Text, &QuoteHeader::customer_address},
    {"quote_number", Kind::Text, &QuoteHeader::quote_number},
    {"revision", Kind::Revision},
    {"date", Kind::Text, &QuoteHeader::date},
    {"validity_days", Kind::Whole},
    {"lead_time", Kind::Text, &QuoteHeader::lead_time},
    {"payment_terms", Kind::Text, &QuoteHeader::payment_terms},
    {"notes", Kind::Text, &QuoteHeader::notes},
    {"prepared_by", Kind::Text, &QuoteHeader::prepared_by},
    {"currency_symbol", Kind::Text, &QuoteHeader::currency_symbol},
    {"tax_percent", Kind::Text, &QuoteHeader::tax_percent},
}};

// A line field: text points at the QuoteLine string for Text and Units entries; job and job_field
// give the JobTexts string and the rule JobTextAccepted checks for Job entries; Wire, Material and
// Plan entries use neither and map a list index to an entry's name.
struct LineFieldSpec {
    std::string_view name;
    Kind kind;
    std::string QuoteLine::*text = nullptr;
    std::string JobTexts::*job = nullptr;
    JobField job_field = JobField::Quantity;
};
// A line's "units" is written only when its drawing's units are given, and
// may be left out.
constexpr std::array<LineFieldSpec, 16> kLineFields{{
    {"part", Kind::Text, &QuoteLine::part},
    {"revision", Kind::Text, &QuoteLine::revision},
    {"drawing", Kind::Text, &QuoteLine::drawing},
    {"units", Kind::Units, &QuoteLine::drawing_units},
    {"wire", Kind::Wire},
    {"material", Kind::Material},
    {"plan", Kind::Plan},
    {"thickness", Kind::Text, &QuoteLine::thickness_text},
    {"length", Kind::Text, &QuoteLine::length_text},
    {"quantity", Kind::Job, nullptr, &JobTexts::quantity, JobField::Quantity},
    {"starts", Kind::Job, nullptr, &JobTexts::starts_per_part, JobField::StartsPerPart},
    {"minutes_per_start", Kind::Job, nullptr, &JobTexts::minutes_per_start,
     JobField::MinutesPerStart},
    {"setup", Kind::Job, nullptr, &JobTexts::setup_minutes, JobField::SetupMinutes},
    {"allowance", Kind::Job, nullptr, &JobTexts::allowance_percent, JobField::AllowancePercent},
    {"rate", Kind::Job, nullptr, &JobTexts::rate_per_hour, JobField::RatePerHour},
    {"minimum", Kind::Job, nullptr, &JobTexts::minimum_charge, JobField::MinimumCharge},
}};

// Linear search for a field by its JSON key. The position it gives is also the field's slot in the
// matching seen vector; an unknown key gives none.
template <typename Field, std::size_t N>
std::optional<std::size_t> FieldIndex(const std::array<Field, N>& fields, std::string_view name) {
    for (std::size_t index = 0; index < N; ++index) {
        if (fields[index].name == name) {
            return index;
        }
    }
    return std::nullopt;
}

// The list entry a line chose, by its name, or null for none.
template <std::size_t N>
OrderedJson ListName(const std::array<std::string_view, N>& names, int index) {
    // An index outside the list, such as a negative one, is written as null, which LineValue reads
    // back as no choice.
    if (index < 0 || index >= static_cast<int>(N)) {
        return nullptr;
    }
    return std::string(names[static_cast<std::size_t>(index)]);
}

// The pass plan's entry name for a line's plan index, or null when FindPassPlan finds no plan for
// it.
OrderedJson PlanName(int index) {
    const PassPlan* plan = FindPassPlan(index);
    return plan == nullptr ? OrderedJson(nullptr) : OrderedJson(std::string(plan->entry));
}

// The index of a list's entry of that name, or none.
std::optional<int> FindName(std::span<const std::string_view> names, std::string_view name) {
    // The position found is the int stored on the line, so writing a choice through ListName and
    // reading it back here gives the same index.
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (names[index] == name) {
            return static_cast<int>(index);
        }
    }
    return std::nullopt;
}

// Gives a line's plan as its position among PassPlans(), or none for an unknown name, which Choose
// then reports.
std::optional<int> FindPlan(std::string_view name) {
    const auto plans = PassPlans();
    for (std::size_t index = 0; index < plans.size(); ++index) {
        if (plans[index].entry == name) {
            return static_cast<int>(index);
        }
    }
    return std::nullopt;
}

// Start of the message for a text that is not a quote; parse_error and Result both use it, so
// either way of finding this reads the same.
constexpr std::string_view kNotAQuote = "it is not a Velmora quote";

// Object and list levels allowed in all, counting both tracked places and skipped levels; this
// bounds the places_ stack and the skipping_ counter.
constexpr std::size_t kMaxDepth = 64;

// Reads a quote from the events of nlohmann's SAX parser, without building
// the JSON document: each value goes straight to its field, anything out
// of place is the first error and is then skipped, and the parse stops at
// once on a nesting deeper than kMaxDepth or more lines than kMaxQuoteLines.
class QuoteReader : public JsonValueEvents<QuoteReader> {
  public:
    // Keeps the whole text so a syntax error's byte offset can be turned into a line and column.
    explicit QuoteReader(std::string_view text) : text_(text) {}

    // Keys inside a skipped value are ignored, so key_ keeps naming the field whose value is being
    // skipped; returning true lets the parse go on.
    bool key(std::string& name) {
        if (skipping_ == 0) {
            key_ = name;
        }
        return true;
    }
    // A text that says it is a quote, or may yet say so, is cut short when
    // the parse ran into its end, and damaged elsewhere; any other text is
    // not a quote.
    bool parse_error(std::size_t byte, const std::string&, const Json::exception& error) {
        // A root that is not an object, or a format already seen to be wrong, means the text is
        // something else. An offset beyond the text's size is taken as the parse running into the
        // end, which tells a file saved only in part from one broken in its middle, such as by a
        // stray comma, reported at its line and column. Returning false ends the parse.
        if (!root_is_object_ || (format_seen_ && !format_ok_)) {
            Stop({"", std::string(kNotAQuote)});
        } else if (byte > text_.size()) {
            Stop({"", "it ends before the quote is complete"});
        } else {
            Stop({JsonTextPlace(text_, byte), "the file is damaged: " + JsonDamage(error.what())});
        }
        return false;
    }

    // The quote, or the first thing wrong with it in the order ParseQuote
    // names.
    std::variant<Quote, QuoteFileError> Result(bool parsed) && {
        // stopped_ comes first: a parse that stopped early left the format, version and field
        // checks incomplete, so only the reason for stopping is meaningful.
        if (stopped_) {
            return *stopped_;
        }
        // The format is judged only after the whole text, since "format" may come after other
        // fields; a root object without it, or with any other value, is not a quote.
        if (!parsed || !root_is_object_ || !format_ok_) {
            return QuoteFileError{"", std::string(kNotAQuote) +
                                          ": it has no \"format\": " + QuotedText(kQuoteFormat)};
        }
        // version_ is empty both when the key is absent and when its value was not a whole number,
        // so either case gives this error.
        if (!version_) {
            return QuoteFileError{"version", "it is not a whole number"};
        }
        if (*version_ > kQuoteFileVersion) {
            return QuoteFileError{"", "it was saved by a newer Velmora (file version " +
                                          WholeText(static_cast<std::uint64_t>(*version_)) +
                                          "); this one reads version " +
                                          WholeText(kQuoteFileVersion)};
        }
        // Only kQuoteFileVersion itself is read; a lower number, such as 0, is named as not
        // existing.
        if (*version_ < kQuoteFileVersion) {
            return QuoteFileError{"version",
                                  "there is no file version " + std::to_string(*version_)};
        }
        // Field errors come after the version, so a file from a newer version is blamed on its
        // version, not on fields this one does not know.
        if (error_) {
            return *error_;
        }
        // The header and the lines can only be known missing once the whole text is read;
        // MissingField covers fields missing inside them.
        if (!has_header_) {
            return QuoteFileError{"header", "it is missing"};
        }
        if (!has_lines_) {
            return QuoteFileError{"lines", "it is missing"};
        }
        // The reader is an rvalue here, so the quote is moved out rather than copied.
        return std::move(quote_);
    }

  private:
    friend class JsonValueEvents<QuoteReader>;
    using Value = JsonValue;
    enum class Place { Root, Header, Lines, Line };

    // Builds an error's field path from the place stack: places_[1] tells header from lines,
    // elements_ - 1 is the index of the line being read, and key_ names the field. For the rate of
    // the third line elements_ is 3, giving "lines[2].rate"; a field at the root gives its bare
    // key.
    std::string Path() const {
        std::string path;
        if (places_.size() >= 2 && places_[1] == Place::Lines) {
            path = "lines";
            if (elements_ > 0) {
                path += "[" + WholeText(elements_ - 1) + "]";
            }
        } else if (places_.size() >= 2) {
            path = "header";
        }
        // Directly inside the list there is no key to add, so a scalar there gives just
        // "lines[2]"; with no places the error belongs to the whole file.
        if (places_.empty() || places_.back() == Place::Lines) {
            return places_.empty() ? std::string() : path;
        }
        return path.empty() ? key_ : path + "." + key_;
    }

    // Only the first field error is kept and the parse goes on, so a later syntax error, a wrong
    // format or a version still takes precedence in Result.
    void Fail(std::string message) {
        if (!error_) {
            error_ = QuoteFileError{Path(), std::move(message)};
        }
    }
    // Unlike Fail, overwrites any earlier stop and returns false, which the callers pass back to
    // the SAX parser to end the parse at once.
    bool Stop(QuoteFileError error) {
        stopped_ = std::move(error);
        return false;
    }

    // A field seen twice is an error; a field never seen is one when its
    // object closes.
    bool Seen(std::vector<bool>& seen, std::size_t index) {
        // The slot is the field's table index from FieldIndex; a repeat is reported and its value
        // is not read, so the first value stays.
        if (seen[index]) {
            Fail("it appears twice");
            return false;
        }
        seen[index] = true;
        return true;
    }

    // string_ holds the last string value from the events and is moved into the field, so callers
    // read the field, not string_, afterwards. A text that is too long leaves the field unchanged.
    bool Text(std::string& field) {
        if (string_->size() > kMaxTextBytes) {
            Fail("it is longer than " + SizeText(kMaxTextBytes));
            return false;
        }
        field = std::move(*string_);
        return true;
    }

    // Routes each scalar by the innermost place; values inside a skipped one are dropped here,
    // after Open has already reported the single error for it.
    bool Scalar(Value value) {
        if (skipping_ > 0) {
            return true;
        }
        if (places_.empty()) {
            return true;  // a file of a lone value: not a quote
        }
        switch (places_.back()) {
            case Place::Root:
                RootValue(value);
                break;
            case Place::Header:
                HeaderValue(value);
                break;
            case Place::Lines:
                // Counts the element so the error's path names its index, as "lines[1]".
                ++elements_;
                Fail("it is not a line: an object of fields");
                break;
            case Place::Line:
                LineValue(value);
                break;
        }
        return true;
    }

    // Format and version are only recorded here and judged in Result after the whole text is read;
    // a repeated one replaces the earlier value.
    void RootValue(Value value) {
        if (key_ == "format") {
            format_seen_ = true;
            format_ok_ = value == Value::String && *string_ == kQuoteFormat;
        } else if (key_ == "version") {
            version_.reset();
            if (value == Value::Whole) {
                version_ = whole_;
            }
        } else if (key_ == "header" || key_ == "lines") {
            // A scalar where the header object or the lines list belongs has the wrong type.
            Fail(key_ == "header" ? "it is not an object of fields" : "it is not a list of lines");
        } else {
            Fail("it is not a field of a quote");
        }
    }

    void HeaderValue(Value value) {
        // Unknown and repeated keys fail before the value's type is checked; the revision and the
        // validity days are range-checked integers, and every other header field is a text.
        const auto index = FieldIndex(kHeaderFields, key_);
        if (!index) {
            Fail("it is not a field of a quote's header");
            return;
        }
        if (!Seen(header_seen_, *index)) {
            return;
        }
        const HeaderField& field = kHeaderFields[*index];
        if (field.kind == Kind::Revision) {
            if (value != Value::Whole) {
                Fail("it is not a whole number");
            } else if (whole_ < 0 || whole_ > kMaxRevision) {
                Fail("it is not a revision from 0 to " +
                     WholeText(static_cast<std::uint64_t>(kMaxRevision)));
            } else {
                quote_.header.revision = whole_;
            }
            return;
        }
        if (field.kind == Kind::Whole) {
            if (value != Value::Whole) {
                Fail("it is not a whole number");
            } else if (whole_ < 0 || whole_ > kMaxValidityDays) {
                Fail("it is not a number of days from 0 to " +
                     WholeText(static_cast<std::uint64_t>(kMaxValidityDays)));
            } else {
                quote_.header.validity_days = whole_;
            }
            return;
        }
        if (value != Value::String) {
            Fail("it is not a text");
            return;
        }
        // The QuoteHeader string this entry names; every Text entry of the table sets it.
        std::string& text = quote_.header.*field.text;
        if (!Text(text)) {
            return;
        }
        // An empty date is allowed and a filled one must be an ISO date; the tax text is checked
        // by ReadTaxPercent, which also decides whether an empty one passes.
        if (field.text == &QuoteHeader::date && !text.empty() && !IsIsoDate(text)) {
            Fail("it is not a date written as 2026-12-12");
        } else if (field.text == &QuoteHeader::tax_percent && !ReadTaxPercent(text)) {
            Fail(std::string(kTaxMessage));
        }
    }

    void LineValue(Value value) {
        const auto index = FieldIndex(kLineFields, key_);
        if (!index) {
            Fail("it is not a field of a quote line");
            return;
        }
        if (!Seen(line_seen_, *index)) {
            return;
        }
        // A Line place is pushed only after Open adds a line, so the last line is the one being
        // read.
        QuoteLine& line = quote_.lines.back();
        const LineFieldSpec& field = kLineFields[*index];
        const bool list =
            field.kind == Kind::Wire || field.kind == Kind::Material || field.kind == Kind::Plan;
        // Only the three list fields take null; a null units or text field fails as not a text.
        if (list && value == Value::Null) {
            return;  // none chosen, as a new line has
        }
        if (value != Value::String) {
            Fail(list ? "it is not the name of an entry of its list, or null" : "it is not a text");
            return;
        }
        switch (field.kind) {
            case Kind::Text:
                // The result is not needed, since Text has already recorded its own failure.
                Text(line.*field.text);
                break;
            case Kind::Job:
                // The text is stored first and then checked against its job field's rule, so the
                // rule's own message becomes the error.
                if (Text(line.job.*field.job) &&
                    !JobTextAccepted(field.job_field, line.job.*field.job)) {
                    Fail(std::string(JobFieldRule(field.job_field)));
                }
                break;
            case Kind::Wire:
                Choose(line.wire, FindName(kWireNames, *string_), "a wire");
                break;
            case Kind::Material:
                Choose(line.material, FindName(kMaterialNames, *string_), "a material");
                break;
            case Kind::Plan:
                Choose(line.plan, FindPlan(*string_), "a pass plan");
                break;
            case Kind::Units:
                // Units are checked against the drawing unit names but stored as the text itself,
                // not as an index.
                if (!FindName(kDrawingUnitsNames, *string_)) {
                    Fail(QuotedText(*string_, 100) +
                         " is not a unit of a drawing: in, mm, cm, ft or m");
                } else {
                    line.*field.text = std::move(*string_);
                }
                break;
            case Kind::Whole:
            case Kind::Revision:
                break;
        }
    }

    // Sets the line's index only when the name was found; an unknown name leaves the line's value
    // as it was and records an error quoting the name.
    void Choose(int& chosen, std::optional<int> found, const char* what) {
        if (!found) {
            Fail(QuotedText(*string_, 100) + " is not " + what + " of the list");
        } else {
            chosen = *found;
        }
    }

    // Called for each object (object true) or list opened. A value is skipped by raising
    // skipping_, which Close lowers again, so everything inside it is ignored; returning true
    // keeps the parse going.
    bool Open(bool object) {
        // Depth counts tracked places plus skipped levels: with 3 places and 61 skipped levels the
        // sum is 64, so the next open stops the parse instead of going deeper.
        if (skipping_ > 0 || places_.size() + 1 > kMaxDepth) {
            if (places_.size() + skipping_ >= kMaxDepth) {
                return Stop({Path(), "it is nested more than " + WholeText(kMaxDepth) + " deep"});
            }
            ++skipping_;
            return true;
        }
        // The first value opened is the root; a list root is skipped whole and later judged not a
        // quote.
        if (places_.empty()) {
            root_is_object_ = object;
            if (!object) {
                ++skipping_;
                return true;
            }
            places_.push_back(Place::Root);
            return true;
        }
        const Place place = places_.back();
        // The header must be an object and the lines a list under those root keys; a second one
        // fails and is skipped, keeping the first.
        if (place == Place::Root && key_ == "header" && object) {
            if (has_header_) {
                Fail("it appears twice");
            } else {
                has_header_ = true;
                places_.push_back(Place::Header);
                return true;
            }
        } else if (place == Place::Root && key_ == "lines" && !object) {
            if (has_lines_) {
                Fail("it appears twice");
            } else {
                has_lines_ = true;
                places_.push_back(Place::Lines);
                return true;
            }
        } else if (place == Place::Lines && object) {
            // The limit is checked before adding, so a file with exactly kMaxQuoteLines lines is
            // read and one more line stops the parse.
            if (quote_.lines.size() == kMaxQuoteLines) {
                return Stop(
                    {"lines", "there are more than " + WholeText(kMaxQuoteLines) + " lines"});
            }
            ++elements_;
            quote_.lines.emplace_back();
            // Each line gets fresh seen flags, sized to the line table.
            line_seen_.assign(kLineFields.size(), false);
            places_.push_back(Place::Line);
            return true;
        } else {
            // Any other object or list is out of place: the type a scalar
            // in its place would have had the error of.
            Scalar(Value::Other);
        }
        // Reached by every out-of-place or repeated value: its contents are skipped up to its
        // matching Close.
        ++skipping_;
        return true;
    }

    // Matches each Open: a skipped level is just counted down; a tracked place that closes has its
    // required fields checked and is left.
    bool Close() {
        if (skipping_ > 0) {
            --skipping_;
            return true;
        }
        const Place place = places_.back();
        if (place == Place::Header) {
            MissingField(kHeaderFields, header_seen_);
        } else if (place == Place::Line) {
            MissingField(kLineFields, line_seen_);
        }
        // Clearing the key keeps the closed object's last key, or the name MissingField set, out
        // of a later error's path; after the root closes it is left as is.
        places_.pop_back();
        if (!places_.empty()) {
            key_.clear();
        }
        return true;
    }

    // Reports only the first required field missing in table order, setting key_ so the path names
    // it, as "header.date: it is missing". Units and revision are the only fields allowed to be
    // absent.
    template <typename Field, std::size_t N>
    void MissingField(const std::array<Field, N>& fields, const std::vector<bool>& seen) {
        for (std::size_t index = 0; index < N; ++index) {
            if (!seen[index] && fields[index].kind != Kind::Units &&
                fields[index].kind != Kind::Revision) {
                key_ = std::string(fields[index].name);
                Fail("it is missing");
                return;
            }
        }
    }

    // The text being parsed, for turning error offsets into places; it must outlive the reader.
    std::string_view text_;
    Quote quote_;
    // Tracked places from the root inward; Open keeps its size, with the skipped levels, within
    // kMaxDepth.
    std::vector<Place> places_;
    std::size_t skipping_ = 0;  // depth inside a value out of place
    std::size_t elements_ = 0;  // of the list of lines, so far
    // The last key read outside skipped values; it names the field the next scalar or open belongs
    // to.
    std::string key_;
    bool root_is_object_ = false;
    bool format_seen_ = false;
    bool format_ok_ = false;
    // Set only by a whole-number "version"; empty when that key is absent or its value is of
    // another type.
    std::optional<std::int64_t> version_;
    bool has_header_ = false;
    bool has_lines_ = false;
    // Indexed like kHeaderFields; line_seen_ is sized and reset for each line by Open.
    std::vector<bool> header_seen_ = std::vector<bool>(kHeaderFields.size(), false);
    std::vector<bool> line_seen_;
    std::optional<QuoteFileError> error_;    // the first thing out of place
    std::optional<QuoteFileError> stopped_;  // why the parse stopped
};

}  // namespace

// Only the extension is compared, ignoring case, so "Q-17.velmora.bak" is not taken for a quote.
bool IsQuoteFileName(const std::filesystem::path& path) {
    return SameIgnoringCase(path.extension().string(), kQuoteFileExtension);
}

// An error with no place, such as a file too large, is shown as its message alone.
std::string QuoteFileError::Text() const {
    return where.empty() ? message : where + ": " + message;
}

// Walks the same tables as the reader, so fields are written in table order; ordered_json keeps
// that insertion order in the text.
std::string SerializeQuote(const Quote& quote) {
    OrderedJson header = OrderedJson::object();
    for (const HeaderField& field : kHeaderFields) {
        if (field.kind == Kind::Revision) {
            // A revision of 0 or less is left out, and the reader accepts a header without it.
            if (quote.header.revision > 0) {
                header[std::string(field.name)] = quote.header.revision;
            }
        } else if (field.kind == Kind::Whole) {
            header[std::string(field.name)] = quote.header.validity_days;
        } else {
            header[std::string(field.name)] = quote.header.*field.text;
        }
    }
    OrderedJson lines = OrderedJson::array();
    for (const QuoteLine& line : quote.lines) {
        OrderedJson fields = OrderedJson::object();
        for (const LineFieldSpec& field : kLineFields) {
            // Empty units are left out rather than written empty, matching the reader, which
            // treats units as optional.
            if (field.kind == Kind::Units && (line.*field.text).empty()) {
                continue;
            }
            // operator[] inserts the key first, fixing its place in the order before its value is
            // set.
            OrderedJson& value = fields[std::string(field.name)];
            switch (field.kind) {
                case Kind::Text:
                case Kind::Units:
                    value = line.*field.text;
                    break;
                case Kind::Job:
                    value = line.job.*field.job;
                    break;
                case Kind::Wire:
                    // A choice is written by its name rather than its index; one outside the list
                    // becomes null.
                    value = ListName(kWireNames, line.wire);
                    break;
                case Kind::Material:
                    value = ListName(kMaterialNames, line.material);
                    break;
                case Kind::Plan:
                    value = PlanName(line.plan);
                    break;
                case Kind::Whole:
                case Kind::Revision:
                    break;
            }
        }
        lines.push_back(std::move(fields));
    }
    OrderedJson file = OrderedJson::object();
    file["format"] = std::string(kQuoteFormat);
    file["version"] = kQuoteFileVersion;
    file["header"] = std::move(header);
    file["lines"] = std::move(lines);
    // Indent of two spaces; with ensure_ascii off UTF-8 is written as is, and the replace handler
    // writes invalid bytes as U+FFFD instead of throwing.
    return file.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::variant<Quote, QuoteFileError> ParseQuote(std::string_view text) {
    // Checked before parsing, so an oversized text never reaches the parser.
    if (text.size() > kMaxQuoteFileBytes) {
        return QuoteFileError{"", "it is larger than " + SizeText(kMaxQuoteFileBytes)};
    }
    // A blank text would otherwise reach the parser and be reported as not a quote; it gets its
    // own message instead.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        return QuoteFileError{"", "it is empty"};
    }
    QuoteReader reader(text);
    // sax_parse returns false when the reader's handlers stop it; the reader has recorded why, and
    // Result turns that into the error.
    const bool parsed = Json::sax_parse(text.begin(), text.end(), &reader);
    return std::move(reader).Result(parsed);
}

std::variant<Quote, std::string> ReadQuoteFile(const std::filesystem::path& path) {
    const std::string name = QuotedText(path.filename().string());
    // ReadFileBytes is given the same size limit ParseQuote checks.
    auto bytes = ReadFileBytes(path, kMaxQuoteFileBytes);
    if (auto* problem = std::get_if<FileProblem>(&bytes)) {
        return "Cannot open " + name + ": " + problem->reason;
    }
    auto quote = ParseQuote(std::get<std::string>(bytes));
    if (auto* error = std::get_if<QuoteFileError>(&quote)) {
        // The file's quoted name leads both kinds of failure, as "Cannot open", the name, then
        // "lines[2].rate: …".
        return "Cannot open " + name + ": " + error->Text();
    }
    return std::move(std::get<Quote>(quote));
}

}  // namespace velmora
