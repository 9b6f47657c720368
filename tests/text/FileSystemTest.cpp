/*
 * Checks the path helpers. FolderPart, FileStem and FileExtension each take their own part of one
 * path. AbsolutePath resolves a relative path against the working folder and folds away "." and
 * ".." steps. The backslash cases depend on _WIN32, because only Windows treats a backslash as a
 * separator.
 */
#include "text/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(FileSystem, SplitsAPathIntoFolderStemAndExtension) {
    struct Case {
        const char* path;
        const char* folder;
        const char* stem;
        const char* extension;
    };
    // The extension starts at the last dot of the last component. A leading dot (".profile") and a
    // ".." step belong to the stem, a trailing dot gives "." as the extension, and a file directly
    // under the root gives an empty folder.
    const Case cases[] = {
        {"/usr/bin/host", "/usr/bin", "host", ""},
        {"Images/Blue/FrameTop.BMP", "Images/Blue", "FrameTop", ".BMP"},
        {"a.b/c", "a.b", "c", ""},
        {"archive.tar.gz", "", "archive.tar", ".gz"},
        {"/home/.profile", "/home", ".profile", ""},
        {"dir/name.", "dir", "name", "."},
        {"dir/..", "dir", "..", ""},
        {"/host", "", "host", ""},
        {"", "", "", ""},
#ifdef _WIN32
        {"C:\\Program Files\\host.exe", "C:\\Program Files", "host", ".exe"},
        {"C:\\dir/mixed.png", "C:\\dir", "mixed", ".png"},
#else
        {"dir\\not-a-folder.png", "", "dir\\not-a-folder", ".png"},
#endif
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FolderPart(c.path), c.folder) << c.path;
        EXPECT_EQ(FileStem(c.path), c.stem) << c.path;
        EXPECT_EQ(FileExtension(c.path), c.extension) << c.path;
    }
}

TEST(FileSystem, AbsolutePathJoinsTheWorkingFolderAndDropsDotSteps) {
    const std::string sep(1, kPathSeparator);
    const std::string here = std::filesystem::current_path().string();
    // In "a/./b/../c.png" the "." step is dropped and "b/.." cancel out, which leaves
    // here/a/c.png. In the next case the doubled slash collapses, and the path does not need to
    // exist.
    EXPECT_EQ(AbsolutePath("a/./b/../c.png"), here + sep + "a" + sep + "c.png");
    EXPECT_EQ(AbsolutePath("missing//x.bmp"), here + sep + "missing" + sep + "x.bmp");
#ifndef _WIN32
    // ".." steps above the root stop at the root, so three steps up from /a/b give /c.
    EXPECT_EQ(AbsolutePath("/a/b/../../../c"), "/c");
    EXPECT_EQ(AbsolutePath("/"), "/");
    EXPECT_EQ(AbsolutePath("/x/中文/./皮肤.bmp"), "/x/中文/皮肤.bmp");
#endif
}
