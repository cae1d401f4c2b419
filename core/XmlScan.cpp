/*
 * Steps through XML text from one '<' to the next and hands each tag over as it is met; no tree is
 * built. Next keeps two offsets: at_, where its search resumes, and textStart_, where the text
 * after the last tag begins. Text reads from textStart_ and moves neither, so call it after the
 * Next that gave the tag and before the following one. The scanner holds a view, so the text must
 * outlive it.
 */
#include "XmlScan.h"

#include "Utf8.h"

#include <cstdint>

namespace zel {

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsNameChar(char c)
{
    return !IsSpace(c) && c != '=' && c != '>' && c != '/' && c != '<' && c != '"' && c != '\'';
}

// A numeric reference's value ("#65", "#x41"); false when it is none.
bool NumericReference(std::string_view body, std::uint32_t& cp)
{
    if (body.size() < 2 || body[0] != '#')
        return false;
    const bool hex = body[1] == 'x' || body[1] == 'X';
    const std::string_view digits = body.substr(hex ? 2 : 1);
    // Eight digits cannot overflow 32 bits, even as hexadecimal FFFFFFFF; leading zeros count
    // towards the eight.
    if (digits.empty() || digits.size() > 8)
        return false;
    std::uint32_t value = 0;
    for (const char c : digits) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(d);
    }
    // Zero, surrogates and values past U+10FFFF name no character; the caller then leaves the
    // reference as written.
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return false;
    cp = value;
    return true;
}

}  // namespace

std::string DecodeXmlText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        const std::size_t end = text.find(';', i);
        // The longest reference accepted, "#x" and eight digits, puts ';' 11 places after '&'. A
        // ';' further off belongs to other text.
        if (end == std::string_view::npos || end - i > 12) {
            out += '&';
            continue;
        }
        const std::string_view body = text.substr(i + 1, end - i - 1);
        std::uint32_t cp = 0;
        if (body == "amp")
            out += '&';
        else if (body == "lt")
            out += '<';
        else if (body == "gt")
            out += '>';
        else if (body == "quot")
            out += '"';
        else if (body == "apos")
            out += '\'';
        else if (NumericReference(body, cp))
            AppendUtf8(out, cp);
        else {
            // Only '&' is copied and i stays put, so the following characters get their own turn:
            // "&&amp;" becomes "&&".
            out += '&';
            continue;
        }
        // The loop's ++i then passes the ';'. Output is not decoded again: "&amp;lt;" gives
        // "&lt;".
        i = end;
    }
    return out;
}

// The first of several equal names wins, and case counts. An empty value looks like a missing
// attribute here; HasAttribute tells them apart.
std::string XmlTag::Attribute(std::string_view key) const
{
    for (const auto& [name, value] : attributes)
        if (name == key)
            return value;
    return {};
}

bool XmlTag::HasAttribute(std::string_view key) const
{
    for (const auto& attribute : attributes)
        if (attribute.first == key)
            return true;
    return false;
}

// After a malformed tag at_ still lies before it, so a further call fails there again. The tag may
// then be partly filled.
bool XmlScanner::Next(XmlTag& tag)
{
    for (;;) {
        const std::size_t open = text_.find('<', at_);
        if (open == std::string_view::npos)
            return false;
        const std::string_view rest = text_.substr(open);
        // Passed over whole: what lies inside may hold '>'.
        std::string_view skipEnd;
        if (rest.substr(0, 4) == "<!--")
            skipEnd = "-->";
        else if (rest.substr(0, 9) == "<![CDATA[")
            skipEnd = "]]>";
        else if (rest.substr(0, 2) == "<?")
            skipEnd = "?>";
        else if (rest.substr(0, 2) == "<!") {
            // A doctype with declarations of its own (MAME's -listxml) ends at "]>".
            const std::size_t bracket = rest.find('[');
            // A '[' before the first '>' opens a list of declarations, each with a '>' of its own,
            // so a plain ">" would end the skip too early.
            skipEnd = bracket != std::string_view::npos && bracket < rest.find('>') ? "]>" : ">";
        }
        if (!skipEnd.empty()) {
            const std::size_t end = text_.find(skipEnd, open + 2);
            if (end == std::string_view::npos)
                return false;
            at_ = end + skipEnd.size();
            textStart_ = at_;
            continue;
        }

        // Callers may reuse one XmlTag; without the reset, attributes would pile up from tag to
        // tag.
        tag = XmlTag{};
        std::size_t i = open + 1;
        if (i < text_.size() && text_[i] == '/') {
            tag.closing = true;
            ++i;
        }
        const std::size_t nameStart = i;
        while (i < text_.size() && IsNameChar(text_[i]))
            ++i;
        if (i == nameStart)
            return false;
        tag.name = std::string(text_.substr(nameStart, i - nameStart));
        for (;;) {
            while (i < text_.size() && IsSpace(text_[i]))
                ++i;
            if (i >= text_.size())
                return false;
            if (text_[i] == '>') {
                ++i;
                break;
            }
            if (text_[i] == '/' && i + 1 < text_.size() && text_[i + 1] == '>') {
                tag.selfClosing = true;
                i += 2;
                break;
            }
            const std::size_t keyStart = i;
            while (i < text_.size() && IsNameChar(text_[i]))
                ++i;
            // Stops at a stray '=', quote or lone '/' where an attribute name is due.
            if (i == keyStart)
                return false;
            std::string key(text_.substr(keyStart, i - keyStart));
            while (i < text_.size() && IsSpace(text_[i]))
                ++i;
            if (i >= text_.size() || text_[i] != '=')
                return false;
            ++i;
            while (i < text_.size() && IsSpace(text_[i]))
                ++i;
            if (i >= text_.size() || (text_[i] != '"' && text_[i] != '\''))
                return false;
            const char quote = text_[i++];
            // Only the same kind of quote ends the value, so it may hold the other kind, '<' or
            // '>'.
            const std::size_t valueEnd = text_.find(quote, i);
            if (valueEnd == std::string_view::npos)
                return false;
            tag.attributes.emplace_back(std::move(key), DecodeXmlText(text_.substr(i, valueEnd - i)));
            i = valueEnd + 1;
        }
        // Both offsets move only once the whole tag has been read.
        at_ = i;
        textStart_ = i;
        return true;
    }
}

// Ends at the next '<' of whatever kind, a comment's included. The text is cut before it is
// decoded, so "&lt;" does not end it.
std::string XmlScanner::Text() const
{
    const std::size_t next = text_.find('<', textStart_);
    const std::size_t end = next == std::string_view::npos ? text_.size() : next;
    return DecodeXmlText(text_.substr(textStart_, end - textStart_));
}

}  // namespace zel
