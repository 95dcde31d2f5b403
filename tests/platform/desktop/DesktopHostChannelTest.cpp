// The desktop's host without a window: its settings file, the answers the game's
// facades read from it, what it says on the console, and granting a rewarded video.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "bridge/BridgeClass.h"
#include "bridge/Connectivity.h"
#include "bridge/HostClassPaths.h"
#include "bridge/NativeCallbacks.h"
#include "bridge/Vexilo.h"
#include "bridge/VexiloRewardListener.h"
#include "bridge/demoClass.h"
#include "engine/app/MainThreadQueue.h"
#include "engine/services/Log.h"
#include "engine/services/Services.h"
#include "platform/desktop/DesktopHostChannel.h"
#include "platform/desktop/DesktopHostSettings.h"
#include "platform/desktop/DesktopInput.h"
#include "tests/bridge/ScratchFolder.h"

namespace {

using shell::DesktopHostChannel;
using shell::DesktopHostSettings;

// Calls the game's facades with a DesktopHostChannel behind them and checks what comes back: the
// value returned, the line written to the log, and what is left in the settings file. The fixture
// supplies a scratch folder, a settings store on disk, a main-thread queue and a LineLog as sink.
// A test then installs a channel whose clock reads the fixture's gameSeconds, so it moves time by
// assigning to that field. SDK call-backs wait in the queue until the test drains it. The
// settings-parser tests and the key and window-event tables need no fixture.
class LineLog final : public engine::LogSink {
public:
    void write(engine::LogLevel, std::string_view, std::string_view line) override {
        std::lock_guard lock(mutex_);
        lines_.emplace_back(line);
    }
    // Returns a copy made under the lock, so the caller can walk through it while further lines
    // are being written.
    std::vector<std::string> lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    // Counts lines, not occurrences: a line holding the text twice counts once. The lock is taken
    // inside lines(); holding mutex_ here as well would deadlock, because std::mutex cannot be
    // locked twice by one thread.
    std::size_t countContaining(const std::string& text) const {
        std::size_t count = 0;
        for (const std::string& line : lines())
            if (line.find(text) != std::string::npos) ++count;
        return count;
    }

private:
    // Mutable because the const readers have to lock it too.
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

// Notes every call the desktop host would not answer, as the phone would not find it.
class MissNoting final : public bridge::HostChannel {
public:
    explicit MissNoting(std::shared_ptr<bridge::HostChannel> inner) : inner_(std::move(inner)) {}
    // Passes the inner channel's result on unchanged, so a facade behaves just as it would without
    // the wrapper. Only the method name is noted, so a miss caused by a wrong signature shows up
    // under the right name.
    bridge::HostResult callStatic(const bridge::HostCall& call) override {
        bridge::HostResult result = inner_->callStatic(call);
        if (std::holds_alternative<bridge::HostNotFound>(result)) misses.push_back(call.method);
        return result;
    }
    std::vector<std::string> misses;

private:
    std::shared_ptr<bridge::HostChannel> inner_;
};

// Counts only earned rewards; the two loading call-backs are empty because no test here looks at
// them.
class EarnedRewards final : public VexiloRewardListener {
public:
    void onRewardAdLoaded() override {}
    void onRewardAdFailedToLoad() override {}
    void onUserEarnedReward() override { ++earned; }
    int earned = 0;
};

class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = freshScratchFolder();
        settingsFile = (folder / "settings.txt").string();
        engine::Services services;
        services.settings = std::make_shared<engine::SettingsStore>(settingsFile);
        services.files = std::make_shared<engine::FileUtils>();
        services.files->setWritablePath(folder.string() + "/");
        engine::installServices(services);
        // ShareScreen needs a picture and there is no window to take it from, so a blank 4 by 4
        // image is handed over instead.
        demoClass::setScreenCapture([] { return std::optional<engine::Image>(engine::Image(4, 4)); });
        bridge::setMainThreadQueue(&queue);
        previousSink = engine::logSink();
        engine::setLogSink(log);
        engine::resetLogOnce();
    }
    // Everything set globally in SetUp or by a test is taken back here, because much of it points
    // into objects about to disappear: the queue is a member of the fixture, the channel's clock
    // captures the fixture, and a reward listener is a local of its test. A new global hook set in
    // a test needs its counterpart here.
    void TearDown() override {
        bridge::setHostChannel(nullptr);
        demoClass::setScreenCapture(nullptr);
        bridge::setMainThreadQueue(nullptr);
        Vexilo::removeVexiloRewardListener();
        engine::setLogSink(previousSink);
        engine::installServices({});
        std::filesystem::remove_all(folder);
    }

    // The clock is a lambda that reads gameSeconds at each call, so a time assigned after
    // install() still counts. It captures the fixture, so the channel must not be asked anything
    // once the fixture is gone. Calling install() again puts a new channel in place of the old
    // one, which the table tests do for each row.
    std::shared_ptr<DesktopHostChannel> install(DesktopHostSettings settings) {
        auto channel = std::make_shared<DesktopHostChannel>(std::move(settings), [this] { return gameSeconds; });
        bridge::setHostChannel(channel);
        return channel;
    }

    std::filesystem::path folder;
    std::string settingsFile;
    engine::MainThreadQueue queue;
    // Starts at 0 for each test, since gtest builds a new fixture every time, but install() does
    // not reset it: within a table, a row sees the previous row's time until it sets its own.
    double gameSeconds = 0;
    std::shared_ptr<LineLog> log = std::make_shared<LineLog>();
    std::shared_ptr<engine::LogSink> previousSink;
};

}  // namespace

TEST(DesktopHostSettingsTest, ReadsEachNameAndKeepsDefaultsForBadLines) {
    struct Case {
        const char* text;
        // Applied to a default-constructed settings object, so a row states only what its text
        // changes. An empty function therefore claims that the text left every default alone.
        std::function<void(DesktopHostSettings&)> change;  // from the defaults
        std::size_t problems;
    };
    // Some rows pin a finer rule. The channel address holds a second equals sign, so the line must
    // be split at the first one. "Consent" with a capital is an unknown name. The row with three
    // problems has an unknown name, a line without an equals sign and a line without a name.
    const Case cases[] = {
        {"", [](DesktopHostSettings&) {}, 0},
        {"  # only a comment\n\n", [](DesktopHostSettings&) {}, 0},
        {"consent = no", [](DesktopHostSettings& s) { s.consent = false; }, 0},
        {"consent=false  # trailing comment\r\n", [](DesktopHostSettings& s) { s.consent = false; }, 0},
        {"connected = no", [](DesktopHostSettings& s) { s.connected = false; }, 0},
        {"connected = missing", [](DesktopHostSettings& s) { s.connected.reset(); }, 0},
        {"interstitial = never", [](DesktopHostSettings& s) { s.interstitialLoadedAfter.reset(); }, 0},
        {"interstitial = 0", [](DesktopHostSettings& s) { s.interstitialLoadedAfter = 0.0; }, 0},
        {"interstitial = 70.5", [](DesktopHostSettings& s) { s.interstitialLoadedAfter = 70.5; }, 0},
        {"overlay = yes\nicon = true", [](DesktopHostSettings& s) { s.overlayLoaded = s.iconLoaded = true; }, 0},
        {"banner height = 50.5", [](DesktopHostSettings& s) { s.bannerHeight = "50.5"; }, 0},
        {"channel = https://videos.example.org/c?list=1",
         [](DesktopHostSettings& s) { s.channel = "https://videos.example.org/c?list=1"; }, 0},
        {"channel =", [](DesktopHostSettings&) {}, 1},
        // Unusable lines: each reported, the rest still read.
        {"consent = maybe\nicon = yes", [](DesktopHostSettings& s) { s.iconLoaded = true; }, 1},
        {"interstitial = -1\ninterstitial = 3s\ninterstitial = nan", [](DesktopHostSettings&) {}, 3},
        {"volume = 3\nconsent\n= yes", [](DesktopHostSettings&) {}, 3},
        {"Consent = no", [](DesktopHostSettings&) {}, 1},
    };
    // Settings and problem count are both compared, because a bad line must do two things: leave
    // its default in place and be reported. For "consent = maybe\nicon = yes" that means consent
    // still at its default, icon loaded, and one problem.
    for (const Case& c : cases) {
        DesktopHostSettings expected;
        c.change(expected);
        const shell::ParsedDesktopHostSettings parsed = shell::parseDesktopHostSettings(c.text);
        EXPECT_EQ(parsed.settings, expected) << c.text;
        EXPECT_EQ(parsed.problems.size(), c.problems) << c.text;
    }
}

TEST(DesktopHostSettingsTest, ProblemsNameTheLine) {
    // The bad line is the third only if the empty second line is counted, so this also catches a
    // parser that numbers just the lines it uses.
    const auto parsed = shell::parseDesktopHostSettings("consent = yes\n\nconnected = often\n");
    // An ASSERT rather than an EXPECT, because problems[0] is read next and an empty vector has no
    // such element.
    ASSERT_EQ(parsed.problems.size(), 1u);
    EXPECT_NE(parsed.problems[0].find("line 3"), std::string::npos) << parsed.problems[0];
    EXPECT_NE(parsed.problems[0].find("connected = often"), std::string::npos) << parsed.problems[0];
}

TEST_F(DesktopHostTest, SettingsFileIsReadWhenPresentAndDefaultsWhenAbsent) {
    const std::string path = (folder / "desktop-host.txt").string();
    // The scratch folder is fresh, so the file does not exist yet, and that must give the defaults
    // rather than an error.
    EXPECT_EQ(shell::loadDesktopHostSettings(path), DesktopHostSettings{});

    // The stream is a temporary: it is destroyed at the end of this statement, which flushes and
    // closes the file before the host reads it. A named stream would need closing first.
    std::ofstream(path) << "consent = no\nconnected = missing\nchannel = https://videos.example.org/c\n";
    // Goes through installDesktopHost instead of the fixture's install(), so reading the file and
    // putting the channel behind the facades are tested together.
    const auto host = shell::installDesktopHost(path, [] { return 0.0; });
    EXPECT_EQ(host->settings().channel, "https://videos.example.org/c");
    EXPECT_FALSE(BridgeClass::Get_Consent());
    // "missing" gives no answer at all, which differs from "connected = no", where the answer is
    // false.
    EXPECT_EQ(bridge::isConnectedToInternet(), std::nullopt);
}

// Catches answers that ignore the settings, or break the "YES" rule the game reads them with.
TEST_F(DesktopHostTest, QueriesFollowTheSettings) {
    struct Case {
        const char* name;
        DesktopHostSettings settings;
        bool consent;
        std::optional<bool> connected;
        bool overlay, icon;
        float bannerHeight;
    };
    DesktopHostSettings refusing;
    refusing.consent = false;
    refusing.connected = false;
    // Not a number, so the facade is expected to report a height of 0 for it.
    refusing.bannerHeight = "tall";
    DesktopHostSettings noNetworkClass;
    noNetworkClass.connected.reset();
    noNetworkClass.overlayLoaded = true;
    noNetworkClass.iconLoaded = true;
    noNetworkClass.bannerHeight = "50.5";
    const Case cases[] = {
        {"defaults", DesktopHostSettings{}, true, true, false, false, 0.0f},
        {"no consent, offline", refusing, false, false, false, false, 0.0f},
        {"no connectivity class, ads loaded", noNetworkClass, true, std::nullopt, true, true, 50.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        install(c.settings);
        EXPECT_EQ(BridgeClass::Get_Consent(), c.consent);
        EXPECT_EQ(bridge::isConnectedToInternet(), c.connected);
        EXPECT_EQ(Vexilo::isOverlayADLoaded(), c.overlay);
        EXPECT_EQ(Vexilo::isIconADLoaded(), c.icon);
        EXPECT_EQ(Vexilo::getBannerHeight(), c.bannerHeight);
        // The same for every row: no setting changes the scale.
        EXPECT_EQ(BridgeClass::scaleMyView(), 1.0f);
    }
}

// The splash's fast or slow bar depends on when this turns true.
TEST_F(DesktopHostTest, InterstitialLoadsAtItsGameTime) {
    struct Case {
        std::optional<double> loadedAfter;
        double at;
        bool loaded;
    };
    // The limit is inclusive: with 3.0 the ad is not loaded at 2.999 but is at 3.0. An empty time
    // means never, even after 1e9 seconds, while 0.0 means loaded from the start.
    const Case cases[] = {
        {3.0, 0.0, false}, {3.0, 2.999, false}, {3.0, 3.0, true}, {3.0, 500.0, true},
        {0.0, 0.0, true},  {std::nullopt, 0.0, false}, {std::nullopt, 1e9, false},
    };
    for (const Case& c : cases) {
        DesktopHostSettings settings;
        settings.interstitialLoadedAfter = c.loadedAfter;
        install(settings);
        gameSeconds = c.at;
        EXPECT_EQ(Vexilo::isInterstitalADLoaded(), c.loaded) << c.loadedAfter.value_or(-1) << " at " << c.at;
        // The log keeps growing over the rows, so only the difference counts. The second row that
        // is loaded starts with one such line and ends with two, which gives 1. Lines are never
        // removed, so the unsigned subtraction cannot wrap.
        const std::size_t before = log->countContaining("full-screen ad shown");
        BridgeClass::Show_Admob_FullAd();
        EXPECT_EQ(log->countContaining("full-screen ad shown") - before, c.loaded ? 1u : 0u);
    }
}

// A name or signature the phone would not find must not pass on the desktop either.
TEST_F(DesktopHostTest, EveryFacadeCallIsAnsweredAndStrangersAreNot) {
    // No clock is given, yet the interstitial query in the list below still goes through this
    // channel, so an empty clock has to be accepted.
    auto missNoting = std::make_shared<MissNoting>(std::make_shared<DesktopHostChannel>(DesktopHostSettings{}, nullptr));
    bridge::setHostChannel(missNoting);
    // A new facade call that reaches the host belongs in this list; left out, a wrong name or
    // signature in it would not be noticed here.
    const std::vector<std::function<void()>> operations = {
        BridgeClass::Show_Admob_FullAd, BridgeClass::Show_Reward_Ad, BridgeClass::Show_Top_Banner_Ad,
        BridgeClass::Show_Bottom_Banner_Ad, BridgeClass::Hide_Banner_Box_Ad, BridgeClass::Show_Box_Ad,
        BridgeClass::LO_Show_Box_Ad, [] { BridgeClass::Show_Icon_Ad(10, 10, 5, 5); }, BridgeClass::Show_Overlay_Ad,
        BridgeClass::MoreGame, BridgeClass::AppOpenMethod, BridgeClass::RateGame, BridgeClass::exitGame,
        [] { BridgeClass::Vibrate(3); }, [] { BridgeClass::Screen_Name("Home"); },
        [] { BridgeClass::Show_Level_No(2); }, [] { BridgeClass::Get_Consent(); }, [] { BridgeClass::scaleMyView(); },
        demoClass::ShareScreen, demoClass::openRateGame, [] { demoClass::openURL("https://example.org"); }, demoClass::keyBackPressed,
        [] { demoClass::ShowRewardVideo("WatchAdLevel2"); }, demoClass::ShowFullScreenAd,
        [] { bridge::isConnectedToInternet(); }, Vexilo::showAppOpenAD, [] { Vexilo::isInterstitalADLoaded(); },
        [] { Vexilo::isOverlayADLoaded(); }, [] { Vexilo::isIconADLoaded(); },
        [] { Vexilo::setFirebaseEvent("Below60"); }, [] { Vexilo::Show_Level_No(1); },
    };
    for (const auto& operation : operations) operation();
    // Comparing with an empty list instead of checking a size makes a failure print the names of
    // the methods that were missed.
    EXPECT_EQ(missNoting->misses, std::vector<std::string>{});
    EXPECT_EQ(log->countContaining("ShareDialog(\"Image_Save.png\")"), 1u);

    // Asked directly, because the facades cannot be made to send a wrong call. The first stranger
    // has two letters of CheckConsent swapped. The second has the right name but asks for a
    // boolean, although the answer is the text "YES".
    DesktopHostChannel host(DesktopHostSettings{}, nullptr);
    const std::string activity = AppActivityClassName;
    EXPECT_TRUE(std::holds_alternative<bridge::HostNotFound>(host.callStatic({activity, "CheckConsnet", "()Ljava/lang/String;", {}})));
    EXPECT_TRUE(std::holds_alternative<bridge::HostNotFound>(host.callStatic({activity, "CheckConsent", "()Z", {}})));
    EXPECT_TRUE(std::holds_alternative<bridge::HostNotFound>(host.callStatic({activity, "vibrate", "(Ljava/lang/String;)V", {std::string("3")}})));
}

// The player sees on the console what a phone would have shown; the repeating
// queries say something only when their answer changes.
TEST_F(DesktopHostTest, AdCallsAreLoggedAndRepeatedQueriesOnlyOnChange) {
    DesktopHostSettings settings;
    settings.interstitialLoadedAfter = 2.0;
    install(settings);
    BridgeClass::Show_Top_Banner_Ad();
    BridgeClass::Show_Box_Ad();
    BridgeClass::Show_Icon_Ad(50, 60, 20, 10);
    // Three calls give four lines, because showing the top banner first hides the rectangle
    // banner. The icon's position is passed as its centre and reaches the host as a corner: 50 -
    // 20 / 2 = 40 and 60 - 10 / 2 = 55.
    const std::vector<std::string> expected = {
        "desktop host: rectangleBannerHide()", "desktop host: bannerAdTop()", "desktop host: showRectangleBanner(5)",
        "desktop host: showIconAd(40, 55, 20, 10)"};
    // Compares the whole log, so it has to come before the queries below, which write lines of
    // their own.
    EXPECT_EQ(log->lines(), expected);

    // With the ad due at 2.0, seconds 0 to 4 give NO, NO, YES, YES, YES. That is one line for the
    // first answer and one for the change, while the five equal consent answers give a single
    // line.
    for (int second = 0; second < 5; ++second) {
        gameSeconds = second;
        BridgeClass::Get_Consent();
        Vexilo::isInterstitalADLoaded();
    }
    EXPECT_EQ(log->countContaining("CheckConsent() answers \"YES\""), 1u);
    EXPECT_EQ(log->countContaining("isLoadinterstitialAd() answers \"NO\""), 1u);
    EXPECT_EQ(log->countContaining("isLoadinterstitialAd() answers \"YES\""), 1u);
}

// The locked-level popup asks the SDK; the level screen waits for its settings key.
TEST_F(DesktopHostTest, RewardKeyGrantsTheRequestedVideoOnceAndOnDisk) {
    auto host = install(DesktopHostSettings{});
    // Registered by address, so it has to stay alive for as long as the queue may still deliver to
    // it.
    EarnedRewards listener;
    Vexilo::setVexiloRewardListener(&listener);

    EXPECT_FALSE(host->grantReward()) << "nothing was asked for";
    EXPECT_FALSE(engine::settings().contains("WatchAdShowSuccessFully"));

    BridgeClass::Show_Reward_Ad();
    EXPECT_EQ(host->pendingRewardKey(), "WatchAdShowSuccessFully");
    EXPECT_EQ(log->countContaining("press R"), 1u);
    EXPECT_TRUE(host->grantReward());
    // Opens a second store on the same file, so this passes only if the grant was written to disk
    // and not merely kept in memory.
    EXPECT_TRUE(engine::SettingsStore(settingsFile).getBool("WatchAdShowSuccessFully"));
    EXPECT_EQ(listener.earned, 0) << "the SDK's call-back runs on the main thread, at the next drain";
    queue.drain();
    EXPECT_EQ(listener.earned, 1);

    // A grant uses up the request, so pressing the key again does nothing until another video is
    // asked for.
    EXPECT_FALSE(host->grantReward()) << "one video, one reward";
    EXPECT_EQ(host->pendingRewardKey(), std::nullopt);

    // The ad activity's video names its own key and reports no SDK event.
    demoClass::ShowRewardVideo("WatchAdLevel4");
    // Drained again afterwards on purpose: the count staying at 1 shows that this kind of video
    // posts nothing for the SDK listener, not merely that it had yet to arrive.
    EXPECT_TRUE(host->grantReward());
    EXPECT_TRUE(engine::SettingsStore(settingsFile).getBool("WatchAdLevel4"));
    queue.drain();
    EXPECT_EQ(listener.earned, 1);

    demoClass::ShowRewardVideo("");
    EXPECT_EQ(host->pendingRewardKey(), std::nullopt) << "an empty key would be saved as a setting";
}

TEST(DesktopKeysTest, KeyReleasesMapToShellCommands) {
    struct Case {
        SDL_Keycode key;
        shell::ShellCommand command;
    };
    // The keys mapped to None matter as much as the other two: they pin that releasing them gives
    // the shell nothing to do.
    const Case cases[] = {
        {SDLK_r, shell::ShellCommand::GrantReward},   {SDLK_F12, shell::ShellCommand::Screenshot},
        {SDLK_ESCAPE, shell::ShellCommand::None},     {SDLK_AC_BACK, shell::ShellCommand::None},
        {SDLK_t, shell::ShellCommand::None},          {SDLK_F11, shell::ShellCommand::None},
        {SDLK_RETURN, shell::ShellCommand::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shell::commandForKeyRelease(c.key), c.command) << SDL_GetKeyName(c.key);
    // The table ties the R key to the reward and this line ties the same key to the name in the
    // console's hint. Moving the reward to another key means changing both, or the hint would
    // mislead.
    EXPECT_EQ(std::string(SDL_GetKeyName(SDLK_r)), shell::kRewardKeyName) << "the console names the wrong key";
}

TEST(DesktopKeysTest, OnlyAMinimisedOrHiddenWindowGoesToTheBackground) {
    struct Case {
        SDL_WindowEventID event;
        shell::ShellCommand command;
        const char* what;
    };
    // Losing the focus must not pause the game, since the window can still be in view. Minimised
    // and hidden are undone by restored and shown, while exposed and resized only ask for a new
    // picture.
    const Case cases[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, shell::ShellCommand::None, "focus lost"},
        {SDL_WINDOWEVENT_FOCUS_GAINED, shell::ShellCommand::None, "focus gained"},
        {SDL_WINDOWEVENT_MINIMIZED, shell::ShellCommand::EnterBackground, "minimised"},
        {SDL_WINDOWEVENT_HIDDEN, shell::ShellCommand::EnterBackground, "hidden"},
        {SDL_WINDOWEVENT_RESTORED, shell::ShellCommand::EnterForeground, "restored"},
        {SDL_WINDOWEVENT_SHOWN, shell::ShellCommand::EnterForeground, "shown"},
        {SDL_WINDOWEVENT_EXPOSED, shell::ShellCommand::Redraw, "exposed"},
        {SDL_WINDOWEVENT_SIZE_CHANGED, shell::ShellCommand::Redraw, "resized"},
        {SDL_WINDOWEVENT_LEAVE, shell::ShellCommand::None, "mouse left"},
    };
    for (const Case& c : cases) EXPECT_EQ(shell::commandForWindowEvent(c.event), c.command) << c.what;
}
