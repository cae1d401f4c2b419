/*
 * Reads, completes, checks and writes settings keys from their descriptions. UnstorableReason and
 * the text WriteKey both pass the value through Stored, so the check judges the same text that the
 * write hands over. WriteKey does not call the check itself: a caller that wants a reason instead
 * of a failed write asks first.
 */
#include "SettingsKey.h"

#include "Ini.h"
#include "PathForm.h"
#include "platform/AsciiCase.h"
#include "platform/IniText.h"

namespace zel {

namespace {

bool IsItem(const ChoiceKey& key, const std::string& value)
{
    return value == key.items[0] || value == key.items[1];
}

std::string Stored(const std::string& file, const TextKey& key, const std::string& value)
{
    return key.path ? StorableFolder(file, value) : value;
}

}  // namespace

std::string ReadKey(const std::string& file, const TextKey& key)
{
    return IniReadString(file, key.section, key.name, "");
}

std::string ReadKey(const std::string& file, const ChoiceKey& key)
{
    return IniReadString(file, key.section, key.name, "");
}

int ReadKey(const std::string& file, const IntegerKey& key)
{
    return IniReadInteger(file, key.section, key.name, key.defaultValue);
}

std::string ReadKeyOrDefault(const std::string& file, const TextKey& key)
{
    // A missing key and an empty value both read as empty text here, so the two cannot be told
    // apart and share the default.
    std::string value = ReadKey(file, key);
    return value.empty() ? std::string(key.defaultValue) : value;
}

void ApplyDefault(const std::string& file, const TextKey& key, std::string& value)
{
    if (!value.empty())
        return;
    value = key.defaultValue;
    IniWriteString(file, key.createdSection ? key.createdSection : key.section, key.name, value);
}

void ApplyDefault(const std::string& file, const ChoiceKey& key, std::string& value)
{
    if (IsItem(key, value))
        return;
    // Values are told apart exactly: another letter case is no item.
    IniWriteString(file, key.section, key.name, key.items[0]);
    value = key.items[0];
}

// The line break is looked for in the value as given, the character set is tested on its stored
// form, and the message quotes the value as given.
std::string UnstorableReason(const std::string& file, const TextKey& key, const std::string& value)
{
    // One key, one line: the rest would become a line of its own.
    if (value.find_first_of("\r\n") != std::string::npos)
        return "a settings file cannot hold a line break";
    // Substituting a character would store another folder than the one chosen.
    if (!IniCanRepresent(file, Stored(file, key, value)))
        return platform::IniTextCharset() + " cannot represent \"" + value + "\"";
    return {};
}

void WriteKey(const std::string& file, const TextKey& key, const std::string& value)
{
    IniWriteString(file, key.section, key.name, Stored(file, key, value));
}

void WriteKey(const std::string& file, const IntegerKey& key, int value)
{
    IniWriteInteger(file, key.section, key.name, value);
}

void WriteKey(const std::string& file, const ChoiceKey& key, const std::string& value)
{
    if (value.empty())
        return;
    IniWriteString(file, key.section, key.name, value);
}

int ItemOf(const ChoiceKey& key, const std::string& value)
{
    // Text matching neither item counts as item 0. With items "Off" and "On", "ON" gives 1 under
    // anyCase and 0 without it; "maybe" gives 0 either way.
    if (key.anyCase)
        return EqualNoCase(value, key.items[1]) ? 1 : 0;
    return value == key.items[1] ? 1 : 0;
}

std::string ValueOfItem(const ChoiceKey& key, int item)
{
    // The range test must precede the cast, which would turn -1 into a huge index. The empty text
    // returned makes the choice WriteKey do nothing.
    if (item < 0 || item > 1)
        return {};
    return key.items[static_cast<std::size_t>(item)];
}

}  // namespace zel
