// One key of a settings file, described once: where it lives, what a missing
// or empty value becomes, whether it names a folder or program, and for a
// two-way choice which text stands for which radio item. The stores read,
// complete, check and write their keys only through these descriptions.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace zel {

struct TextKey {
    const char* section;
    const char* name;
    const char* defaultValue = "";
    // The header a write of the default gives the section when it creates it;
    // nullptr: the section's own spelling.
    const char* createdSection = nullptr;
    // A folder or program: written in the form the file can hold (StorableFolder).
    bool path = false;
};

struct IntegerKey {
    const char* section;
    const char* name;
    int defaultValue;
};

// A key holding one of two texts, shown as items 0 and 1 of a radio group;
// item 0's text is the default.
struct ChoiceKey {
    const char* section;
    const char* name;
    std::array<const char*, 2> items;
    // Item 1 is recognised in any letter case; else only as spelled.
    bool anyCase = false;
};

// Reads the key with the empty text as default.
std::string ReadKey(const std::string& file, const TextKey& key);
std::string ReadKey(const std::string& file, const ChoiceKey& key);
// Reads the key; missing, empty or no integer gives its default.
int ReadKey(const std::string& file, const IntegerKey& key);
// Reads the key; missing or empty gives its default, and nothing is written.
std::string ReadKeyOrDefault(const std::string& file, const TextKey& key);

// An empty value takes the key's default: in memory first, then in the file,
// so a write that fails (IniWriteError) still leaves the default in value.
void ApplyDefault(const std::string& file, const TextKey& key, std::string& value);
// A value that is neither item's text becomes item 0's, once that is
// stored: a write that fails leaves value as it was read.
void ApplyDefault(const std::string& file, const ChoiceKey& key, std::string& value);

// Why `value` cannot be stored in the key as it stands in `file` (a line
// break; a character the file's character set lacks, after a path's
// StorableFolder); empty when it can.
std::string UnstorableReason(const std::string& file, const TextKey& key, const std::string& value);

// A value a dialog chose that its file cannot hold: which one, and why.
template <class Field>
struct Refusal {
    Field field;
    std::string reason;
};

// The values of one dialog, checked in this order before any is written.
template <class Field>
struct CheckedValue {
    Field field;
    const TextKey& key;
    const std::string& value;
};

template <class Field, std::size_t N>
std::optional<Refusal<Field>> FirstRefusal(const std::string& file, const CheckedValue<Field> (&values)[N])
{
    for (const CheckedValue<Field>& v : values)
        if (std::string reason = UnstorableReason(file, v.key, v.value); !reason.empty())
            return Refusal<Field>{v.field, std::move(reason)};
    return std::nullopt;
}

void WriteKey(const std::string& file, const TextKey& key, const std::string& value);
void WriteKey(const std::string& file, const IntegerKey& key, int value);
// An empty value (no item chosen) leaves the key as it is in the file.
void WriteKey(const std::string& file, const ChoiceKey& key, const std::string& value);

// The item a value selects: 1 for item 1's text, else 0.
int ItemOf(const ChoiceKey& key, const std::string& value);
// The text of an item; empty for no item (-1).
std::string ValueOfItem(const ChoiceKey& key, int item);

}  // namespace zel
