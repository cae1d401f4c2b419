// What tests share about the catalogue and the program's texts, so each
// value is written once.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "core/Catalogue.h"
#include "core/RomList.h"

namespace zel::test {

// Checksums of catalogue entries: a file forged to carry one (WriteFileWithCRC)
// is identified as that entry.
inline constexpr std::uint32_t kAirSeaCrc = 0x81A9257Du;          // entry 1, "Air/Sea Attack"
inline constexpr std::uint32_t kDeepSea8Crc = 0x2E0DDD86u;        // entry 10
inline constexpr std::uint32_t kMusicMakerCrc = 0xF8383D33u;      // entry 14, six mode lines
inline constexpr std::uint32_t kSoccerCrc = 0x90A7438Du;          // entry 17, "Soccer", 12KB, "1 or 2"
inline constexpr std::uint32_t kTennisCocaColaCrc = 0x098D1CBBu;  // entry 24
inline constexpr std::uint32_t kWerbenCrc = 0xB0F298E6u;          // entry 27
inline constexpr std::uint32_t kWerbenEnglishCrc = 0xC2BA6A99u;   // entry 28
inline constexpr std::uint32_t kDeepSea8FixedCrc = 0x10E2A93Fu;   // entry 41
inline constexpr int kSoccerNumber = 17;

// A catalogue entry made up for a row that must show these texts (the list
// order's tests); it lives as long as the test program.
inline const CatalogueEntry* MadeUpEntry(std::string name, std::string players = {})
{
    static std::deque<std::string> texts;
    static std::deque<CatalogueEntry> entries;
    texts.push_back(std::move(name));
    const std::string_view shownName = texts.back();
    texts.push_back(std::move(players));
    return &entries.emplace_back(CatalogueEntry{.name = shownName, .players = texts.back()});
}

// The number of the entry a scanned row was identified as; 0 for none.
inline int EntryNumber(const RomRow& row)
{
    return row.entry ? row.entry->number : 0;
}

// The program's texts, as the user reads them.
inline constexpr const char* kEmulatorMissingMessage = "\"FunnyMu.exe\" not found. Install it then retry.";
// A folder to work in that is not there.
inline constexpr const char* kFolderNotFoundMessage = "File not found";
// A program to start that is not there.
inline constexpr const char* kProgramNotFoundMessage = "File was not found";
// Why a write failed, in the words of the system the tests run on.
enum class WriteFailure {
    NoFolder,       // the file's folder is missing
    Immutable,      // the file (or its folder) carries the immutable attribute
    FolderInPlace,  // a folder stands where the file should be
};
std::string WriteFailureReason(WriteFailure why);
// The write error: "Unable to write to <file>", the reason on a line of its own.
inline std::string UnableToWriteMessage(const std::string& fileName, WriteFailure why)
{
    return "Unable to write to " + fileName + "\n" + WriteFailureReason(why);
}

// A file of tests/golden/, reviewed by hand, by its name:
// - catalogue.tsv: the built-in catalogue, one line per entry; its first
//   seven columns are what `zelvani-scan --catalogue --format tsv` prints;
// - launch-texts.tsv: the failure texts of entering the working folder and
//   of starting the program, by code.
std::string_view GoldenFile(std::string_view name);

}  // namespace zel::test
