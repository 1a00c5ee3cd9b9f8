// Writes the benchmark's drawing to a file: 1,000,000 curves, lines and arcs
// in 49,990 closed contours of 20 pieces (four sides of four lines, four
// corner arcs), written as a CAD program writes them (handles, subclass
// markers, three coordinates). 44,990 contours are drawn directly and 5,000
// are INSERTs of one block; 200 lines are written twice.
//   generate_drawing FILE

#include <charconv>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// The loop in main runs kDirect + kInserted = 49,990 times over a grid of kColumns columns: 49,990
// / 250 = 199.96, so there are 200 rows, and the last row holds 240 parts.
constexpr int kDirect = 44'990;
constexpr int kInserted = 5'000;
constexpr int kDuplicated = 200;  // every kDirect / kDuplicated contour has a line twice
// Parts are placed 3 apart in x and 2 apart in y, so each 2 x 1 part keeps a gap of 1 to its
// neighbours.
constexpr int kColumns = 250;

// Writes DXF group-code/value pairs to the stream and counts handles up from one start, so each
// entity, block and block end gets its own handle in the order written.
class Writer {
  public:
    explicit Writer(std::ofstream& out) : out_(out) {}

    // The code is right-aligned in three columns, so 5 gives "  5" and 100 gives "100", and the
    // value goes on the line after it.
    void Pair(int code, const std::string& value) {
        char text[8];
        std::snprintf(text, sizeof text, "%3d", code);
        out_ << text << '\n' << value << '\n';
    }
    // std::to_chars with no format gives the shortest text that reads back to the same double:
    // 0.125 gives "0.125" and 3.0 gives "3".
    void Number(int code, double value) {
        char text[32];
        const auto end = std::to_chars(text, text + sizeof text, value).ptr;
        Pair(code, std::string(text, end));
    }
    // Writes the handle in upper-case hex and then counts on: the first call writes "100", the
    // next "101".
    void Handle() {
        char text[24];
        std::snprintf(text, sizeof text, "%X", handle_++);
        Pair(5, text);
    }
    void Line(double x0, double y0, double x1, double y1) {
        Pair(0, "LINE");
        Handle();
        Pair(100, "AcDbEntity");
        Pair(8, "CUT");
        Pair(100, "AcDbLine");
        Number(10, x0);
        Number(20, y0);
        Number(30, 0.0);
        Number(11, x1);
        Number(21, y1);
        Number(31, 0.0);
    }
    // Under the DXF standard the arc runs counterclockwise from `from` to `to`, in degrees, around
    // (cx, cy).
    void Arc(double cx, double cy, double r, double from, double to) {
        Pair(0, "ARC");
        Handle();
        Pair(100, "AcDbEntity");
        Pair(8, "CUT");
        Pair(100, "AcDbCircle");
        Number(10, cx);
        Number(20, cy);
        Number(30, 0.0);
        Number(40, r);
        Pair(100, "AcDbArc");
        Number(50, from);
        Number(51, to);
    }
    // A 2 x 1 rectangle with corners of radius 0.125 at (x, y); each side in
    // four lines.
    void Part(double x, double y, bool duplicate) {
        const double r = 0.125;
        const double w = 2.0;
        const double h = 1.0;
        // Splits one side into four equal lines. The bottom side runs from x + 0.125 to x + 1.875,
        // so each of its lines is 0.4375 long.
        auto side = [&](double x0, double y0, double x1, double y1) {
            for (int i = 0; i < 4; ++i) {
                Line(x0 + (x1 - x0) * i / 4, y0 + (y1 - y0) * i / 4, x0 + (x1 - x0) * (i + 1) / 4,
                     y0 + (y1 - y0) * (i + 1) / 4);
            }
        };
        // Each piece starts where the one before it ends. The loop goes along the bottom, right,
        // top and left sides, with a corner arc after each, and the last arc, from 180 to 270
        // around (x + r, y + r), ends at (x + r, y), where the first line began.
        side(x + r, y, x + w - r, y);
        Arc(x + w - r, y + r, r, 270, 360);
        side(x + w, y + r, x + w, y + h - r);
        Arc(x + w - r, y + h - r, r, 0, 90);
        side(x + w - r, y + h, x + r, y + h);
        Arc(x + r, y + h - r, r, 90, 180);
        side(x, y + h - r, x, y + r);
        Arc(x + r, y + r, r, 180, 270);
        // Repeats the first line of the bottom side, from (x + r, y) over (w - 2r) / 4 = 0.4375.
        if (duplicate) {
            Line(x + r, y, x + r + (w - 2 * r) / 4, y);
        }
    }

  private:
    std::ofstream& out_;
    // One counter serves the block, the block end and every entity, so no two of them share a
    // handle.
    unsigned handle_ = 0x100;
};

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: generate_drawing FILE\n");
        return 2;
    }
    // Binary mode writes each '\n' unchanged, so every pair takes exactly two lines.
    std::ofstream out(argv[1], std::ios::binary);
    Writer w(out);
    w.Pair(0, "SECTION");
    w.Pair(2, "HEADER");
    w.Pair(9, "$ACADVER");
    w.Pair(1, "AC1027");
    w.Pair(9, "$INSUNITS");
    w.Pair(70, "1");
    w.Pair(0, "ENDSEC");
    w.Pair(0, "SECTION");
    w.Pair(2, "BLOCKS");
    w.Pair(0, "BLOCK");
    w.Handle();
    w.Pair(100, "AcDbEntity");
    w.Pair(8, "0");
    w.Pair(100, "AcDbBlockBegin");
    w.Pair(2, "PART");
    w.Pair(70, "0");
    w.Number(10, 0.0);
    w.Number(20, 0.0);
    w.Number(30, 0.0);
    w.Pair(3, "PART");
    // The block holds one part at its base point (0, 0), never with the repeated line, so the
    // INSERTs add no duplicates.
    w.Part(0.0, 0.0, false);
    w.Pair(0, "ENDBLK");
    w.Handle();
    w.Pair(100, "AcDbEntity");
    w.Pair(8, "0");
    w.Pair(100, "AcDbBlockEnd");
    w.Pair(0, "ENDSEC");
    w.Pair(0, "SECTION");
    w.Pair(2, "ENTITIES");
    // Here i is the grid cell. The first INSERT, i = 44,990, lands at x = 3 * 240 = 720, y = 2 *
    // 179 = 358.
    for (int i = 0; i < kDirect + kInserted; ++i) {
        const double x = 3.0 * (i % kColumns);
        const double y = 2.0 * (i / kColumns);
        if (i < kDirect) {
            // kDirect / kDuplicated = 224, so contours 0, 224, ..., 44,576 get a line twice: 200
            // in all. The second test stops i = 44,800, which would make a 201st.
            w.Part(x, y,
                   i % (kDirect / kDuplicated) == 0 && i / (kDirect / kDuplicated) < kDuplicated);
        } else {
            // An INSERT names block PART and gives only its insertion point; no scale or rotation
            // pairs are written.
            w.Pair(0, "INSERT");
            w.Handle();
            w.Pair(100, "AcDbEntity");
            w.Pair(8, "CUT");
            w.Pair(100, "AcDbBlockReference");
            w.Pair(2, "PART");
            w.Number(10, x);
            w.Number(20, y);
            w.Number(30, 0.0);
        }
    }
    w.Pair(0, "ENDSEC");
    w.Pair(0, "EOF");
    // The stream's failed state stays set, so a failed open or any failed write gives 1.
    return out ? 0 : 1;
}
