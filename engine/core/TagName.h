#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>

namespace uf {

// An object's tag. It reads as its text; every change of any tag is counted, so a lookup by
// tag may keep its list while neither the object tree nor any tag has changed.
class TagName {
public:
    TagName() = default;
    TagName(std::string text) : text_(std::move(text)) {}
    TagName(const char* text) : text_(text) {}
    TagName(const TagName& other) = default;

    TagName& operator=(const std::string& text) {
        if (text != text_) {
            text_ = text;
            ++changes_;
        }
        return *this;
    }
    TagName& operator=(const char* text) { return *this = std::string(text); }
    TagName& operator=(const TagName& other) { return *this = other.text_; }

    operator const std::string&() const { return text_; }
    const std::string& str() const { return text_; }

    friend bool operator==(const TagName& a, const TagName& b) { return a.text_ == b.text_; }
    friend bool operator==(const TagName& a, const std::string& b) { return a.text_ == b; }
    friend bool operator==(const TagName& a, const char* b) { return a.text_ == b; }
    friend std::ostream& operator<<(std::ostream& out, const TagName& tag) { return out << tag.text_; }

    static std::uint64_t Changes() { return changes_; }

private:
    std::string text_;
    static inline std::uint64_t changes_ = 0;
};

}  // namespace uf
