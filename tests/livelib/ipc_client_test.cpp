/*
 * Tests IpcClient against FakeIpcPlatform. open builds one name from the process id and an
 * instance number taken from a shared counter, uses it for both an atom and a mapping, and
 * releases what it took when a step fails. begin_request, add_read and add_write lay records into
 * the block, and process_requests sends the batch. Replies are copied back only when the block
 * returns whole and every record head and the end record are unchanged. Guard bytes around the
 * fake's block show that nothing is written outside it. FakeSimulator shows whether a refused
 * batch ever reached the other side.
 */
#include "livelib/ipc_client.h"

#include <gtest/gtest.h>

#include <array>

#include "livelib/ipc_records.h"
#include "tests/livelib/fake_ipc_platform.h"

namespace zr {
namespace {

using livelibtest::FakeIpcPlatform;
using livelibtest::FakeSimulator;
using livelibtest::kSentinel;

// The block size given to every open; the fit limits below are worked out from it.
constexpr std::uint32_t kBlock = 65536;

// Reads a 32-bit field at a byte offset of a sent block copy, using the record layout traced in
// the tests.
std::uint32_t u32(const std::vector<std::uint8_t>& block, std::size_t at) { return ipc::loadU32(block.data() + at); }

struct IpcClientTest : ::testing::Test {
    FakeIpcPlatform platform;
    // Passed by reference to every client in a test. open takes the next instance number even when
    // registration then fails, but not when the client is already open.
    std::uint32_t counter = 0;

    // FS98MAIN is the only class the fake finds, so findWindow answers 98 rather than 0.
    void SetUp() override { platform.windows = {"FS98MAIN"}; }
};

TEST_F(IpcClientTest, BlocksAreNamedByProcessAndInstanceInUpperCaseHex) {
    // Seventeen clients bring the instance number to 16, whose name shows "10" in hex. Each client
    // is destroyed at the end of its iteration, and the checks below show that this released its
    // atom, mapping and view.
    for (int i = 0; i < 17; ++i) {
        IpcClient client(platform, counter);
        ASSERT_EQ(client.open(98, kBlock, 2000), 1);
    }
    EXPECT_EQ(platform.atomsAdded[0], "FsasmLib:IPC:1A2C:0");
    EXPECT_EQ(platform.atomsAdded[1], "FsasmLib:IPC:1A2C:1");
    EXPECT_EQ(platform.atomsAdded[16], "FsasmLib:IPC:1A2C:10");
    EXPECT_EQ(platform.mappingsCreated, platform.atomsAdded);
    EXPECT_EQ(counter, 17u);
    // Every client released what it held.
    EXPECT_TRUE(platform.liveAtoms.empty());
    EXPECT_EQ(platform.liveMappings, 0);
    EXPECT_EQ(platform.liveViews, 0);
}

TEST_F(IpcClientTest, BlockNamesHoldEveryDigitOfTheWidestNumbersAndNoLeadingZeros) {
    struct Case {
        std::uint32_t pid;
        std::uint32_t instance;
        const char* name;
    };
    // Each number is written in upper-case hex without leading zeros but with inner zeros:
    // 0x0ABCDEF0 gives ABCDEF0, and pid 0 gives "0".
    const Case cases[] = {
        {0xFFFFFFFFu, 0xFFFFFFFFu, "FsasmLib:IPC:FFFFFFFF:FFFFFFFF"},  // eight digits each
        {0x10000000u, 0x0ABCDEF0u, "FsasmLib:IPC:10000000:ABCDEF0"},   // zeros inside, none in front
        {0, 0xF, "FsasmLib:IPC:0:F"},
    };
    for (const Case& c : cases) {
        platform.pid = c.pid;
        counter = c.instance;
        IpcClient client(platform, counter);
        ASSERT_EQ(client.open(98, kBlock, 2000), 1) << c.name;
        EXPECT_EQ(platform.atomsAdded.back(), c.name);
        EXPECT_EQ(platform.mappingsCreated.back(), c.name);
    }
}

TEST_F(IpcClientTest, FailedRegistrationUsesUpAnInstanceNumberAndHoldsNothing) {
    // A zero message id makes registerMessage fail. open returns 0 having added no atom, yet the
    // counter moves to 1, so the next client is named with instance 1.
    platform.messageId = 0;
    IpcClient client(platform, counter);
    EXPECT_EQ(client.open(98, kBlock, 2000), 0);
    EXPECT_EQ(counter, 1u);
    EXPECT_TRUE(platform.atomsAdded.empty());
    platform.messageId = 0xC123;
    IpcClient next(platform, counter);
    EXPECT_EQ(next.open(98, kBlock, 2000), 1);
    EXPECT_EQ(platform.atomsAdded.back(), "FsasmLib:IPC:1A2C:1");
}

TEST_F(IpcClientTest, ExistingBlockIsNeverJoinedAndItsAtomIsDeletedAgain) {
    // The name for instance 0 already exists, so createMapping reports it as existing. open
    // returns 0, and the atom it added and the mapping are both released again. Every later call
    // on this client then returns 0.
    platform.existingBlocks = {"FsasmLib:IPC:1A2C:0"};
    IpcClient client(platform, counter);
    EXPECT_EQ(client.open(98, kBlock, 2000), 0);
    EXPECT_FALSE(client.isOpen());
    EXPECT_EQ(platform.atomsAdded.size(), 1u);
    EXPECT_TRUE(platform.liveAtoms.empty());
    EXPECT_EQ(platform.liveMappings, 0);
    EXPECT_EQ(client.begin_request(), 0);
    EXPECT_EQ(client.process_requests(), 0);
}

TEST_F(IpcClientTest, FailedAtomOrViewReleasesEverything) {
    // With the atom failing, open stops before any mapping is created. With the view failing, the
    // atom and mapping already taken are released.
    platform.atomFails = true;
    IpcClient a(platform, counter);
    EXPECT_EQ(a.open(98, kBlock, 2000), 0);
    EXPECT_TRUE(platform.mappingsCreated.empty());
    platform.atomFails = false;
    platform.viewFails = true;
    IpcClient b(platform, counter);
    EXPECT_EQ(b.open(98, kBlock, 2000), 0);
    EXPECT_TRUE(platform.liveAtoms.empty());
    EXPECT_EQ(platform.liveMappings, 0);
}

TEST_F(IpcClientTest, OpenOnAnOpenClientChangesNothing) {
    IpcClient client(platform, counter);
    ASSERT_EQ(client.open(98, kBlock, 2000), 1);
    // A second open returns 0 and leaves the counter at 1 and the instance id at 0.
    EXPECT_EQ(client.open(98, kBlock, 2000), 0);
    EXPECT_EQ(counter, 1u);
    EXPECT_EQ(client.instanceId(), 0u);
}

TEST_F(IpcClientTest, ClosedClientRefusesEveryOperation) {
    IpcClient client(platform, counter);
    std::uint8_t byte = 0;
    EXPECT_EQ(client.begin_request(), 0);
    EXPECT_EQ(client.add_read(0, 1, &byte), 0);
    EXPECT_EQ(client.add_write(0, 1, &byte), 0);
    EXPECT_EQ(client.process_requests(), 0);
    // Closing a never-opened client twice is exercised with no expectation beyond returning.
    client.close();
    client.close();
}

// Layout traced: a read head of 16 bytes (type 1, offset, size, index) at 0..15, then its 8-byte
// reply space at 16..23 left as sentinels. A write head of 12 bytes (type 2, offset, size) at
// 24..35 is followed by data at 36..37 and the end record (type 0) at 38..41. Byte 42 is
// untouched.
TEST_F(IpcClientTest, RecordsFollowEachOtherWithoutPaddingAndReplySpaceIsNotCleared) {
    IpcClient client(platform, counter);
    ASSERT_EQ(client.open(98, kBlock, 2000), 1);
    std::array<std::uint8_t, 8> reply{};
    const std::uint8_t data[2] = {0x34, 0x12};
    client.begin_request();
    ASSERT_EQ(client.add_read(0x0570, 8, reply.data()), 1);
    ASSERT_EQ(client.add_write(0x0F74, 2, data), 1);
    platform.onSend = [](std::uint8_t*, std::uint32_t, std::uint32_t& result) { result = 1; return true; };
    ASSERT_EQ(client.process_requests(), 1);

    const auto& sent = platform.sentBlocks.at(0);
    EXPECT_EQ(u32(sent, 0), 1u);
    EXPECT_EQ(u32(sent, 4), 0x0570u);
    EXPECT_EQ(u32(sent, 8), 8u);
    EXPECT_EQ(u32(sent, 12), 0u);  // the record's index, never an address
    for (int i = 16; i < 24; ++i) EXPECT_EQ(sent[i], kSentinel) << i;
    EXPECT_EQ(u32(sent, 24), 2u);
    EXPECT_EQ(u32(sent, 28), 0x0F74u);
    EXPECT_EQ(u32(sent, 32), 2u);
    EXPECT_EQ(sent[36], 0x34);
    EXPECT_EQ(sent[37], 0x12);
    EXPECT_EQ(u32(sent, 38), 0u);
    EXPECT_EQ(sent[42], kSentinel);
    // The atom the fake handed out: 0xC000 plus one atom added.
    EXPECT_EQ(platform.sentWParams.at(0), 0xC001u);
    EXPECT_EQ(platform.sentTimeouts.at(0), 2000u);
}

TEST_F(IpcClientTest, EmptyBatchSucceedsExactlyWhenTheAnswerIsOne) {
    IpcClient client(platform, counter);
    ASSERT_EQ(client.open(98, kBlock, 2000), 1);
    // Only an answer of exactly 1 counts as success. Each empty batch still sends an end record,
    // type 0 at offset 0.
    for (std::uint32_t answer : {1u, 0u, 2u, 0xFFFFFFFFu}) {
        platform.onSend = [answer](std::uint8_t*, std::uint32_t, std::uint32_t& result) {
            result = answer;
            return true;
        };
        client.begin_request();
        EXPECT_EQ(client.process_requests(), answer == 1 ? 1 : 0) << answer;
        EXPECT_EQ(u32(platform.sentBlocks.back(), 0), 0u);
    }
}

TEST_F(IpcClientTest, RepliesAreCopiedEvenWhenTheAnswerIsNotOne) {
    IpcClient client(platform, counter);
    ASSERT_EQ(client.open(98, kBlock, 2000), 1);
    std::array<std::uint8_t, 4> reply{};
    client.begin_request();
    client.add_read(0x02B8, 4, reply.data());
    // The first read's reply space starts at 16, just after its head. The simulator fills it and
    // answers 0, and the copy still happens.
    platform.onSend = [](std::uint8_t* block, std::uint32_t, std::uint32_t& result) {
        ipc::storeU32(block + 16, 0xA1B2C3D4);
        result = 0;
        return true;
    };
    EXPECT_EQ(client.process_requests(), 0);
    EXPECT_EQ(ipc::loadU32(reply.data()), 0xA1B2C3D4u);
}

TEST_F(IpcClientTest, FailedSendCopiesNothingAndTheNextBatchStartsAtTheBeginning) {
    IpcClient client(platform, counter);
    ASSERT_EQ(client.open(98, kBlock, 2000), 1);
    std::array<std::uint8_t, 2> reply = {kSentinel, kSentinel};
    client.begin_request();
    client.add_read(0x02A0, 2, reply.data());
    // The send itself fails, so the reply keeps its sentinels even though the block was changed.
    platform.onSend = [](std::uint8_t* block, std::uint32_t, std::uint32_t&) {
        block[16] = 0x11;
        return false;
    };
    EXPECT_EQ(client.process_requests(), 0);
    EXPECT_EQ(reply[0], kSentinel);
    // 18 is the 16-byte head plus 2 reply bytes. begin_request puts the cursor back to 0, so the
    // next batch lands at the same places; its end record at 18 matches the first one's.
    EXPECT_EQ(client.writeCursor(), 18u);  // stays after a failed send

    platform.onSend = nullptr;
    client.begin_request();
    client.add_read(0x02A0, 2, reply.data());
    EXPECT_EQ(client.process_requests(), 1);
    EXPECT_EQ(u32(platform.sentBlocks.back(), 18), u32(platform.sentBlocks.front(), 18));
    EXPECT_EQ(client.writeCursor(), 0u);
}

TEST_F(IpcClientTest, RecordsThatWouldNotFitWithTheirEndRecordAreRefused) {
    IpcClient client(platform, counter);
    ASSERT_EQ(client.open(98, kBlock, 2000), 1);
    std::vector<std::uint8_t> buffer(kBlock, 0);
    struct Case {
        const char* why;
        bool read;
        std::uint32_t size;
        int accepted;
    };
    // A record plus the 4-byte end record must fit in kBlock. Read: 65536 - 16 - 4 = 65516 fits
    // exactly and 65517 does not. 0xFFFFFFF0 would wrap in 32-bit sums and must still be refused.
    // Write, with its 12-byte head: 65520 fits and 65521 does not.
    const Case cases[] = {
        {"read filling the block with its end record", true, kBlock - 16 - 4, 1},
        {"read one byte too long", true, kBlock - 16 - 3, 0},
        {"read size that wraps 32 bits", true, 0xFFFFFFF0u, 0},
        {"write filling the block with its end record", false, kBlock - 12 - 4, 1},
        {"write one byte too long", false, kBlock - 12 - 3, 0},
    };
    for (const Case& c : cases) {
        client.begin_request();
        int added = c.read ? client.add_read(0, c.size, buffer.data()) : client.add_write(0, c.size, buffer.data());
        EXPECT_EQ(added, c.accepted) << c.why;
        // An accepted record moves the cursor by its head plus its size. A refused one leaves it
        // at 0 from begin_request.
        EXPECT_EQ(client.writeCursor(), c.accepted ? (c.read ? 16 : 12) + c.size : 0u) << c.why;
    }
    // No record written or refused spilled into the guard bytes.
    EXPECT_TRUE(platform.guardsIntact());
}

// A batch with a record the block could not take never reaches the other side, whatever was
// added before or after that record: the caller gets no answer, nothing is copied, and the
// next batch starts afresh and goes out.
TEST_F(IpcClientTest, BatchWithARecordTooBigForTheBlockIsNeverSent) {
    // The read takes 20 bytes and three quarter writes take 3 × 16396 more, 49208 in all. A fourth
    // write would need 49208 + 16396 + 4 = 65608, over 65536, so it is refused.
    constexpr std::uint32_t kQuarter = kBlock / 4;
    struct Record {
        bool read;
        std::uint32_t size;
        int accepted;
    };
    struct Case {
        const char* why;
        std::vector<Record> records;
    };
    const Case cases[] = {
        {"a first read larger than the block", {{true, kBlock, 0}}},
        {"a first write larger than the block", {{false, kBlock, 0}}},
        {"a read that fits, then a write that does not", {{true, 4, 1}, {false, kBlock - 12 - 4, 0}}},
        {"writes that fit alone but not all together",
         {{true, 4, 1}, {false, kQuarter, 1}, {false, kQuarter, 1}, {false, kQuarter, 1}, {false, kQuarter, 0}}},
        {"small records after the one refused, which are refused too",
         {{true, 4, 1}, {false, kBlock, 0}, {false, 2, 0}, {true, 2, 0}}},
    };
    std::vector<std::uint8_t> data(kBlock, 0x5A);
    // A fresh client for each case, so no refusal carries over. sentBlocks is cleared after open
    // so that only this batch's sends are counted.
    for (const Case& c : cases) {
        IpcClient client(platform, counter);
        ASSERT_EQ(client.open(98, kBlock, 2000), 1);
        platform.sentBlocks.clear();
        // The simulator copies between the block and its own state, so a batch that reached it
        // would change the sentinel replies.
        platform.onSend = FakeSimulator{};
        std::vector<std::array<std::uint8_t, 4>> replies(c.records.size());
        client.begin_request();
        for (std::size_t i = 0; i < c.records.size(); ++i) {
            const Record& r = c.records[i];
            replies[i].fill(kSentinel);
            int added = r.read ? client.add_read(0x10, r.size, replies[i].data())
                               : client.add_write(0x20, r.size, data.data());
            EXPECT_EQ(added, r.accepted) << c.why << ", record " << i;
        }
        // Once any record is refused, the batch returns 0 without a send. Later records, even
        // small ones, are refused too.
        EXPECT_EQ(client.process_requests(), 0) << c.why;
        EXPECT_TRUE(platform.sentBlocks.empty()) << c.why;
        for (const auto& reply : replies)
            EXPECT_EQ(reply, (std::array<std::uint8_t, 4>{kSentinel, kSentinel, kSentinel, kSentinel})) << c.why;
        EXPECT_TRUE(platform.guardsIntact()) << c.why;

        std::array<std::uint8_t, 4> reply{};
        // begin_request clears the refusal: this one-read batch is sent and succeeds.
        client.begin_request();
        ASSERT_EQ(client.add_read(0x10, 4, reply.data()), 1) << c.why;
        EXPECT_EQ(client.process_requests(), 1) << c.why;
        EXPECT_EQ(platform.sentBlocks.size(), 1u) << c.why;
    }
}

// The other side may only fill reply spaces; anything else fails the batch without a copy.
TEST_F(IpcClientTest, ChangedRecordHeadsFailTheBatchWithoutAnyCopy) {
    struct Case {
        const char* why;
        std::size_t at;  // position of the 32-bit field changed
        std::uint32_t value;
    };
    // Batch: read 2 bytes at 0 (head 0..15, reply 16..17), write 2 bytes at 18 (head 18..29,
    // data 30..31), read 4 bytes at 32 (head 32..47, reply 48..51), end record at 52.
    const Case cases[] = {
        {"unknown record type", 0, 7},
        {"read turned into a write", 0, 2},
        {"read size overrunning the view", 8, 0xFFFFFFF0u},
        {"read size grown within the view", 8, 40},
        {"read offset changed", 4, 0x1234},
        {"read index changed to an address", 12, 0x00401000},
        {"write size overrunning the view", 26, 0x7FFFFFFF},
        {"second read's size changed", 40, 65536},
        {"end record overwritten", 52, 1},
    };
    for (const Case& c : cases) {
        IpcClient client(platform, counter);
        ASSERT_EQ(client.open(98, kBlock, 2000), 1);
        std::array<std::uint8_t, 6> first{};
        std::array<std::uint8_t, 8> second{};
        first.fill(kSentinel);
        second.fill(kSentinel);
        const std::uint8_t data[2] = {1, 2};
        client.begin_request();
        // The destinations start 2 bytes into sentinel-filled arrays, so a copy too long or
        // misplaced would show on either side.
        client.add_read(0x10, 2, first.data() + 2);
        client.add_write(0x20, 2, data);
        client.add_read(0x30, 4, second.data() + 2);
        // The simulator fills both reply spaces and then overwrites one 32-bit field. "Read size
        // grown within the view" still fits the block but no longer matches what was added, and is
        // refused like the others.
        platform.onSend = [&c](std::uint8_t* block, std::uint32_t, std::uint32_t& result) {
            std::memset(block + 16, 0x5A, 2);
            std::memset(block + 48, 0x5A, 4);
            ipc::storeU32(block + c.at, c.value);
            result = 1;
            return true;
        };
        EXPECT_EQ(client.process_requests(), 0) << c.why;
        for (std::uint8_t b : first) EXPECT_EQ(b, kSentinel) << c.why;
        for (std::uint8_t b : second) EXPECT_EQ(b, kSentinel) << c.why;
        EXPECT_TRUE(platform.guardsIntact()) << c.why;
        // The cursor is back at 0 after a rejected reply, unlike after a failed send.
        EXPECT_EQ(client.writeCursor(), 0u) << c.why;
    }
}

// Two reads: head 0..15 with reply 16..17, then head 18..33 with reply 34..37. Each reply goes
// only to its own pointer and only for its own size, leaving the sentinels around it.
TEST_F(IpcClientTest, IntactReplyIsCopiedToEachDestinationOnly) {
    IpcClient client(platform, counter);
    ASSERT_EQ(client.open(98, kBlock, 2000), 1);
    std::array<std::uint8_t, 6> first{};
    std::array<std::uint8_t, 8> second{};
    first.fill(kSentinel);
    second.fill(kSentinel);
    client.begin_request();
    client.add_read(0x10, 2, first.data() + 2);
    client.add_read(0x30, 4, second.data() + 2);
    platform.onSend = [](std::uint8_t* block, std::uint32_t, std::uint32_t& result) {
        std::memset(block + 16, 0x5A, 2);
        std::memset(block + 34, 0xA5, 4);
        result = 1;
        return true;
    };
    EXPECT_EQ(client.process_requests(), 1);
    EXPECT_EQ(first, (std::array<std::uint8_t, 6>{kSentinel, kSentinel, 0x5A, 0x5A, kSentinel, kSentinel}));
    EXPECT_EQ(second, (std::array<std::uint8_t, 8>{kSentinel, kSentinel, 0xA5, 0xA5, 0xA5, 0xA5, kSentinel,
                                                   kSentinel}));
}

// The other side may cut the block short. A batch that can no longer be read back whole is
// no answer and nothing is copied; a block that still holds the whole batch is read as usual.
TEST_F(IpcClientTest, BlockCutShortOfTheBatchFailsItWithoutAnyCopy) {
    // Batch: read 4 bytes (head 0..15, reply 16..19), write 2 bytes (head 20..31, data 32..33),
    // end record 34..37.
    constexpr std::uint32_t kBatch = 38;
    // Each cut length is compared with kBatch: 16 + 4 + 12 + 2 + 4 = 38 bytes, end record
    // included.
    struct Case {
        const char* why;
        std::uint32_t length;
        int outcome;
    };
    const Case cases[] = {
        {"cut to nothing", 0, 0},
        {"cut to half the batch", kBatch / 2, 0},
        {"cut one byte short of the batch", kBatch - 1, 0},
        {"cut right after the batch", kBatch, 1},
        {"cut to half the block", kBlock / 2, 1},
    };
    for (const Case& c : cases) {
        IpcClient client(platform, counter);
        ASSERT_EQ(client.open(98, kBlock, 2000), 1);
        std::array<std::uint8_t, 4> reply{};
        reply.fill(kSentinel);
        const std::uint8_t data[2] = {1, 2};
        client.begin_request();
        client.add_read(0x10, 4, reply.data());
        client.add_write(0x20, 2, data);
        // After filling the reply, the simulator lowers blockLength. readView past it copies what
        // there is and fails, so a cut at 37 fails the whole batch while a cut at 38 reads back
        // whole.
        platform.onSend = [&](std::uint8_t* block, std::uint32_t, std::uint32_t& result) {
            std::memset(block + 16, 0x5A, 4);
            platform.blockLength = c.length;
            result = 1;
            return true;
        };
        EXPECT_EQ(client.process_requests(), c.outcome) << c.why;
        std::array<std::uint8_t, 4> expected{};
        expected.fill(c.outcome == 1 ? 0x5A : kSentinel);
        EXPECT_EQ(reply, expected) << c.why;
        // The cursor returns to 0 whether or not the reply was accepted.
        EXPECT_EQ(client.writeCursor(), 0u) << c.why;
    }
}

// Once the block is shorter than the next batch needs, that batch is refused and never sent.
TEST_F(IpcClientTest, BatchForABlockCutShortIsNotSent) {
    struct Case {
        const char* why;
        std::uint32_t length;
        int readAccepted;
    };
    // The next batch needs 22 bytes: an 18-byte read and a 4-byte end record. At 0 the read itself
    // is refused. At 20 the read fits, but the end record at 18..21 does not, so the batch is
    // refused.
    const Case cases[] = {
        {"cut to nothing", 0, 0},
        {"cut between the record and the end record", 20, 1},  // head 0..15, reply 16..17, end 18..21
    };
    for (const Case& c : cases) {
        IpcClient client(platform, counter);
        ASSERT_EQ(client.open(98, kBlock, 2000), 1);
        std::array<std::uint8_t, 2> reply = {kSentinel, kSentinel};
        platform.sentBlocks.clear();
        platform.onSend = [&](std::uint8_t*, std::uint32_t, std::uint32_t& result) {
            platform.blockLength = c.length;
            result = 1;
            return true;
        };
        client.begin_request();
        client.add_read(0x02A0, 2, reply.data());
        // This first batch is sent but fails, because the block is cut before the client reads it
        // back.
        EXPECT_EQ(client.process_requests(), 0) << c.why;

        client.begin_request();
        EXPECT_EQ(client.add_read(0x02A0, 2, reply.data()), c.readAccepted) << c.why;
        EXPECT_EQ(client.process_requests(), 0) << c.why;
        // Only the first batch was ever sent; the one built for the cut block never left the
        // client.
        EXPECT_EQ(platform.sentBlocks.size(), 1u) << c.why;
        EXPECT_EQ(reply, (std::array<std::uint8_t, 2>{kSentinel, kSentinel})) << c.why;
        EXPECT_TRUE(platform.guardsIntact()) << c.why;
    }
}

}  // namespace
}  // namespace zr
