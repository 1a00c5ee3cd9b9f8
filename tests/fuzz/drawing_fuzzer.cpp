// Reads its bytes as a drawing file and measures what it reads, then checks
// that the reader either refused the file with a reason or gave a drawing
// whose totals add up: never a crash, a hang or a partial drawing. The
// first byte also picks the tolerance and whether every layer is counted,
// so that measuring again is explored too.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <streambuf>
#include <string>
#include <vector>

#include "drawing/drawing.h"

namespace velmora {
namespace {

void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "check failed: %s\n", what);
        std::abort();
    }
}

// An input stream over the fuzzer's bytes, without copying them.
class BytesBuffer : public std::streambuf {
  public:
    BytesBuffer(const std::uint8_t* data, std::size_t size) {
        char* begin = reinterpret_cast<char*>(const_cast<std::uint8_t*>(data));
        setg(begin, begin, begin + size);
    }
};

void CheckDrawing(const DrawingContent& content, const Drawing& drawing) {
    Require(std::isfinite(drawing.length_in) && drawing.length_in >= 0.0,
            "the length of cut is a finite number, not below 0");
    Require(drawing.starts == drawing.contours.size(), "one start a contour");
    Require(drawing.closed_starts <= drawing.starts, "no more closed contours than contours");
    double sum = 0.0;
    std::size_t pieces = 0;
    for (const Contour& contour : drawing.contours) {
        Require(contour.pieces > 0, "every contour has a piece");
        Require(contour.first_piece == pieces, "contours hold their pieces in order");
        Require(contour.closed == contour.free_ends_in.empty(),
                "a contour is closed exactly when no end is free");
        Require(!contour.layers.empty(), "every contour is on a layer");
        sum += contour.length_in;
        pieces += contour.pieces;
    }
    Require(pieces == drawing.pieces.curves.size(), "every piece belongs to one contour");
    Require(std::abs(sum - drawing.length_in) <= 1e-9 * (1.0 + drawing.length_in),
            "the length of cut is the sum of the contours");
    Require(drawing.layers.size() == content.layers.size(), "a total for every layer");
    Require(drawing.pieces.curves.size() + drawing.duplicates + drawing.zero_length <=
                3 * content.curves.curves.size(),
            "no more pieces than were read");
}

}  // namespace
}  // namespace velmora

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace velmora;
    BytesBuffer buffer(data, size);
    std::istream in(&buffer);
    const DrawingReading reading = ReadDrawing(in);
    if (!reading.content) {
        Require(!reading.problem.reason.empty(), "a refusal says why");
        return 0;
    }
    // A few bytes of INSERT arrays place up to a million curves, which the
    // reader must take; measuring that many is plain work that takes seconds
    // in this instrumented build, so only drawings of up to this many curves
    // are measured, which is enough for work that grows faster than the
    // drawing to run over the timeout.
    constexpr std::size_t kMostMeasured = 100000;
    if (reading.content->curves.curves.size() > kMostMeasured) {
        return 0;
    }
    const std::uint8_t choice = size > 0 ? data[0] : 0;
    MeasureOptions options;
    options.tolerance_in = (choice & 1) != 0 ? 0.0 : (choice & 2) != 0 ? 0.5 : 0.0001;
    options.units = (choice & 4) != 0 ? std::optional<Units>(Units::Millimetres) : std::nullopt;
    if ((choice & 8) != 0) {
        std::vector<std::string> all;
        for (const DrawingLayer& layer : reading.content->layers) {
            all.push_back(layer.name);
        }
        options.layers = all;
    }
    CheckDrawing(*reading.content, Measure(*reading.content, options));
    return 0;
}
