#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

namespace velmora {

// The kinds of value the JSON files' readers tell apart.
enum class JsonValue { Null, Whole, String, Other };

// The value events of nlohmann's SAX parser, one call of the reader's
// Scalar(JsonValue) for each value and Open(bool object) / Close() for the
// objects and lists, so that a reader of a file says only what it does with
// them (and its key() and parse_error()). A whole number is kept in whole_,
// held at the largest std::int64_t when above it, and a text in *string_.
template <typename Reader>
class JsonValueEvents {
  public:
    using Json = nlohmann::json;

    bool null() { return Self().Scalar(JsonValue::Null); }
    bool boolean(bool) { return Self().Scalar(JsonValue::Other); }
    bool number_integer(Json::number_integer_t value) {
        whole_ = value;
        return Self().Scalar(JsonValue::Whole);
    }
    bool number_unsigned(Json::number_unsigned_t value) {
        whole_ = value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                     ? std::numeric_limits<std::int64_t>::max()
                     : static_cast<std::int64_t>(value);
        return Self().Scalar(JsonValue::Whole);
    }
    bool number_float(Json::number_float_t, const std::string&) {
        return Self().Scalar(JsonValue::Other);
    }
    bool string(std::string& value) {
        string_ = &value;
        return Self().Scalar(JsonValue::String);
    }
    bool binary(Json::binary_t&) { return Self().Scalar(JsonValue::Other); }
    bool start_object(std::size_t) { return Self().Open(true); }
    bool start_array(std::size_t) { return Self().Open(false); }
    bool end_object() { return Self().Close(); }
    bool end_array() { return Self().Close(); }

  protected:
    std::string* string_ = nullptr;  // the string value of the event
    std::int64_t whole_ = 0;         // the whole number of the event

  private:
    Reader& Self() { return static_cast<Reader&>(*this); }
};

}  // namespace velmora
