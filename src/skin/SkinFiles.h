#pragma once

// The fixed file names of a skin. ImageStyle.XML lies in the skin root; the pictures lie in the
// style folder that it names. The letter case is part of the name.
namespace SkinFiles {

inline constexpr const char* StyleFile = "ImageStyle.XML";
inline constexpr const char* ImagesFolder = "Images";

// The base form's frame: title bar, edges and title-bar buttons.
inline constexpr const char* FrameTop = "BaseFrm_Img_Top.jpg";
inline constexpr const char* FrameLeft = "BaseFrm_Img_Left.jpg";
inline constexpr const char* FrameRight = "BaseFrm_Img_Right.jpg";
inline constexpr const char* FrameBottom = "BaseFrm_Img_Button.jpg";
inline constexpr const char* NormalUp = "BaseFrm_Normal_Up.BMP";
inline constexpr const char* NormalHot = "BaseFrm_Normal_Hot.BMP";
inline constexpr const char* MaxUp = "BaseFrm_Max_Up.BMP";
inline constexpr const char* MaxHot = "BaseFrm_Max_Hot.BMP";
inline constexpr const char* CloseUp = "BaseFrm_Close_Up.BMP";
inline constexpr const char* CloseHot = "BaseFrm_Close_Hot.BMP";
inline constexpr const char* MinUp = "BaseFrm_Min_Up.BMP";
inline constexpr const char* MinHot = "BaseFrm_Min_Hot.BMP";

// A dialog's banner and button bar.
inline constexpr const char* BannerIcon = "Hint_Ico.bmp";
inline constexpr const char* BannerTitle = "Hint_title.bmp";
inline constexpr const char* ButtonBar = "MinFrm_ButtonImg.bmp";
inline constexpr const char* BarButtonUp = "MinFrm_Button_Null_Up.bmp";
inline constexpr const char* BarButtonDown = "MinFrm_Button_Null_Down.bmp";
inline constexpr const char* BarButtonHot = "MinFrm_Button_Null_Hot.bmp";
inline constexpr const char* BarButtonDisable = "MinFrm_Button_Null_Disable.bmp";

}
