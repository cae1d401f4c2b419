// FunnyMu's launch behind "Start emulation": FunnyMu.exe of the emulator
// folder, started on the selected file, minimised. Not watched: FunnyMu's
// end is not heard, only whether it started.
#pragma once

#include "GameLaunch.h"

#include <string>

namespace zel {

// The message box text when the emulator is missing.
inline constexpr const char* kEmulatorMissingText = "\"FunnyMu.exe\" not found. Install it then retry.";

// How long a start through Wine is waited for before it is taken to work.
inline constexpr int kWineStartWaitMs = 5000;

class WineStartRun;

class FunnyMuLaunch : public GameLaunch {
    Q_OBJECT
public:
    explicit FunnyMuLaunch(QObject* parent = nullptr);
    // A start Wine is still answering goes on without us.
    ~FunnyMuLaunch() override;

    // The emulator folder setting ("" = ours) the next start uses.
    void SetEmulatorFolder(std::string folder) { emulatorFolder_ = std::move(folder); }

    // The emulator folder must exist (else WorkingFolder) and hold
    // "FunnyMu.exe" (else EmulatorMissing, and nothing is started), which is
    // then started with the file's bare name as its one argument. A start
    // made here reports at once; one through Wine once Wine has answered.
    void Start(const GameRequest& request) override;
    // While Wine answers.
    bool Starting() const override { return wine_ != nullptr; }

private:
    void Finish(const LaunchResult& result);

    std::string emulatorFolder_;
    WineStartRun* wine_ = nullptr;
};

}  // namespace zel
