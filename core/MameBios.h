// Installing a BIOS where MAME looks for it: whether a file the user chose is
// the chosen machine's BIOS (MAME's -romident says what it is, its -listxml
// what the machine needs), and where it goes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "MameAnswers.h"

namespace zel {

// Where an accepted file goes below the BIOS folder: a loose ROM into the
// folder of its set (`set`/`fileName`), an archive as the set's own
// (`set`.zip or `set`.7z), as MAME finds them.
struct BiosPlace {
    std::string set;
    std::string fileName;  // the ROM's name; empty for an archive
    std::string archiveExtension;  // ".zip" or ".7z" for an archive
    std::string romName;   // which of the machine's ROMs the file is (an archive: the first)

    // The name below the BIOS folder, '/' between folder and file.
    std::string RelativeName() const;
};

struct BiosVerdict {
    std::optional<BiosPlace> place;
    // Why nothing is copied, when place is empty: what MAME knows the file as.
    std::string refusal;
};

// `chosenName` is the file's base name; `identified` MAME's answer to
// -romident on it, `machine` its answer to -listxml for the chosen system.
BiosVerdict JudgeBiosFile(const std::string& chosenName, const std::vector<RomIdentFile>& identified,
                          const MameMachine& machine);

// What is said once the BIOS is copied, and when the file is there already.
std::string BiosCopiedText(const std::string& romName, const std::string& destination);
std::string BiosInPlaceText(const std::string& destination);
std::string BiosReplaceQuestion(const std::string& destination);

}  // namespace zel
