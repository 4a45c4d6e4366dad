// Every test program that uses the window kit fails the running test when a window is sent a
// request its class does not implement, naming the class and the message.
#include <gtest/gtest.h>

#include "platform/base/code_page.h"
#include "platform/kit/unimplemented_message.h"

namespace {

class FailOnUnimplementedMessages : public ::testing::Environment {
public:
    void SetUp() override
    {
        SetUnimplementedMessageHook([](const CString& className, UINT message) {
            ADD_FAILURE() << "the window kit does not implement message 0x" << std::hex << message << " of "
                          << ToUtf8(className.view()) << " windows";
        });
    }
    void TearDown() override { SetUnimplementedMessageHook(nullptr); }
};

[[maybe_unused]] ::testing::Environment* const g_environment
    = ::testing::AddGlobalTestEnvironment(new FailOnUnimplementedMessages);

} // namespace
