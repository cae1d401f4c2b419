// The built-in catalogue of the 45 known CreatiVision ROM images.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zel {

struct TGameInfo {
    std::string Name;
    std::string RomSize;
    std::string Players;
    std::string Year;
    std::string Catalogue;
    std::string Description;
    std::string Modes;
    std::array<std::string, 6> ModeInfo;  // ModeInfo1..ModeInfo6
    std::uint32_t CRC = 0;
    // Picture identifier, e.g. "Tennis"; the window layer maps it
    // to a picture. Entries may share one.
    std::string ScreenShot;
};

constexpr int GameCount = 45;

// Index 0 is unused ("no entry"); entries 1..45.
using TGameData = std::array<TGameInfo, GameCount + 1>;

void InitGameData(TGameData& gameData);

// 1..45, or 0 when nothing matches. Linear passes in index order.
int FindGameByCRC(const TGameData& gameData, std::uint32_t crc);
int FindGameByName(const TGameData& gameData, const std::string& name);

// The distinct ScreenShot identifiers in order of first use (36 once filled).
std::vector<std::string> ScreenShotIds(const TGameData& gameData);

}  // namespace zel
