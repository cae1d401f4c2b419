// FunnyMu's launch as the tests make it: a request in, and the launch's word
// on it awaited (Wine's too), as the session would hear it.
#pragma once

#include <QObject>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "launch/FunnyMuLaunch.h"

namespace zel::test {

struct LaunchRequest {
    std::string emulatorFolder;  // "" = ours
    std::string romFile;
    std::string romFolder;       // "" = ours
};

// Started or failed; `answeredAtOnce`, where given, says whether the word
// came before Start returned (nothing left to wait for).
inline LaunchResult LaunchAndAwait(const LaunchRequest& request, bool* answeredAtOnce = nullptr)
{
    FunnyMuLaunch launch;
    launch.SetEmulatorFolder(request.emulatorFolder);
    std::optional<LaunchResult> heard;
    int answers = 0;
    QObject::connect(&launch, &GameLaunch::Started, [&] {
        heard = LaunchResult{};
        ++answers;
    });
    QObject::connect(&launch, &GameLaunch::Failed, [&](const LaunchResult& why) {
        heard = why;
        ++answers;
    });
    launch.Start({request.romFolder, request.romFile});
    if (answeredAtOnce)
        *answeredAtOnce = heard.has_value();
    if (!QTest::qWaitFor([&] { return heard.has_value(); }, 60000))
        return LaunchFailure(LaunchError::Start, "the launch gave no answer");
    EXPECT_EQ(answers, 1) << "a launch answers once";
    EXPECT_FALSE(launch.Starting());
    return *heard;
}

}  // namespace zel::test
