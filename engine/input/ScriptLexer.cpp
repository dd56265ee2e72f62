/*
 * Walks a script line once from left to right, skipping blanks and turning each word into a token
 * until the line or a '#' ends it. Both word readers start at the word's first character, append
 * its resolved text and return the offset just past it, which becomes the token's end and the
 * place where the scan resumes. Malformed text leaves by exception, so no partial list is
 * returned.
 */
#include "engine/input/ScriptLexer.h"

#include "engine/input/ScriptParseError.h"

namespace uf {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// A '#' ends a plain word even without a blank before it: a#b gives the word a, and the rest is a
// comment.
bool EndsWord(std::string_view line, std::size_t pos) {
    return pos >= line.size() || IsBlank(line[pos]) || line[pos] == '#';
}

// Reads a quoted word starting at the opening quote; returns the offset just past the closing one.
std::size_t ReadQuoted(std::string_view line, std::size_t pos, std::string& text) {
    for (++pos; pos < line.size(); ++pos) {
        const char c = line[pos];
        if (c == '"') return pos + 1;
        if (c != '\\') {
            text += c;
            continue;
        }
        // The bound check comes first, so a backslash at the very end of the line is reported as a
        // bad escape instead of being read past.
        if (pos + 1 >= line.size() || (line[pos + 1] != '"' && line[pos + 1] != '\\')) {
            throw ScriptParseError("unknown escape in quoted text (only \\\" and \\\\ are allowed)");
        }
        text += line[++pos];
    }
    throw ScriptParseError("quoted text is not closed");
}

std::size_t ReadPlain(std::string_view line, std::size_t pos, std::string& text) {
    for (; !EndsWord(line, pos); ++pos) {
        if (line[pos] == '"') throw ScriptParseError("a quote inside a word (quote the whole word)");
        text += line[pos];
    }
    return pos;
}

}  // namespace

std::vector<ScriptToken> ScriptLexer::Split(std::string_view line) {
    std::vector<ScriptToken> tokens;
    std::size_t pos = 0;
    while (true) {
        while (pos < line.size() && IsBlank(line[pos])) ++pos;
        if (pos >= line.size() || line[pos] == '#') return tokens;
        ScriptToken token;
        token.begin = pos;
        token.quoted = line[pos] == '"';
        pos = token.quoted ? ReadQuoted(line, pos, token.text) : ReadPlain(line, pos, token.text);
        // Without this check "a"b would split silently into two words.
        if (token.quoted && !EndsWord(line, pos)) {
            throw ScriptParseError("text right after a closing quote (put a blank between words)");
        }
        token.end = pos;
        tokens.push_back(std::move(token));
    }
}

}  // namespace uf
