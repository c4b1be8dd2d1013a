#pragma once

#include "game/storage/DesignCheck.h"
#include "game/storage/Parser.h"
#include "game/storage/SaveFiles.h"
#include "platform/io/File.h"
#include "platform/io/PngCodec.h"

#include <gtest/gtest.h>

#include <string>

// What the gallery needs of every listed design after a start: its design file and ten nail
// textures read back at their sizes, and a thumbnail that decodes.
inline void ExpectEveryListedDesignOpens(const std::string& context) {
    ASSERT_TRUE(Parser::listSaveItem) << context;
    for (const auto& item : *Parser::listSaveItem) {
        const DesignCheck check = DesignCheck::AllFiles(item->indexName);
        EXPECT_TRUE(check.complete()) << context << ": design " << item->indexName << ": "
                                      << (check.problems.empty() ? "" : check.problems.front());
        EXPECT_FALSE(item->unreadable) << context << ": design " << item->indexName;
        const auto thumb = File::ReadAllBytes(SaveFiles::ThumbnailPath(item->indexName));
        EXPECT_TRUE(thumb && DecodePng(*thumb))
            << context << ": design " << item->indexName << " has no thumbnail";
    }
}
