#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace velmora {

// Why a drawing file is refused: what is wrong, and the line of the file
// where it was found (0 when the fault belongs to no line, as for an empty
// file).
struct ReadProblem {
    std::uint64_t line = 0;
    std::string reason;

    // "line 12: reason", or the reason alone when there is no line.
    std::string Text() const;
};

// Thrown by the layers of the reader and caught where a reading ends, so
// that a refusal leaves no half-read drawing behind.
class Refusal : public std::exception {
  public:
    explicit Refusal(ReadProblem problem) : problem_(std::move(problem)) {}
    const ReadProblem& problem() const noexcept { return problem_; }
    const char* what() const noexcept override { return problem_.reason.c_str(); }

  private:
    ReadProblem problem_;
};

[[noreturn]] void Refuse(std::uint64_t line, std::string reason);

// A text of the file as a message quotes it: in double quotes, at most 40
// bytes, any control byte or byte of 0x80 and above shown as "?".
std::string Quoted(std::string_view text);

}  // namespace velmora
