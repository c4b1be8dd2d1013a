/*
 * Checks how a mixer parsed from XML turns group volumes, snapshots and exposed parameters into
 * levels. The fixture parses one small mixer and steps a Runtime, whose frame clock moves snapshot
 * transitions. The tests read the outcome through GetVolume, a group's own decibels, and GetGain,
 * the linear factor that includes its parents. Other suites parse text of their own, much of it to
 * be refused, and load a mixer from the assets folder, which needs the global assets path set
 * first.
 */
#include "platform/audio/AudioMixer.h"

#include "AudioTestSupport.h"

#include "platform/io/Application.h"
#include "platform/log/Debug.h"
#include "platform/scene/Runtime.h"

#include <gtest/gtest.h>

namespace {

using audiotest::Gain;

// Master at -6 dB over Music and Effects; "Loud" leaves Effects at 0 dB, "Quiet" takes it to
// -40 dB.
constexpr const char* kMixer = R"(
<audioMixer snapshot="Loud">
  <group name="Master" volume="-6"/>
  <group name="Music" parent="Master" volume="-3"/>
  <group name="Effects" parent="Master"/>
  <snapshot name="Quiet"><volume group="Effects" value="-40"/></snapshot>
  <snapshot name="Loud"/>
  <exposed name="MusicVolume" group="Music"/>
</audioMixer>)";

class AudioMixerTest : public ::testing::Test {
protected:
    // Takes the first match, so a path that fits several groups relies on the wanted one coming
    // first. Without a match the result is null, which Volume would dereference, so Volume is for
    // paths known to exist.
    std::shared_ptr<AudioMixerGroup> Group(const std::string& path) const {
        const auto groups = mixer->FindMatchingGroups(path);
        return groups.empty() ? nullptr : groups.front();
    }
    float Volume(const std::string& path) const { return mixer->GetVolume(*Group(path)).value(); }
    // One step is 1/60 s at time scale 1, so Frames(30) is half a second of a transition.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            runtime.Step();
        }
    }

    Runtime runtime; // 60 frames a second
    std::shared_ptr<AudioMixer> mixer = AudioMixer::Parse("Test", kMixer);
};

TEST_F(AudioMixerTest, GroupsScaleBySelfAndEveryParent) {
    ASSERT_NE(mixer, nullptr);
    EXPECT_FLOAT_EQ(Volume("Master"), -6.0f);
    EXPECT_FLOAT_EQ(Volume("Music"), -3.0f);
    EXPECT_FLOAT_EQ(Volume("Effects"), 0.0f) << "the start snapshot, not the first one";
    // Decibels add up along the parents, which multiplies the gains: Music is -3 + -6 = -9 dB,
    // about 0.355, while GetVolume above still gives its own -3.
    EXPECT_NEAR(mixer->GetGain(*Group("Master")), Gain(-6.0f), 1e-6f);
    EXPECT_NEAR(mixer->GetGain(*Group("Music")), Gain(-9.0f), 1e-6f);
    EXPECT_NEAR(mixer->GetGain(*Group("Effects")), Gain(-6.0f), 1e-6f);

    // A group from another mixer is unknown here, even though the text and the names are the same.
    // It has no volume and a neutral gain of 1.
    const auto other = AudioMixer::Parse("Other", kMixer);
    const auto foreign = other->FindMatchingGroups("Music").front();
    EXPECT_EQ(mixer->GetVolume(*foreign), std::nullopt);
    EXPECT_FLOAT_EQ(mixer->GetGain(*foreign), 1.0f);
}

TEST_F(AudioMixerTest, FindsGroupsByPathAndSnapshotsByName) {
    EXPECT_EQ(mixer->FindMatchingGroups("").size(), 3u);
    const auto music = mixer->FindMatchingGroups("Master/Mu");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0]->name, "Music");
    EXPECT_EQ(music[0]->audioMixer(), mixer);
    EXPECT_TRUE(mixer->FindMatchingGroups("Drums").empty());
    ASSERT_NE(mixer->FindSnapshot("Quiet"), nullptr);
    EXPECT_EQ(mixer->FindSnapshot("Quiet")->name, "Quiet");
    EXPECT_EQ(mixer->FindSnapshot("Quiet"), mixer->FindSnapshot("Quiet"));
    EXPECT_EQ(mixer->FindSnapshot("quiet"), nullptr);
}

TEST_F(AudioMixerTest, TransitionMovesEvenlyInDecibelsOnTheFrameClock) {
    mixer->FindSnapshot("Quiet")->TransitionTo(1.0f);
    EXPECT_FLOAT_EQ(Volume("Effects"), 0.0f);
    struct Stage {
        int frames; // more frames of 1/60 s
        float effects;
    };
    // The frames add up to 15, 30, 60 and 90, so the 60-frame move from 0 to -40 dB stands at a
    // quarter, at a half and at its end, and the last stage shows that it stays there. A move even
    // in linear gain would be near -5.9 dB at the half.
    for (const Stage& stage :
         {Stage{15, -10.0f}, Stage{15, -20.0f}, Stage{30, -40.0f}, Stage{30, -40.0f}}) {
        Frames(stage.frames);
        EXPECT_NEAR(Volume("Effects"), stage.effects, 1e-3f) << "frame " << Time::frameCount();
        EXPECT_FLOAT_EQ(Volume("Master"), -6.0f) << "groups the snapshots agree on stay";
    }
    EXPECT_NEAR(mixer->GetGain(*Group("Effects")), Gain(-46.0f), 1e-7f);
}

TEST_F(AudioMixerTest, ATransitionFollowsTheTimeScale) {
    mixer->FindSnapshot("Quiet")->TransitionTo(1.0f);
    Frames(30);
    // At scale 0 the 30 frames add no time, so the level waits at -20 dB. At scale 2 the next 15
    // frames count as 30 and complete the second.
    Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_NEAR(Volume("Effects"), -20.0f, 1e-3f);
    Time::SetTimeScale(2.0f);
    Frames(15);
    EXPECT_NEAR(Volume("Effects"), -40.0f, 1e-3f);
}

TEST_F(AudioMixerTest, ANewTransitionStartsWhereTheLastOneGot) {
    mixer->FindSnapshot("Quiet")->TransitionTo(1.0f);
    Frames(30);
    // The way back starts at the -20 dB reached so far and takes a full second again, so 30 frames
    // later it is halfway to 0, at -10 dB.
    mixer->FindSnapshot("Loud")->TransitionTo(1.0f);
    EXPECT_NEAR(Volume("Effects"), -20.0f, 1e-3f);
    Frames(30);
    EXPECT_NEAR(Volume("Effects"), -10.0f, 1e-3f);
    mixer->FindSnapshot("Quiet")->TransitionTo(0.0f);
    EXPECT_FLOAT_EQ(Volume("Effects"), -40.0f) << "no time: at once, before any frame";
}

TEST_F(AudioMixerTest, ExposedParametersHoldAGroupUntilCleared) {
    float value = 0.0f;
    ASSERT_TRUE(mixer->GetFloat("MusicVolume", value));
    EXPECT_FLOAT_EQ(value, -3.0f);
    ASSERT_TRUE(mixer->SetFloat("MusicVolume", -12.0f));
    // Quiet says nothing about Music, which would therefore be at its own -3 dB if the parameter
    // did not hold it at -12.
    mixer->FindSnapshot("Quiet")->TransitionTo(0.0f);
    EXPECT_FLOAT_EQ(Volume("Music"), -12.0f) << "snapshots do not move a held parameter";
    ASSERT_TRUE(mixer->GetFloat("MusicVolume", value));
    EXPECT_FLOAT_EQ(value, -12.0f);
    // Values below the range are clamped to kMinVolume, and that floor counts as a gain of exactly
    // 0, not as the 0.0001 that -80 dB would give by the formula.
    mixer->SetFloat("MusicVolume", -300.0f);
    EXPECT_FLOAT_EQ(Volume("Music"), AudioMixer::kMinVolume);
    EXPECT_FLOAT_EQ(mixer->GetGain(*Group("Music")), 0.0f) << "-80 dB is silence";
    ASSERT_TRUE(mixer->ClearFloat("MusicVolume"));
    EXPECT_FLOAT_EQ(Volume("Music"), -3.0f);

    EXPECT_FALSE(mixer->SetFloat("Music", 0.0f)) << "groups are not parameters";
    EXPECT_FALSE(mixer->GetFloat("Nope", value));
    EXPECT_FALSE(mixer->ClearFloat("Nope"));
}

TEST_F(AudioMixerTest, HandlesOutlivingTheirMixerDoNothing) {
    const auto snapshot = mixer->FindSnapshot("Quiet");
    const auto group = Group("Music");
    // The fixture holds the one owning pointer, so reset destroys the mixer while the two handles
    // live on. They have to notice this, answer null and let TransitionTo pass without effect.
    mixer.reset();
    EXPECT_EQ(snapshot->audioMixer(), nullptr);
    EXPECT_EQ(group->audioMixer(), nullptr);
    snapshot->TransitionTo(1.0f);
}

TEST(AudioMixerParseTest, WithoutSnapshotsTheGroupsKeepTheirOwnVolumes) {
    const auto mixer = AudioMixer::Parse("Plain", R"(<audioMixer>
        <group name="Master" volume="-1.5"/><group name="Fx" parent="Master" volume="2.5E+01"/>
      </audioMixer>)");
    ASSERT_NE(mixer, nullptr);
    EXPECT_FLOAT_EQ(mixer->GetVolume(*mixer->FindMatchingGroups("Master").front()).value(), -1.5f);
    // "2.5E+01" reads as 25, and the volume comes back as the upper limit. A reader that stopped
    // at the E would have given 2.5.
    EXPECT_FLOAT_EQ(mixer->GetVolume(*mixer->FindMatchingGroups("Fx").front()).value(),
                    AudioMixer::kMaxVolume);
}

TEST(AudioMixerParseTest, RefusesMalformedFilesWithTheReason) {
    struct Case {
        const char* xml;
        const char* error;
    };
    // Each entry breaks one rule and carries the whole message expected for it. A parent has to
    // come before its children, a decimal comma or nan is not a number, and a group can be exposed
    // under one name.
    const Case cases[] = {
        {"<audioMixer>", "not XML: Start-end tags mismatch"},
        {"<mixer/>", "no <audioMixer> element"},
        {"<audioMixer/>", "no groups"},
        {"<audioMixer><bus name='A'/></audioMixer>", "unknown element <bus>"},
        {"<audioMixer><group/></audioMixer>", "a group without a name"},
        {"<audioMixer><group name='A'/><group name='A'/></audioMixer>", "two groups named 'A'"},
        {"<audioMixer><group name='B' parent='A'/><group name='A'/></audioMixer>",
         "group 'B' names an unknown (or later) parent 'A'"},
        {"<audioMixer><group name='A' volume='loud'/></audioMixer>",
         "group 'A' has a volume that is not a number"},
        {"<audioMixer><group name='A' volume='1,5'/></audioMixer>",
         "group 'A' has a volume that is not a number"},
        {"<audioMixer><group name='A'/><snapshot/></audioMixer>", "a snapshot without a name"},
        {"<audioMixer><group name='A'/><snapshot name='S'/><snapshot name='S'/></audioMixer>",
         "two snapshots named 'S'"},
        {"<audioMixer><group name='A'/><snapshot name='S'><volume group='B' value='0'/>"
         "</snapshot></audioMixer>",
         "snapshot 'S' names an unknown group 'B'"},
        {"<audioMixer><group name='A'/><snapshot name='S'><volume group='A' value='0'/>"
         "<volume group='A' value='-1'/></snapshot></audioMixer>",
         "snapshot 'S' names group 'A' twice"},
        {"<audioMixer><group name='A'/><snapshot name='S'><volume group='A' value='nan'/>"
         "</snapshot></audioMixer>",
         "snapshot 'S' has a volume that is not a number"},
        {"<audioMixer snapshot='T'><group name='A'/><snapshot name='S'/></audioMixer>",
         "unknown start snapshot 'T'"},
        {"<audioMixer><group name='A'/><exposed name='V' group='B'/></audioMixer>",
         "exposed parameter 'V' names an unknown group"},
        {"<audioMixer><group name='A'/><exposed name='V' group='A'/><exposed name='V' "
         "group='A'/></audioMixer>",
         "an exposed parameter needs a name of its own"},
        {"<audioMixer><group name='A'/><exposed name='V' group='A'/><exposed name='W' "
         "group='A'/></audioMixer>",
         "group 'A' is exposed twice"},
    };
    for (const Case& c : cases) {
        // A fresh capture per case keeps earlier errors out, and comparing with a list of one
        // entry also fails when a refusal logs a second error.
        LogCapture cap;
        EXPECT_EQ(AudioMixer::Parse("Bad", c.xml), nullptr) << c.xml;
        EXPECT_EQ(cap.Messages(LogType::Error),
                  std::vector<std::string>{std::string("AudioMixer 'Bad': ") + c.error})
            << c.xml;
    }
}

TEST(AudioMixerResourceTest, TheGamesMixerIsSharedAndMutes) {
    Runtime runtime;
    Application::SetAssetsPath(NA_ASSET_DIR);
    const auto mixer = Resources::Load<AudioMixer>("Audio/MainMixer");
    // The path is global, so it is put back before the first ASSERT, which on failure would leave
    // the test at once and keep the path set for later tests.
    Application::SetAssetsPath("");
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(mixer->name, "MainMixer");
    Application::SetAssetsPath(NA_ASSET_DIR);
    EXPECT_EQ(Resources::Load<AudioMixer>("Audio/MainMixer"), mixer)
        << "everyone who loads it meets in one mixer";
    EXPECT_EQ(Resources::Load<AudioMixer>("Audio/None"), nullptr);
    Application::SetAssetsPath("");

    const auto effects = mixer->FindMatchingGroups("Master/Effects");
    const auto music = mixer->FindMatchingGroups("Master/Music");
    ASSERT_EQ(effects.size(), 1u);
    ASSERT_EQ(music.size(), 1u);
    ASSERT_NE(mixer->FindSnapshot("Mute"), nullptr);
    ASSERT_NE(mixer->FindSnapshot("Unmute"), nullptr);
    EXPECT_FLOAT_EQ(mixer->GetGain(*effects[0]), 1.0f);
    mixer->FindSnapshot("Mute")->TransitionTo(0.1f);
    // 0.1 s is six frames of 1/60 s; the seventh makes sure that rounding cannot leave the
    // transition just short of its end.
    for (int i = 0; i < 7; ++i) {
        runtime.Step();
    }
    EXPECT_FLOAT_EQ(mixer->GetGain(*effects[0]), 0.0f);
    EXPECT_FLOAT_EQ(mixer->GetGain(*music[0]), 0.0f);
    mixer->FindSnapshot("Unmute")->TransitionTo(0.0f);
    EXPECT_FLOAT_EQ(mixer->GetGain(*music[0]), 1.0f);
}

} // namespace
