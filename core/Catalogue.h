// The catalogue of the 45 known CreatiVision ROM images.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace zel {

struct CatalogueEntry {
    int number = 0;  // its position in the built-in catalogue, 1..45
    std::string_view name{};
    std::uint32_t crc = 0;
    std::string_view romSize{};
    std::string_view players{};
    std::string_view year{};
    std::string_view catalogueNumber{};  // the maker's catalogue number
    std::string_view modes{};
    std::array<std::string_view, 6> modeLines{};  // used lines first, the rest empty
    // Picture identifier, e.g. "Tennis"; the window layer maps it to a
    // picture. Entries may share one.
    std::string_view screenshot{};
    std::string_view description{};
};

// A view over catalogue entries; it owns none of them.
class Catalogue {
public:
    constexpr explicit Catalogue(std::span<const CatalogueEntry> entries) : entries_(entries) {}

    constexpr std::span<const CatalogueEntry> Entries() const { return entries_; }
    constexpr auto begin() const { return entries_.begin(); }
    constexpr auto end() const { return entries_.end(); }
    constexpr std::size_t size() const { return entries_.size(); }

    // The first entry with this checksum, or nullptr. An empty file's
    // checksum, 0, never identifies anything.
    const CatalogueEntry* FindByCrc(std::uint32_t crc) const;
    // The first entry with exactly this name, or nullptr.
    const CatalogueEntry* FindByName(std::string_view name) const;
    // The distinct screenshot identifiers in order of first use.
    std::vector<std::string_view> ScreenshotIds() const;

private:
    std::span<const CatalogueEntry> entries_;
};

// The program's catalogue: 45 entries, numbered 1..45 in order.
const Catalogue& BuiltInCatalogue();

}  // namespace zel
