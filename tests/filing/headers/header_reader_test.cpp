// The record reader over 511-byte chunks, on bytes in memory.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/filing/headers/memory_chunk_source.h"

namespace ordano::testing {
namespace {

using filing::HeaderReader;

// Feeds a HeaderReader from bytes in memory and compares the records it hands back, and the step
// it stops on, with what was put in. read_all makes the calls in order: next, then keyword and
// value_pieces for that record, until next answers something other than record. The tests lay
// records across chunk boundaries, pass a value longer than the buffer, and end the bytes in
// various broken ways.
struct Read {
    std::vector<std::pair<std::string, std::string>> records;
    HeaderReader::Step last;
};

Read read_all(const std::string& bytes) {
    MemoryChunkSource source(bytes);
    char buffer[512];
    HeaderReader reader(source, buffer);
    Read read;
    for (;;) {
        read.last = reader.next();
        if (read.last != HeaderReader::Step::record) return read;
        // The key is copied out before value_pieces runs, so later reads into buffer cannot alter
        // it.
        std::string key(reader.keyword()), value;
        // EXPECT rather than ASSERT, as a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(reader.value_pieces([&](std::string_view piece) { value += piece; }));
        read.records.emplace_back(key, value);
    }
}

std::string record(const std::string& key, const std::string& value) { return key + "=" + value + ":\r\n"; }

TEST(HeaderReader, RecordsAcrossChunkBoundariesReadAsShortOnes) {
    // A record straddles the 511-byte boundary at every offset in turn,
    // the terminator's three bytes included.
    for (std::size_t filler = 480; filler < 520; ++filler) {
        // The first record takes filler + 8 bytes. At 503 it ends exactly on the boundary, at 504
        // and 505 the boundary cuts its terminator, and at 480 it falls inside the doc_type
        // record, which starts at byte 506.
        std::string bytes = record("note", std::string(filler, 'x')) + record("obj_name", "Letter") +
                            record("doc_type", "48");
        Read read = read_all(bytes);
        ASSERT_EQ(read.last, HeaderReader::Step::end) << filler;
        ASSERT_EQ(read.records.size(), 3u) << filler;
        EXPECT_EQ(read.records[0].second, std::string(filler, 'x')) << filler;
        EXPECT_EQ(read.records[1], (std::pair<std::string, std::string>{"obj_name", "Letter"})) << filler;
        EXPECT_EQ(read.records[2].second, "48") << filler;
    }
}

TEST(HeaderReader, LongValuesComeAsContinuationPieces) {
    std::string long_value;
    for (int i = 0; i < 1500; ++i) long_value += static_cast<char>('a' + i % 26);
    // A value holding "=" and ":\r" but not the whole terminator.
    long_value += "=:\r:";
    MemoryChunkSource source(record("note", long_value) + record("next", "1"));
    char buffer[512];
    HeaderReader reader(source, buffer);
    ASSERT_EQ(reader.next(), HeaderReader::Step::record);
    EXPECT_EQ(reader.keyword(), "note");
    std::string value;
    int pieces = 0;
    ASSERT_TRUE(reader.value_pieces([&](std::string_view piece) {
        EXPECT_LE(piece.size(), filing::kChunkSize);
        value += piece;
        ++pieces;
    }));
    EXPECT_EQ(value, long_value);
    // The value is 1504 bytes long, so pieces of at most 511 must number three or more.
    EXPECT_GT(pieces, 2);
    ASSERT_EQ(reader.next(), HeaderReader::Step::record);
    EXPECT_EQ(reader.keyword(), "next");
    EXPECT_EQ(reader.next(), HeaderReader::Step::end);
}

TEST(HeaderReader, EndsAndCorruptions) {
    // read_all adds a record as soon as next reports one. A cut-off record therefore stays out of
    // the count only if next itself finds the terminator missing, even when the value runs on for
    // 1200 bytes.
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t records;
        HeaderReader::Step last;
    } cases[] = {
        {"empty file", "", 0, HeaderReader::Step::end},
        {"last record without terminator", record("a", "1") + "b=2", 1, HeaderReader::Step::end},
        {"last record without =", record("a", "1") + "garbage", 1, HeaderReader::Step::end},
        {"short file without =", std::string(300, 'z'), 0, HeaderReader::Step::end},
        {"exactly one chunk of records", record("k", std::string(506, 'v')), 1, HeaderReader::Step::end},
        {"full chunk without =", std::string(600, 'z'), 0, HeaderReader::Step::corrupt},
        {"a full chunk without = after records", record("a", "1") + std::string(700, 'z'), 1,
         HeaderReader::Step::corrupt},
        {"long record cut off at the end", record("a", "1") + "b=" + std::string(1200, 'q'), 1,
         HeaderReader::Step::end},
        {"value with = and the key ends at the first", record("k", "x=y"), 1, HeaderReader::Step::end},
    };
    for (const Case& c : cases) {
        Read read = read_all(c.bytes);
        EXPECT_EQ(read.records.size(), c.records) << c.what;
        EXPECT_EQ(read.last, c.last) << c.what;
    }
    EXPECT_EQ(read_all(record("k", "x=y")).records[0].second, "x=y");
    // Two bytes of "k=", 506 of value and 3 of terminator make exactly 511, so the record fills
    // one chunk with nothing after it.
    EXPECT_EQ(read_all(record("k", std::string(506, 'v'))).records[0].second.size(), 506u);
}

} // namespace
} // namespace ordano::testing
