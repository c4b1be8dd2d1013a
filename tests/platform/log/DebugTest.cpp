/*
 * Checks that LogCapture records Debug's messages in order with their severity, and that a nested
 * capture takes over until it is destroyed.
 */
#include "platform/log/Debug.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(Debug, CaptureKeepsExactLinesWithTheirSeverity) {
    LogCapture cap;
    Debug::Log("plain");
    Debug::LogWarning("careful");
    Debug::LogError("broken: 3");
    Debug::LogException(std::runtime_error("thrown"));

    const std::vector<LogEntry> expected{{LogType::Log, "plain"},
                                         {LogType::Warning, "careful"},
                                         {LogType::Error, "broken: 3"},
                                         {LogType::Exception, "thrown"}};
    EXPECT_EQ(cap.Entries(), expected);
    EXPECT_TRUE(cap.Contains(LogType::Error, "broken: 3"));
    // Contains has to match the severity as well as the text.
    EXPECT_FALSE(cap.Contains(LogType::Log, "broken: 3"));
}

TEST(Debug, InnerCaptureTakesLinesUntilItEnds) {
    LogCapture outer;
    {
        LogCapture inner;
        Debug::Log("inner");
        EXPECT_EQ(inner.Messages(LogType::Log), std::vector<std::string>{"inner"});
    }
    Debug::Log("outer");
    // The list has no "inner": a line taken by the inner capture is not passed on to the outer
    // one.
    EXPECT_EQ(outer.Messages(LogType::Log), std::vector<std::string>{"outer"});
}
