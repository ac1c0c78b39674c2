// Two users of one network drive at once: another host process holding a
// compartment's header while this user opens or closes the compartment.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/filing/object_api.h"
#include "winsys/dos/sharing/share_modes.h"

namespace ordano::testing {
namespace {

const std::string kCompartment = record("obj_name", "Projects") + record("doc_type", "3");

// Another process holding `host` open for reading, denying others writing,
// as a user reading the header does, until `released` is written to.
class OtherProcessHolding {
  public:
    OtherProcessHolding(const std::filesystem::path& host, std::chrono::milliseconds hold) {
        int ready[2];
        if (::pipe(ready) != 0) throw std::runtime_error("pipe");
        child_ = ::fork();
        if (child_ == 0) {
            ::close(ready[0]);
            int fd = ::open(host.c_str(), O_RDWR | O_CLOEXEC);
            winsys::dos::ShareTable table;
            auto claim = table.claim(fd, 99, winsys::dos::Access::read, winsys::dos::ShareMode::deny_write, false);
            char told = claim ? 'y' : 'n';
            [[maybe_unused]] auto sent = ::write(ready[1], &told, 1);
            std::this_thread::sleep_for(hold);
            _exit(claim ? 0 : 1);
        }
        ::close(ready[1]);
        char told = 'n';
        holding_ = ::read(ready[0], &told, 1) == 1 && told == 'y';
        ::close(ready[0]);
    }
    ~OtherProcessHolding() { finish(); }
    bool holding() const { return holding_; }
    int finish() {
        int status = 0;
        if (child_ > 0 && ::waitpid(child_, &status, 0) == child_) child_ = 0;
        return status;
    }

  private:
    pid_t child_ = -1;
    bool holding_ = false;
};

TEST(ConcurrentUsers, OpeningACompartmentAnotherUserHoldsPastTheRetriesIsRefusedUncounted) {
    FilingMachine m;
    ObjectApi api(m);
    m.make_directory("N:\\STORE");
    m.make_directory("N:\\STORE\\PROJECTS");
    m.put("N:\\STORE\\PROJECTS.HDR", kCompartment + record("ref_count", "000000"));
    ObjectReference shared = dos_reference("N:\\STORE", "PROJECTS.HDR");
    {
        OtherProcessHolding other(m.host("N:\\STORE\\PROJECTS.HDR"), std::chrono::milliseconds(1500));
        ASSERT_TRUE(other.holding());
        EXPECT_FALSE(api.open_div(&shared));
        EXPECT_EQ(api.get_error(), 304);
        EXPECT_NE(m.get("N:\\STORE\\PROJECTS.HDR").find(record("ref_count", "000000")), std::string::npos);
        EXPECT_EQ(other.finish(), 0);
    }
    // Once the other user lets go, the open counts and the close gives it back.
    ASSERT_TRUE(api.open_div(&shared));
    EXPECT_NE(m.get("N:\\STORE\\PROJECTS.HDR").find(record("ref_count", "000001")), std::string::npos);
    ASSERT_TRUE(api.close_div(&shared, FALSE));
    EXPECT_NE(m.get("N:\\STORE\\PROJECTS.HDR").find(record("ref_count", "000000")), std::string::npos);
}

TEST(ConcurrentUsers, AReleaseWaitsOutAnotherUsersShortHold) {
    FilingMachine m;
    ObjectApi api(m);
    m.make_directory("N:\\STORE");
    m.make_directory("N:\\STORE\\PROJECTS");
    m.put("N:\\STORE\\PROJECTS.HDR", kCompartment + record("ref_count", "000000"));
    ObjectReference shared = dos_reference("N:\\STORE", "PROJECTS.HDR");
    ASSERT_TRUE(api.open_div(&shared));
    // Held longer than an open would wait, shorter than a close does.
    OtherProcessHolding other(m.host("N:\\STORE\\PROJECTS.HDR"), std::chrono::milliseconds(400));
    ASSERT_TRUE(other.holding());
    ASSERT_TRUE(api.close_div(&shared, FALSE)) << api.get_error();
    EXPECT_NE(m.get("N:\\STORE\\PROJECTS.HDR").find(record("ref_count", "000000")), std::string::npos);
}

} // namespace
} // namespace ordano::testing
