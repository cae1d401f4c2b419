// zelvani-scan's output: a buffered writer, the UTF-8 rules and the three
// encoders (table, tsv, json). Standard C++ only, so it builds wherever the
// core does.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/Catalogue.h"
#include "core/RomList.h"

namespace zel::scan {

enum class Format { Table, Tsv, Json };

// Where the bytes finally go.
class ByteWriter {
public:
    virtual ~ByteWriter() = default;
    // False when not every byte was taken.
    virtual bool Write(std::string_view bytes) = 0;
    // Pushes out what the writer still holds; false when that fails.
    virtual bool Flush() = 0;
};

class StdioWriter final : public ByteWriter {
public:
    explicit StdioWriter(std::FILE* file) : file_(file) {}
    bool Write(std::string_view bytes) override;
    bool Flush() override;

private:
    std::FILE* file_;
};

// Output goes through one buffer written out in large pieces, so 100,000
// rows cost a handful of write calls. Callers append freely and call
// EndLine() after each line; only EndLine() decides whether to write out.
// After the first failure nothing more is written.
class Out {
public:
    explicit Out(ByteWriter& writer);
    void Put(std::string_view s) { buf_.append(s); }
    void Put(char c) { buf_.push_back(c); }
    void EndLine()
    {
        if (buf_.size() >= kChunk)
            WriteBuffer();
    }
    // Everything written and flushed: true; any write failed: false.
    bool Finish();

private:
    // Passes the buffer to the writer and empties it.
    void WriteBuffer();

    static constexpr std::size_t kChunk = 1 << 16;
    ByteWriter& writer_;
    std::string buf_;
    bool failed_ = false;
};

// Length of the well-formed UTF-8 sequence at s[i], or 0 when the bytes there
// are not one. Overlong forms, surrogates and code points past U+10FFFF are
// not well-formed.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i);
// How many bytes a sequence that is not well-formed at s[i] takes up: the
// longest start of a well-formed one (at least one byte). Each such piece
// becomes one U+FFFD.
std::size_t InvalidRunLength(std::string_view s, std::size_t i);

// A JSON string in valid UTF-8: quotes, backslashes and control characters
// escaped, broken UTF-8 replaced.
void PutJsonString(Out& out, std::string_view s);
// A tsv field: backslash, tab, line feed and carriage return escaped; every
// other byte kept.
void PutTsvField(Out& out, std::string_view s);
std::string TsvField(std::string_view s);
// A table cell, readable on a terminal and on one line: writes it to `dst`
// (when given) and returns its width in columns.
std::size_t TableCell(std::string_view s, std::string* dst);

void PrintScan(Out& out, const RomList& list, Format format);
void PrintCatalogue(Out& out, const Catalogue& catalogue, Format format);

}  // namespace zel::scan
