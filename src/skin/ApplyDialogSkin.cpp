#include "skin/ApplyDialogSkin.h"

#include "controls/TImage.h"
#include "controls/TxImageButton.h"
#include "skin/SkinFiles.h"
#include "skin/SkinPath.h"
#include "skin/TxImagePanel.h"

#include <exception>
#include <typeinfo>

namespace {

constexpr int kButtonGap = 2;

void DressBanner(const std::string& folder, TImage* icon, TImage* title) {
    if (icon) {
        TPicture& picture = icon->Picture();
        picture.LoadFromFile(folder + SkinFiles::BannerIcon);
        if (icon->Parent())
            icon->Parent()->SetHeight(picture.Height());
        icon->SetHeight(picture.Height());
        icon->SetWidth(picture.Width());
    }
    if (title) {
        title->Picture().LoadFromFile(folder + SkinFiles::BannerTitle);
        title->SetHeight(title->Picture().Height());
    }
}

// Walks the bar's children from the last added to the first; each image button goes left of the
// child after it in the list (the first one met, left of the bar's right end).
void DressBarButtons(const std::string& folder, TxImagePanel& bar) {
    bool first = true;
    for (int i = bar.ControlCount() - 1; i >= 0; --i) {
        TControl* child = bar.Controls(i);
        if (typeid(*child) != typeid(TxImageButton))
            continue;
        auto& button = static_cast<TxImageButton&>(*child);
        button.PictureUp().LoadFromFile(folder + SkinFiles::BarButtonUp);
        button.PictureDown().LoadFromFile(folder + SkinFiles::BarButtonDown);
        button.PictureHot().LoadFromFile(folder + SkinFiles::BarButtonHot);
        button.PictureDisable().LoadFromFile(folder + SkinFiles::BarButtonDisable);

        const int width = button.PictureUp().Width();
        const int height = button.PictureUp().Height();
        const int right = first ? bar.Width() : bar.Controls(i + 1)->Left();
        button.SetAnchors({akTop, akRight});
        button.SetBounds(right - width - kButtonGap, 0, width, height);
        first = false;
    }
}

}

void ApplyDialogSkin(TxImagePanel* bar, TImage* icon, TImage* title) {
    try {
        const std::string folder = GetSkinPath();
        DressBanner(folder, icon, title);
        bar->Image().LoadFromFile(folder + SkinFiles::ButtonBar);
        bar->SetHeight(bar->Image().Height());
        DressBarButtons(folder, *bar);
    } catch (const std::exception&) {
        // A dialog without its skin still works; the user is not bothered with the reason.
    }
}
