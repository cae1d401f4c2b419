// A strict little JSON reader for checking the scanner's output: it accepts
// only well-formed JSON in valid UTF-8 and decodes strings to UTF-8 bytes.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zel::test {

// One JSON value as a tree: kind tells which of the other fields carries the content. Members stay
// in document order, and repeated keys are all kept.
struct JValue {
    enum Kind { Null, Bool, Number, String, Array, Object } kind = Null;
    std::string text;  // String: decoded bytes; Number/Bool: the literal
    std::vector<JValue> items;
    std::vector<std::pair<std::string, JValue>> members;

    // The first match wins when a key is repeated. The result points into members and lasts only
    // as long as that vector is unchanged; a missing key, or a value that is not an object, gives
    // nullptr.
    const JValue* Get(const std::string& key) const
    {
        for (const auto& [k, v] : members)
            if (k == key)
                return &v;
        return nullptr;
    }
};

// Recursive descent over one text, with i_ as the shared cursor: each parsing step moves it past
// what it accepts, or returns false with the reason in err_, to which Fail adds the offset.
// Neither is reset, so a reader serves for one Parse. After a failure the output may be partly
// filled.
class JsonReader {
public:
    explicit JsonReader(const std::string& text) : s_(text) {}

    // False with `error` set when the text is not one well-formed JSON value.
    bool Parse(JValue& out, std::string& error)
    {
        // Checked before parsing, because Str copies bytes from 0x80 up without looking at them.
        if (!ValidUtf8(s_)) {
            error = "not valid UTF-8";
            return false;
        }
        SkipWs();
        if (!Value(out, 0))
            return Fail(error);
        SkipWs();
        if (i_ != s_.size()) {
            err_ = "trailing text";
            return Fail(error);
        }
        return true;
    }

    // The lead byte gives the length and the first bits, and each following byte adds six more.
    // The finished code point is then checked for range, since the bit pattern alone also admits
    // overlong forms and surrogates.
    static bool ValidUtf8(const std::string& s)
    {
        std::size_t i = 0;
        while (i < s.size()) {
            const unsigned char c = static_cast<unsigned char>(s[i]);
            std::size_t len;
            std::uint32_t cp;
            if (c < 0x80) { ++i; continue; }
            // C0 and C1 could only encode values below 0x80, so starting at C2 rules out overlong
            // two-byte forms without a later check.
            if (c >= 0xC2 && c <= 0xDF) { len = 2; cp = c & 0x1F; }
            else if (c >= 0xE0 && c <= 0xEF) { len = 3; cp = c & 0x0F; }
            else if (c >= 0xF0 && c <= 0xF4) { len = 4; cp = c & 0x07; }
            else return false;
            if (i + len > s.size())
                return false;
            for (std::size_t k = 1; k < len; ++k) {
                const unsigned char x = static_cast<unsigned char>(s[i + k]);
                // In "trunc\xE2\x82.bin" the third byte is '.', 0x2E, whose top bits are not 10,
                // so the name is refused here.
                if ((x & 0xC0) != 0x80)
                    return false;
                cp = (cp << 6) | (x & 0x3F);
            }
            // ED A0 80 gives 0xD800, a surrogate, and F4 90 80 80 gives 0x110000, past the last
            // code point; both are refused.
            if ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
                return false;
            i += len;
        }
        return true;
    }

private:
    bool Fail(std::string& error)
    {
        error = err_ + " at byte " + std::to_string(i_);
        return false;
    }
    void SkipWs()
    {
        // JSON allows just these four as white space; isspace would also let a vertical tab or
        // form feed through.
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t'))
            ++i_;
    }
    // Leaves the cursor alone on a mismatch, so the next word can be tried at the same place. What
    // follows the word is not looked at: in "nullx" the 'x' is left for the caller to reject.
    bool Literal(const char* word)
    {
        const std::string w(word);
        if (s_.compare(i_, w.size(), w) != 0)
            return false;
        i_ += w.size();
        return true;
    }
    // Reads one value at the cursor, which must already be past any white space. The outermost
    // value has depth 0, and the limit of 64 keeps deep nesting from exhausting the stack.
    bool Value(JValue& v, int depth)
    {
        if (depth > 64 || i_ >= s_.size()) {
            err_ = "unexpected end";
            return false;
        }
        const char c = s_[i_];
        if (c == '"') {
            v.kind = JValue::String;
            return Str(v.text);
        }
        if (c == '[') {
            v.kind = JValue::Array;
            ++i_;
            SkipWs();
            // The empty array is taken here because the loop demands a value each time round. That
            // is also why "[1,]" fails: after the comma, ']' is not the start of a value.
            if (i_ < s_.size() && s_[i_] == ']') { ++i_; return true; }
            for (;;) {
                v.items.emplace_back();
                SkipWs();
                if (!Value(v.items.back(), depth + 1))
                    return false;
                SkipWs();
                if (i_ < s_.size() && s_[i_] == ',') { ++i_; continue; }
                if (i_ < s_.size() && s_[i_] == ']') { ++i_; return true; }
                err_ = "expected , or ]";
                return false;
            }
        }
        if (c == '{') {
            v.kind = JValue::Object;
            ++i_;
            SkipWs();
            if (i_ < s_.size() && s_[i_] == '}') { ++i_; return true; }
            for (;;) {
                SkipWs();
                std::string key;
                if (i_ >= s_.size() || s_[i_] != '"' || !Str(key)) {
                    // Str leaves its own reason in err_, which must not be overwritten; it is
                    // still empty when no quote was found.
                    if (err_.empty()) err_ = "expected key";
                    return false;
                }
                SkipWs();
                if (i_ >= s_.size() || s_[i_] != ':') { err_ = "expected :"; return false; }
                ++i_;
                SkipWs();
                // Added first and filled in place; the recursion only grows vectors inside the new
                // value, so the reference to it holds.
                v.members.emplace_back(key, JValue{});
                if (!Value(v.members.back().second, depth + 1))
                    return false;
                SkipWs();
                if (i_ < s_.size() && s_[i_] == ',') { ++i_; continue; }
                if (i_ < s_.size() && s_[i_] == '}') { ++i_; return true; }
                err_ = "expected , or }";
                return false;
            }
        }
        if (Literal("null")) { v.kind = JValue::Null; return true; }
        if (Literal("true")) { v.kind = JValue::Bool; v.text = "true"; return true; }
        if (Literal("false")) { v.kind = JValue::Bool; v.text = "false"; return true; }
        // Numbers: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
        const std::size_t start = i_;
        // Moves past a run of digits and returns its length, so 0 means a required digit is
        // missing.
        auto digits = [&] { const std::size_t b = i_; while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') ++i_; return i_ - b; };
        if (i_ < s_.size() && s_[i_] == '-') ++i_;
        // A leading zero stands alone: "01" ends after the 0, and the 1 is left for the caller to
        // reject.
        if (i_ < s_.size() && s_[i_] == '0') ++i_;
        else if (digits() == 0) { err_ = "unexpected character"; return false; }
        if (i_ < s_.size() && s_[i_] == '.') { ++i_; if (digits() == 0) { err_ = "bad number"; return false; } }
        if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
            ++i_;
            if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
            if (digits() == 0) { err_ = "bad number"; return false; }
        }
        v.kind = JValue::Number;
        // Kept as written, so "1.50" is not rounded or shortened by a conversion.
        v.text = s_.substr(start, i_ - start);
        return true;
    }
    // Splits a code point into groups of six bits behind a lead byte: 0xE9 becomes C3 A9. The
    // caller has already ruled out surrogates.
    static void PutUtf8(std::string& out, std::uint32_t cp)
    {
        if (cp < 0x80) out += static_cast<char>(cp);
        else if (cp < 0x800) { out += static_cast<char>(0xC0 | (cp >> 6)); out += static_cast<char>(0x80 | (cp & 0x3F)); }
        else if (cp < 0x10000) { out += static_cast<char>(0xE0 | (cp >> 12)); out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F)); out += static_cast<char>(0x80 | (cp & 0x3F)); }
        else { out += static_cast<char>(0xF0 | (cp >> 18)); out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F)); out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F)); out += static_cast<char>(0x80 | (cp & 0x3F)); }
    }
    // Needs exactly four hex digits of either case and leaves the cursor after them: "00e9" gives
    // 0xE9.
    bool Hex4(std::uint32_t& v)
    {
        if (i_ + 4 > s_.size()) return false;
        v = 0;
        for (int k = 0; k < 4; ++k) {
            const char h = s_[i_++];
            v <<= 4;
            if (h >= '0' && h <= '9') v |= static_cast<std::uint32_t>(h - '0');
            else if (h >= 'a' && h <= 'f') v |= static_cast<std::uint32_t>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F') v |= static_cast<std::uint32_t>(h - 'A' + 10);
            else return false;
        }
        return true;
    }
    // Expects the cursor on the opening quote and leaves it after the closing one. Decoded bytes
    // are appended to out, which the callers pass in empty.
    bool Str(std::string& out)
    {
        ++i_;  // opening quote
        while (i_ < s_.size()) {
            const unsigned char c = static_cast<unsigned char>(s_[i_]);
            if (c == '"') { ++i_; return true; }
            // Control characters must be escaped inside a JSON string, so a file name's newline
            // printed raw fails here. 0x7F is allowed.
            if (c < 0x20) { err_ = "raw control character in string"; return false; }
            if (c != '\\') { out += static_cast<char>(c); ++i_; continue; }
            // A backslash as the last byte leaves the loop and is reported as an unterminated
            // string.
            if (++i_ >= s_.size()) break;
            const char e = s_[i_++];
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                std::uint32_t cp;
                if (!Hex4(cp)) { err_ = "bad \\u escape"; return false; }
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    std::uint32_t lo;
                    if (i_ + 2 > s_.size() || s_[i_] != '\\' || s_[i_ + 1] != 'u') { err_ = "lone surrogate"; return false; }
                    i_ += 2;
                    if (!Hex4(lo) || lo < 0xDC00 || lo > 0xDFFF) { err_ = "lone surrogate"; return false; }
                    // Each half carries ten bits: D83C DFAE gives 0x10000 + 0xF000 + 0x3AE =
                    // 0x1F3AE.
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                    err_ = "lone surrogate";
                    return false;
                }
                PutUtf8(out, cp);
                break;
            }
            default: err_ = "bad escape"; return false;
            }
        }
        err_ = "unterminated string";
        return false;
    }

    // A reference, not a copy: the text must outlive the reader, so a temporary is good only
    // within the same expression.
    const std::string& s_;
    std::size_t i_ = 0;
    std::string err_;
};

}  // namespace zel::test
