/*
 * Registers the skin's classes with the design reader once per process. The function-local static
 * runs the lambda on the first call only, and later calls return at once.
 */
#include "skin/SkinClasses.h"

#include "controls/TRzPanel.h"
#include "controls/TxImageButtonDesign.h"
#include "skin/TfrmBase.h"
#include "skin/TxImagePanel.h"
#include "toolkit/design/StandardClasses.h"
#include "toolkit/design/TDesignClasses.h"

namespace {

const TDesignNames<TImageStyle>& ImageStyleNames() {
    // The names a design may give ImageStyle, each mapped to its enumerator.
    static const TDesignNames<TImageStyle> names{
        {"isCenter", isCenter}, {"isClip", isClip}, {"isFill", isFill}, {"isStretch", isStretch}, {"isTiled", isTiled}};
    return names;
}

}

void RegisterSkinClasses() {
    static const bool registered = [] {
        // The image button class that the skin's designs place on panels.
        RegisterImageButtonClass();
        // TxImagePanel is registered with TRzPanel as its base. ImageStyle and both bevel
        // properties take their values by name from the name tables.
        DesignClasses()
            .Register<TxImagePanel, TRzPanel>("TxImagePanel")
            .Property("Caption", &TxImagePanel::SetCaption)
            .Property("Image", &TxImagePanel::SetImage)
            .Property("ImageStyle", &TxImagePanel::SetImageStyle, ImageStyleNames())
            .Property("ShowImage", &TxImagePanel::SetShowImage)
            .Property("ShowCaption", &TxImagePanel::SetShowCaption)
            .Property("BevelInner", &TxImagePanel::SetBevelInner, BevelNames())
            .Property("BevelOuter", &TxImagePanel::SetBevelOuter, BevelNames());
        DesignClasses().Register<TfrmBase, TForm>("TfrmBase");
        return true;
    }();
    (void)registered;
}
