// Starting a game with one emulator and hearing how it went: the shape every
// emulator's launch has. A request goes in; started, failed and (where the
// game is watched) ended come back by signals. Nothing here ever waits.
#pragma once

#include <QObject>
#include <string>

namespace zel {

struct CatalogueEntry;

// The row to play, as the list shows it: the folder the list was scanned
// from (a prefix, "" for ours), the file's name there, and the game the
// scan identified it as (nullptr: none).
struct GameRequest {
    std::string romFolder;
    std::string romFile;
    const CatalogueEntry* game = nullptr;
};

enum class LaunchError {
    None,
    EmulatorMissing,  // told as a notice: nothing was tried
    NothingChosen,    // likewise: no row chosen yet
    WorkingFolder,
    Start,
};

struct LaunchResult {
    LaunchError error = LaunchError::None;
    std::string message;  // the text to show
    std::string details;  // everything the emulator said, for the box's details; may be empty
    bool Ok() const { return error == LaunchError::None; }
    // Shown as a plain notice rather than an error box.
    bool IsNotice() const { return error == LaunchError::EmulatorMissing || error == LaunchError::NothingChosen; }
};

inline LaunchResult LaunchFailure(LaunchError error, std::string message, std::string details = {})
{
    return {error, std::move(message), std::move(details)};
}

class GameLaunch : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Started or Failed follows, at once or later; a request made while an
    // earlier one is still Starting starts nothing.
    virtual void Start(const GameRequest& request) = 0;
    // From Start until its Started or Failed.
    virtual bool Starting() const = 0;
    // A watched game that has not ended yet.
    virtual bool Running() const { return false; }
    // Asks a running game to end, and ends it when it does not; Ended follows.
    virtual void EndGame() {}
    // What the user is asked before a running game is ended for another.
    virtual std::string EndGameQuestion() const { return {}; }

signals:
    void Started();
    void Failed(const zel::LaunchResult& why);
    // A watched game's end: Ok when it ended well or was ended by EndGame.
    void Ended(const zel::LaunchResult& why);
};

}  // namespace zel
