#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/ScriptArg.h"
#include "engine/input/ScriptLexer.h"

namespace uf {

// Walks the words of one script line for the line parser. Every failure throws ScriptParseError
// prefixed with the words read so far that name the event ("touch begin: missing Y").
class ScriptWordReader {
public:
    explicit ScriptWordReader(std::string_view line);

    bool AtEnd() const { return next_ >= words_.size(); }
    const ScriptToken& Peek() const { return words_.at(next_); }
    const ScriptToken& Next(std::string_view what);  // "missing WHAT" at the end of the line
    std::size_t RemainingCount() const { return words_.size() - next_; }
    bool RestHasQuoted() const;
    std::string_view TakeRest();  // the raw text from the next word to the last, blanks kept

    double FiniteNumber(std::string_view what);
    float FiniteFloat(std::string_view what);  // also refuses what a float cannot hold
    int WholeNumber(std::string_view what);    // 0..INT_MAX, digits only
    std::string NonEmpty(std::string_view what);
    // Reads one of the given words and returns its index; the word joins the error context.
    std::size_t Choice(const std::vector<std::string_view>& choices);

    void AddContext(std::string_view word);
    void ClearContext() { context_.clear(); }
    [[noreturn]] void Fail(const std::string& reason) const;
    void ExpectEnd() const;

private:
    std::string_view line_;
    std::vector<ScriptToken> words_;
    std::size_t next_ = 0;
    std::string context_;
};

// A word in single quotes, for error messages.
std::string QuoteWord(std::string_view text);

// Any decimal number, with an optional leading '+'; nothing if the word is not one. NaN and
// infinities (an overflow included) come back as such, for the caller to refuse.
std::optional<ScriptNumber> ReadScriptNumber(std::string_view text);

}  // namespace uf
