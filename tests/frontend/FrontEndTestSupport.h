#pragma once
// What the front end's unit tests share: the engine's test setting, a
// desktop that records, windows without a view, and a front end on the
// test's folder.

#include <memory>

#include "frontend/FrontEnd.h"
#include "platform/forms/Desktop.h"
#include "platform/headless/HeadlessDesktop.h"
#include "tests/engine/EngineTestSupport.h"

namespace frontendtest {

class FrontEndTest : public enginetest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        platform::SetDesktop(&desktop);
    }
    void TearDown() override
    {
        frontEnd.reset();
        platform::SetDesktop(nullptr);
        EngineTest::TearDown();
    }

    frontend::FrontEnd& StartFrontEnd()
    {
        frontEnd = std::make_unique<frontend::FrontEnd>(folder.Path(), headless.Window());
        frontEnd->Start();
        return *frontEnd;
    }

    platform::HeadlessDesktop desktop;
    std::unique_ptr<frontend::FrontEnd> frontEnd;
};

}  // namespace frontendtest
