// A reader for the plain XML MAME writes (its -listxml answer, its hash
// files): the tags in document order with their attributes, and the text
// between two tags. Comments, declarations and processing instructions are
// passed over. Not a validating parser: it reads what MAME writes.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zel {

struct XmlTag {
    std::string name;
    bool closing = false;      // </name>
    bool selfClosing = false;  // <name ... />
    std::vector<std::pair<std::string, std::string>> attributes;  // values decoded

    // The attribute's decoded value; empty when missing.
    std::string Attribute(std::string_view key) const;
    bool HasAttribute(std::string_view key) const;
};

class XmlScanner {
public:
    explicit XmlScanner(std::string_view text) : text_(text) {}

    // The next tag; false at the end of the text or where it stops being XML.
    bool Next(XmlTag& tag);
    // The text between the last tag read and the next one, entities decoded.
    std::string Text() const;

private:
    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t textStart_ = 0;
};

// &amp; &lt; &gt; &quot; &apos; and numeric references decoded (as UTF-8);
// anything else is kept as it is.
std::string DecodeXmlText(std::string_view text);

}  // namespace zel
