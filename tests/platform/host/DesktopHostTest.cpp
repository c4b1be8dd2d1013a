#include "platform/host/DesktopHost.h"
#include "platform/host/PicturesFolder.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Reads the bytes unchanged, so a copy can be compared exactly. A file that cannot be opened gives
// an empty string.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// A missing folder counts as empty, which lets tests ask for "nothing written" whether or not the
// folder was made. The order of a directory walk is not specified, hence the sort.
std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    if (fs::is_directory(folder)) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Collects the texts meant for the player and drops other messages. Taking them empties the host's
// queue, so a second call returns newer ones.
std::vector<std::string> Alerts(DesktopHost& host) {
    std::vector<std::string> texts;
    for (const HostMessage& m : host.TakeMessages()) {
        if (m.object == DesktopHost::kAlertObject && m.method == DesktopHost::kAlertMethod) {
            texts.push_back(m.message);
        }
    }
    return texts;
}

// A home of its own with a photo, no session bus, and a stand-in xdg-open first on PATH that
// writes each argument it gets as "[argument]", one call after another.
class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        home = dir.Path() / "home";
        fs::create_directories(home);
        Set("HOME", home.string());
        Set("XDG_CONFIG_HOME", (home / ".config").string());
        Set("XDG_STATE_HOME", (home / "state").string());
        Set("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (dir.Path() / "no-bus").string());
        const fs::path bin = dir.Path() / "bin";
        // The shell's process id names the output file, so calls running at the same time do not
        // overwrite each other, and the brackets show where an argument begins and ends.
        WriteText(bin / "xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done"
                                    " > \"$(dirname \"$0\")/../calls/$$\"\n");
        fs::permissions(bin / "xdg-open", fs::perms::owner_all);
        fs::create_directories(dir.Path() / "calls");
        // The old PATH stays behind the new folder, because the script itself needs dirname.
        Set("PATH", bin.string() + ":" + Get("PATH"));
        photo = dir.Path() / "data" / "SaveForShare.png";
        WriteText(photo, "\x89PNG photo bytes");
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
        }
    }
    // The old value is copied before setenv, which may invalidate the pointer from getenv. A
    // variable that did not exist is remembered as such, so TearDown removes it again instead of
    // leaving it empty.
    void Set(const std::string& name, const std::string& value) {
        const char* old = std::getenv(name.c_str());
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(name.c_str(), value.c_str(), 1);
    }
    static std::string Get(const char* name) {
        const char* value = std::getenv(name);
        return value ? value : "";
    }
    // The second argument is the opening of the message for the player; the host adds the folder
    // to it.
    bool Save(DesktopHost& host, std::string* error) {
        const std::vector<HostArgument> args{photo.string(), std::string("Image saved")};
        return host.Call("SaveToSD", args, error);
    }

    // What each run of the stand-in xdg-open was given, sorted.
    std::vector<std::string> Calls() const {
        std::vector<std::string> calls;
        for (const fs::path& file : FilesIn(dir.Path() / "calls")) {
            calls.push_back(ReadText(file));
        }
        // The files are named by process id, which says nothing reliable about the order of the
        // calls, so tests compare sorted contents.
        std::sort(calls.begin(), calls.end());
        return calls;
    }

    TempDir dir;
    fs::path home;
    fs::path photo;

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(DesktopHostTest, ThePicturesFolderComesFromTheUserDirsFileOrIsPicturesInHome) {
    const struct {
        const char* line;
        fs::path expected;
    } cases[] = {
        {nullptr, "Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"", "Bilder"},
        {"XDG_PICTURES_DIR=\"/srv/photos\"", "/srv/photos"},
        {"XDG_PICTURES_DIR=\"relative/path\"", "Pictures"},
    };
    for (const auto& c : cases) {
        // Clears the previous case's file, so a null line really means no file.
        fs::remove(home / ".config" / "user-dirs.dirs");
        if (c.line != nullptr) {
            // A comment and another folder's entry come first, so the reader has to pick out its
            // own line.
            WriteText(home / ".config" / "user-dirs.dirs",
                      std::string("# written by a test\nXDG_MUSIC_DIR=\"$HOME/Music\"\n") + c.line +
                          "\n");
        }
        // Relative expectations are taken from home. The entry "relative/path" is itself not
        // accepted and falls back to Pictures.
        const fs::path expected = c.expected.is_absolute() ? c.expected : home / c.expected;
        EXPECT_EQ(PicturesFolder::Find(), expected.string()) << (c.line ? c.line : "no file");
    }
}

TEST_F(DesktopHostTest, SaveToSDCopiesThePhotoUnderANewNameEachTimeAndSaysWhere) {
    WriteText(home / ".config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    DesktopHost host;
    std::string error;
    ASSERT_TRUE(Save(host, &error)) << error;
    ASSERT_TRUE(Save(host, &error)) << error;

    const std::vector<fs::path> files = FilesIn(home / "Bilder" / "Nail Atelier");
    ASSERT_EQ(files.size(), 2u);
    for (const fs::path& file : files) {
        EXPECT_EQ(ReadText(file), ReadText(photo)) << file;
        EXPECT_TRUE(file.filename().string().starts_with("Nail Atelier ")) << file;
        EXPECT_EQ(file.extension(), ".png");
    }
    // The alert shows the folder as seen from home, not the full path, once per save.
    EXPECT_EQ(Alerts(host), (std::vector<std::string>(2, "Image saved to Bilder/Nail Atelier")));
}

// Root writes into read-only folders, so the save runs as an ordinary user there.
bool AsOrdinaryUser(const std::function<bool()>& run) {
    if (geteuid() != 0) {
        return run();
    }
    // The child gives up its rights for good, so this happens in a process of its own and the test
    // process keeps them.
    const pid_t child = fork();
    if (child == 0) {
        // Group first: without the root user id the group could no longer be changed.
        const bool ok = setgid(65534) == 0 && setuid(65534) == 0 && run();
        // _exit ends the child without running the test program's exit handlers; the exit status
        // carries the result back.
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST_F(DesktopHostTest, AReadOnlyPicturesFolderOrAMissingPhotoIsReportedAndWritesNothing) {
    const fs::path pictures = home / "Pictures";
    fs::create_directories(pictures);
    // The other user must get through the folders down to the photo and be able to read it, so
    // that the write-protected pictures folder is what stops the save.
    fs::permissions(dir.Path(), fs::perms::owner_all | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(home, fs::perms::owner_all | fs::perms::others_exec);
    fs::permissions(photo.parent_path(), fs::perms::owner_all | fs::perms::others_exec);
    fs::permissions(photo, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    fs::permissions(pictures, fs::perms::owner_read | fs::perms::owner_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    // The result comes back as a bool: this may run in the child process, where a failed EXPECT
    // would not reach the test.
    const bool reported = AsOrdinaryUser([&] {
        DesktopHost host;
        std::string error;
        return !Save(host, &error) && error == "the pictures folder is read-only" &&
               Alerts(host) == std::vector<std::string>{
                                   "The image was not saved: the pictures folder is read-only."};
    });
    // Write access returns before the photo is removed below, so the second failure has to come
    // from the missing photo and not from the folder.
    fs::permissions(pictures, fs::perms::owner_all);
    EXPECT_TRUE(reported);
    EXPECT_TRUE(FilesIn(pictures).empty());

    fs::remove(photo);
    DesktopHost host;
    std::string error;
    EXPECT_FALSE(Save(host, &error));
    EXPECT_EQ(error, "there is no photo to save");
    EXPECT_TRUE(FilesIn(pictures / "Nail Atelier").empty());
}

TEST_F(DesktopHostTest, OnlyHttpsLinksAndPlainAddressesReachXdgOpenEachAsOneArgument) {
    // A link has to be https without a space; a mailto may name one address, with no query, comma
    // or percent escape. The last entry is full of shell characters and is still opened, because
    // it has to arrive as one plain argument.
    const struct {
        const char* url;
        bool opened;
    } cases[] = {
        {"https://nail-atelier.example/privacy?lang=en&from=menu", true},
        {"https://nail-atelier.example/a b", false},
        {"mailto:privacy@nail-atelier.example", true},
        {"http://nail-atelier.example/privacy", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"mailto:privacy@nail-atelier.example?cc=other@example.org", false},
        {"mailto:privacy@nail-atelier.example,other@example.org", false},
        {"mailto:privacy@nail-atelier.example%0Abcc:x@example.org", false},
        {"https://nail-atelier.example/$(touch${IFS}x);rm", true},
    };
    DesktopHost host;
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(host.OpenURL(c.url, &error), c.opened) << c.url << ": " << error;
        if (c.opened) {
            expected.push_back(std::string("[") + c.url + "]\n");
        }
    }
    host.WaitForPrograms();
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Calls(), expected);
    // If a shell had expanded that last link, touch would have made a file x here.
    EXPECT_FALSE(fs::exists(fs::current_path() / "x"));
    const std::vector<std::string> alerts = Alerts(host);
    ASSERT_EQ(alerts.size(), 7u);
    EXPECT_EQ(alerts[0], "The link was not opened: only https:// links and mailto: with one "
                         "plain address are opened.");
}

TEST_F(DesktopHostTest, WithoutXdgOpenTheLinkFailsAndThePlayerIsTold) {
    setenv("PATH", (dir.Path() / "empty").c_str(), 1);
    DesktopHost host;
    std::string error;
    EXPECT_FALSE(host.OpenURL("https://nail-atelier.example/", &error));
    EXPECT_EQ(error, "xdg-open is not installed");
    EXPECT_EQ(Alerts(host),
              std::vector<std::string>{"The link was not opened: xdg-open is not installed."});
}

TEST_F(DesktopHostTest, ShareToAllPutsPathAndLinkOnTheClipboardAndOpensTheFolder) {
    std::vector<std::string> clipboard;
    DesktopHost host([&](const std::string& text) {
        clipboard.push_back(text);
        return true;
    });
    const std::string link = "https://nail-atelier.example/";
    std::string error;
    const std::vector<HostArgument> args{photo.string(), link};
    ASSERT_TRUE(host.Call("ShareToAll", args, &error)) << error;
    host.WaitForPrograms();
    EXPECT_EQ(clipboard, std::vector<std::string>{photo.string() + "\n" + link});
    // No file manager answers on the bus here: the folder is opened instead.
    EXPECT_EQ(Calls(), std::vector<std::string>{"[" + photo.parent_path().string() + "]\n"});
    EXPECT_EQ(Alerts(host), std::vector<std::string>{"The photo is shown in its folder; its path "
                                                     "and the link are on the clipboard."});

    fs::remove(photo);
    // The missing photo is noticed before the clipboard is touched, so the list still has the one
    // entry from the first call.
    EXPECT_FALSE(host.Call("ShareToAll", args, &error));
    EXPECT_EQ(error, "there is no photo to share");
    EXPECT_EQ(clipboard.size(), 1u);
}

TEST_F(DesktopHostTest, AnalyticsEventsAreLinesOfTheLocalLog) {
    DesktopHost host;
    std::string error;
    // The second event holds a line break, which is written as a space so that an event stays one
    // line.
    const std::vector<std::string> events = {"Sink|currency|coins|amount|50", "two\nlines"};
    for (const std::string& event : events) {
        const std::vector<HostArgument> args{event};
        ASSERT_TRUE(host.Call("flurryAnalytics", args, &error)) << error;
    }
    std::istringstream log(ReadText(home / "state" / "nail-atelier" / "analytics.log"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);) {
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].ends_with("Z Sink|currency|coins|amount|50")) << lines[0];
    EXPECT_TRUE(lines[1].ends_with("Z two lines")) << lines[1];
}

TEST_F(DesktopHostTest, TheAdvertServiceAnswersAsAHostWithoutAnAdvertNetwork) {
    DesktopHost host;
    using A = std::vector<HostArgument>;
    struct Case {
        std::string method;
        A arguments;
        std::vector<HostMessage> answers;
    };
    // An empty answer list means that the call succeeds without a message. Where an answer carries
    // '#', the call's argument follows it, which tells the game which request is meant.
    const std::vector<Case> cases = {
        {"getNativeId", {}, {{"TessaroCMS", "onCMSReady", "true"}}},
        {"showBanner", {std::string("Banner")}, {{"TessaroCMS", "BannerAlert", "Unavailable"}}},
        {"showBanner", {}, {{"TessaroCMS", "BannerAlert", "Unavailable"}}},
        {"hideBanner", {}, {}},
        {"startAction", {std::string("Save")}, {}},
        {"startAction", {std::string("Exit")}, {{"ScriptsHolder", "AskQuitGame", ""}}},
        {"isActionLoaded",
         {std::string("Reward")},
         {{"TessaroCMS", "isActionLoadedResult", "NotReady#Reward"}}},
        {"isVideoReady", {std::string("3")}, {{"TessaroCMS", "VideoADAlert", "NotReady"}}},
        {"IsInterstitialReady",
         {std::string("4")},
         {{"TessaroCMS", "InterstitialStatus", "NotReady#4"}}},
        {"ShowTessaroCMSInterstitial", {std::string("4")}, {}},
        {"getValue", {std::string("option"), std::string("field")}, {}},
        {"getValueFromServer", {std::string("10"), std::string("83")}, {}},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_TRUE(host.Call(c.method, c.arguments, &error)) << c.method << ": " << error;
        // One host serves all the cases; taking the messages after each call keeps an answer from
        // being counted with the next one.
        const std::vector<HostMessage> messages = host.TakeMessages();
        ASSERT_EQ(messages.size(), c.answers.size()) << c.method;
        for (std::size_t i = 0; i < messages.size(); ++i) {
            EXPECT_EQ(messages[i].object, c.answers[i].object) << c.method;
            EXPECT_EQ(messages[i].method, c.answers[i].method) << c.method;
            EXPECT_EQ(messages[i].message, c.answers[i].message) << c.method;
        }
    }
}

TEST_F(DesktopHostTest, TheServerTimeIsTheLocalTimeInTheBridgesForm) {
    DesktopHost host;
    std::string error;
    // The message has whole seconds, as time() does, so the time it says must lie between the two
    // readings, ends included.
    const std::time_t before = std::time(nullptr);
    ASSERT_TRUE(host.Call("getCurrentTimeFromServer", std::vector<HostArgument>{}, &error));
    const std::time_t after = std::time(nullptr);
    const std::vector<HostMessage> messages = host.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].method, "CurrentTime");
    std::tm local{};
    const char* end = strptime(messages[0].message.c_str(), "%d.%m.%Y %H:%M:%S", &local);
    ASSERT_TRUE(end != nullptr && *end == '\0') << messages[0].message;
    // -1 lets mktime find out whether summer time applies; the 0 from the initialization above
    // would put the result an hour off in summer.
    local.tm_isdst = -1;
    const std::time_t said = std::mktime(&local);
    EXPECT_GE(said, before);
    EXPECT_LE(said, after);
}

TEST_F(DesktopHostTest, WrongAdvertArgumentsAndUnknownMethodsFail) {
    DesktopHost host;
    std::string error;
    using A = std::vector<HostArgument>;
    // A number where startAction expects text, then a single argument for getValue, which is
    // called with two in the test of the advert answers.
    EXPECT_FALSE(host.Call("startAction", A{7}, &error));
    EXPECT_FALSE(host.Call("getValue", A{std::string("only one")}, &error));
    EXPECT_FALSE(host.Call("buyEverything", A{}, &error));
    EXPECT_EQ(error, "the desktop host has no method buyEverything");
    // No session bus here: the notification is not shown and the call says why.
    EXPECT_FALSE(host.Call("SendNotification", A{std::string("Your gift"), 0, 1}, &error));
    EXPECT_FALSE(error.empty());
}

} // namespace
