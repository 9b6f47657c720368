#pragma once
#include <string>

// The folder of the running program's file (not the working directory, not this library's
// folder), ending in "/". Throws Exception when the system cannot tell it.
std::string SkinRoot();

// root + "Images/" + style + "/", the style read from root + "ImageStyle.XML". `root` ends in
// "/". An empty style gives root + "Images//", which is the Images folder itself.
std::string GetSkinPathFrom(const std::string& root);

// The style folder of the skin beside the running program, ending in "/". Read afresh on
// every call; fails with the error of the step that failed.
std::string GetSkinPath();
