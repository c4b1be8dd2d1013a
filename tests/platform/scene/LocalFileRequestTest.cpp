/*
 * Checks that a request for a local file completes when the runtime steps a frame, not inside the
 * sending call. A readable file, a missing file and an unsupported URL scheme go through the same
 * sequence of send, step and inspect. Failures arrive as an error text with empty data, not as
 * exceptions.
 */
#include "platform/scene/LocalFileRequest.h"

#include "support/TempDir.h"

#include "platform/io/File.h"
#include "platform/scene/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(LocalFileRequestTest, ReadsTheFileAtTheEndOfTheFrameAndReportsFailures) {
    TempDir dir;
    const std::string path = (dir / "a.bin").string();
    File::WriteAllTextAtomic(path, "abc");
    Runtime runtime;
    struct Case {
        std::string url;
        std::string errorStart; // empty: success
    };
    const Case cases[] = {{"file://" + path, ""},
                          {"file://" + (dir / "missing.bin").string(), "cannot read file: "},
                          {"https://example.com/a.bin", "unsupported URL: "}};
    for (const Case& c : cases) {
        LocalFileRequest request(c.url);
        const AsyncOperation operation = request.SendWebRequest();
        EXPECT_FALSE(operation.isDone()) << c.url; // never within the call
        // Failures wait for the frame as well: even the unsupported URL is not done before this
        // step.
        runtime.Step();
        ASSERT_TRUE(request.isDone()) << c.url;
        if (c.errorStart.empty()) {
            EXPECT_EQ(request.error(), "");
            EXPECT_EQ(request.data(), (std::vector<std::uint8_t>{'a', 'b', 'c'}));
        } else {
            EXPECT_TRUE(request.error().starts_with(c.errorStart)) << request.error();
            EXPECT_TRUE(request.data().empty());
        }
    }
    EXPECT_EQ(LocalFileRequest::PathOfUrl("file:///x/y.png"), "/x/y.png");
}

} // namespace
