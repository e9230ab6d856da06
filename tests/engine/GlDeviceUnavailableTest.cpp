// The device choice when no EGL context can open: libglvnd pointed at a vendor file that does not
// exist makes eglInitialize fail with EGL_BAD_DISPLAY. "auto" then runs on the CPU executor after
// one warning naming that error, and "gl" fails with it. The driver reads the variable when EGL is
// first loaded, so the checks run in a fresh child process of this test program.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/gpu/ComputeBuffer.h"
#include "engine/gpu/ComputeShader.h"
#include "engine/gpu/GpuDevice.h"
#include "engine/support/LogRecorder.h"

// Starts a second run of the test program with a changed environment and judges it from outside.
// The parent test spawns the same binary filtered to the two child tests, sends its output to a
// file, waits, then checks the exit code and the text. A mark in the environment tells the child
// tests they are in that run. Without it they skip, so an ordinary run learns their result only
// through the parent.
extern char** environ;

namespace engine::testing {
namespace {

// Only its presence is tested; the value is not read.
constexpr const char* kChildMark = "QO_GL_UNAVAILABLE_CHILD";
// Compared whole with openError() and searched for inside log lines, so the text must match
// exactly.
constexpr const char* kEglError = "eglInitialize failed: EGL_BAD_DISPLAY";

std::vector<std::string> Containing(const std::vector<std::string>& lines, const std::string& text) {
    std::vector<std::string> found;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(found), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    return found;
}

class GlDeviceUnavailableChild : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip here keeps the test body from running, but TearDown still runs.
        if (std::getenv(kChildMark) == nullptr) GTEST_SKIP() << "runs as the child of GlDeviceUnavailableTest";
    }
    void TearDown() override { GpuDevice::Choose(GpuDeviceChoice::Cpu); }
};

TEST_F(GlDeviceUnavailableChild, AutoFallsBackToTheCpuExecutorAfterOneWarning) {
    // Recording starts before the choice, so a warning raised at any later step is counted.
    LogRecorder log;
    GpuDevice::Choose(GpuDeviceChoice::Auto);
    // The kernel is a C++ lambda, so reading 42 back shows that it ran on the CPU.
    ComputeShader::Register("Test/fallback", {{"Add", [](const KernelContext& k) {
                                                   ComputeBuffer& b = *k.Buffer("values");
                                                   b.SetData(std::as_bytes(std::span<const std::int32_t>({41 + 1})), 0);
                                               }}});
    auto buffer = std::make_shared<ComputeBuffer>(1, 4);
    auto program = Resources::Load<ComputeShader>("Test/fallback")->Clone();
    EXPECT_EQ(GpuDevice::Current(), GpuDeviceKind::Cpu);
    EXPECT_EQ(buffer->glBuffer(), nullptr);
    ASSERT_TRUE(program->SetBuffer(0, "values", buffer));
    ASSERT_TRUE(program->Dispatch(0, 1));
    EXPECT_EQ(buffer->GetData<std::int32_t>(0, 1), std::vector<std::int32_t>{42});
    const auto warnings = log.Texts(LogType::Warning);
    ASSERT_EQ(warnings.size(), 1u) << "one warning line, not one per object";
    EXPECT_NE(warnings[0].find(kEglError), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("CPU executor"), std::string::npos) << warnings[0];
    EXPECT_EQ(log.Count(LogType::Error), 0u);
}

TEST_F(GlDeviceUnavailableChild, AForcedGlFailsWithTheEglError) {
    LogRecorder log;
    GpuDevice::Choose(GpuDeviceChoice::Gl);
    // None rather than Cpu: a forced choice has no second device to go to.
    EXPECT_EQ(GpuDevice::Current(), GpuDeviceKind::None);
    EXPECT_EQ(GpuDevice::openError(), kEglError);
    ComputeBuffer buffer(4, 4);
    EXPECT_FALSE(buffer.IsValid());
    ComputeShader::Register("Test/forced", {{"Nothing", [](const KernelContext&) {}}});
    EXPECT_FALSE(Resources::Load<ComputeShader>("Test/forced")->Clone()->HasKernel("Nothing"));
    const auto errors = log.Texts(LogType::Error);
    EXPECT_EQ(Containing(errors, std::string("the OpenGL device cannot open: ") + kEglError).size(), 1u);
    // Equal counts mean that no error line lacks the text.
    EXPECT_EQ(Containing(errors, kEglError).size(), errors.size()) << "every refusal names the EGL error";
    EXPECT_EQ(log.Count(LogType::Warning), 0u) << "only auto falls back";
}

TEST(GlDeviceUnavailableTest, TheChildRunsWithoutAnEglVendorAndPasses) {
    const std::string output = ::testing::TempDir() + "gl_unavailable_child.txt";
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must follow the open: descriptor 2 copies what 1 is at that moment, so stderr joins the same
    // file.
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    std::vector<std::string> environment = {std::string(kChildMark) + "=1",
                                            "__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent/qo_no_vendor.json"};
    // An inherited vendor setting is dropped, so the child sees just the one above.
    for (char** e = environ; *e != nullptr; ++e)
        if (std::string_view(*e).rfind("__EGL_VENDOR_LIBRARY_FILENAMES=", 0) != 0) environment.emplace_back(*e);
    // These point into the strings of environment, so they are taken once it has stopped growing,
    // and it must outlive the spawn. The null ends the list.
    std::vector<char*> envp;
    for (auto& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = "/proc/self/exe", filter = "--gtest_filter=GlDeviceUnavailableChild.*";
    char* argv[] = {self.data(), filter.data(), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, self.c_str(), &files, nullptr, argv, envp.data()), 0);
    posix_spawn_file_actions_destroy(&files);
    int status = 0;
    // Waiting for the child to end first means the file is read complete.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    std::ifstream in(output);
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_TRUE(WIFEXITED(status)) << text.str();
    EXPECT_EQ(WEXITSTATUS(status), 0) << text.str();
    // An exit code of 0 is not enough, since skipped tests give it too. The number here must
    // follow the number of child tests.
    EXPECT_NE(text.str().find("[  PASSED  ] 2 tests."), std::string::npos) << text.str();
    EXPECT_EQ(text.str().find("SKIPPED"), std::string::npos) << text.str();
}

}  // namespace
}  // namespace engine::testing
