// A test program whose one test hangs on a real window: a modal form that nothing closes. The
// watchdog's test runs it to see the watchdog stop it.
#include "platform/NativePlatform.h"
#include "toolkit/TCustomForm.h"

#include <gtest/gtest.h>

TEST(HangingProbe, WaitsForInputThatNeverComes) {
    platform::Install(platform::NewNativePlatform());
    TForm form(nullptr);
    form.SetCaption("Hanging probe");
    form.SetBounds(10, 10, 200, 100);
    form.ShowModal();
}
