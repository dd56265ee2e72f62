/*
 * Turns one script line into words and hands them out in order, checked as numbers, names or fixed
 * choices. The constructor splits the line once; after that a single index moves forward through
 * the words, and the readers all go through Next, so a short line fails the same way everywhere.
 * Words accepted by Choice build up the context that Fail puts before its reason. Fail throws and
 * never returns, which lets the readers use their values right after a check.
 */
#include "engine/input/ScriptWordReader.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/input/ScriptParseError.h"

namespace uf {

namespace {

bool IsDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::string QuoteWord(std::string_view text) { return "'" + std::string(text) + "'"; }

// The whole word must be consumed, so 12abc gives nothing.
std::optional<ScriptNumber> ReadScriptNumber(std::string_view text) {
    // from_chars takes no leading plus, so one is dropped here: +5 is read as 5. In +-5 the plus
    // stays, which makes the parse fail instead of yielding -5.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ptr != text.data() + text.size()) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
        // from_chars leaves value untouched when out of range; infinity lets FiniteNumber refuse
        // it.
        value = std::numeric_limits<double>::infinity();
    } else if (ec != std::errc{}) {
        // An empty word gets here, because its parse stops at the end without having read a
        // number.
        return std::nullopt;
    }
    // The flag records how the number was written, not its value: -12 sets it, 12.0 and 1e3 do
    // not.
    const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    return ScriptNumber{value, IsDigits(digits)};
}

ScriptWordReader::ScriptWordReader(std::string_view line) : line_(line), words_(ScriptLexer::Split(line)) {}

const ScriptToken& ScriptWordReader::Next(std::string_view what) {
    if (AtEnd()) Fail("missing " + std::string(what));
    return words_[next_++];
}

bool ScriptWordReader::RestHasQuoted() const {
    for (std::size_t i = next_; i < words_.size(); ++i) {
        if (words_[i].quoted) return true;
    }
    return false;
}

// The result is a view into the caller's line, blanks between words included, so that text must
// outlive it.
std::string_view ScriptWordReader::TakeRest() {
    if (AtEnd()) return {};
    const std::size_t begin = words_[next_].begin;
    next_ = words_.size();
    return line_.substr(begin, words_.back().end - begin);
}

double ScriptWordReader::FiniteNumber(std::string_view what) {
    const ScriptToken& word = Next(what);
    const auto number = ReadScriptNumber(word.text);
    if (!number || !std::isfinite(number->value)) {
        Fail(std::string(what) + " must be a finite number, got " + QuoteWord(word.text));
    }
    return number->value;
}

float ScriptWordReader::FiniteFloat(std::string_view what) {
    const double value = FiniteNumber(what);
    // Checked while still a double, since casting a value beyond float's range is undefined; 1e39
    // is refused here.
    if (std::abs(value) > std::numeric_limits<float>::max()) Fail(std::string(what) + " is out of range");
    return static_cast<float>(value);
}

int ScriptWordReader::WholeNumber(std::string_view what) {
    const ScriptToken& word = Next(what);
    long long value = 0;
    const auto [ptr, ec] = std::from_chars(word.text.data(), word.text.data() + word.text.size(), value);
    // The digit test refuses -5, which from_chars would accept, and 5x, which it would read as 5.
    // 2147483648 fits a long long but fails the INT_MAX test.
    if (!IsDigits(word.text) || ec != std::errc{} || value > INT_MAX) {
        Fail(std::string(what) + " must be a whole number from 0 to " + std::to_string(INT_MAX) + ", got " +
             QuoteWord(word.text));
    }
    return static_cast<int>(value);
}

std::string ScriptWordReader::NonEmpty(std::string_view what) {
    const ScriptToken& word = Next(what);
    if (word.text.empty()) Fail(std::string(what) + " is empty");
    return word.text;
}

std::size_t ScriptWordReader::Choice(const std::vector<std::string_view>& choices) {
    std::string list;
    for (std::string_view choice : choices) {
        if (!list.empty()) list += " or ";
        list += choice;
    }
    // The list is built before reading because a missing word is reported with it, as in "missing
    // begin or end".
    const ScriptToken& word = Next(list);
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (word.text == choices[i]) {
            AddContext(choices[i]);
            return i;
        }
    }
    Fail("expected " + list + ", got " + QuoteWord(word.text));
}

void ScriptWordReader::AddContext(std::string_view word) {
    if (!context_.empty()) context_ += ' ';
    context_ += word;
}

void ScriptWordReader::Fail(const std::string& reason) const {
    throw ScriptParseError(context_.empty() ? reason : context_ + ": " + reason);
}

void ScriptWordReader::ExpectEnd() const {
    if (!AtEnd()) Fail("unexpected " + QuoteWord(Peek().text) + " at the end of the line");
}

}  // namespace uf
