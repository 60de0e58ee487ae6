// The packaged exe as Windows sees its resources: the manifest asks for common controls 6, DPI
// awareness and highestAvailable, the version resource names the product, its version and (in its
// comments) the commit this build was made from, and icon group 129 holds nineteen images: nine
// sizes in two colour depths, as bitmaps, and the 256 px size once, as a PNG image that Windows
// makes an icon of. The exe's path is the first argument.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "commit.h"
#include "version.h"

namespace {

// The tests read the packaged exe as a file and never start it. wmain stores its path here before
// any test runs. The fixture then maps the file afresh for each test, and the manifest and icon
// tests pull raw resource bytes through that mapping, while the version test hands the path
// straight to the version API.
std::wstring g_exe;

class ReleaseResources : public testing::Test {
protected:
    void SetUp() override {
        // Mapped as data, the exe has no entry point run and no imports resolved, so the handle
        // serves for resource lookups only.
        module_ = LoadLibraryExW(g_exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        // A fatal failure here makes GoogleTest skip the test body, so no test searches a null
        // module.
        ASSERT_NE(module_, nullptr) << GetLastError();
    }
    void TearDown() override { FreeLibrary(module_); }

    // Copies the bytes out with their exact length, so embedded zeros survive and the string
    // outlives the module. A resource that is not found gives an empty string, which is why
    // callers check the size first.
    std::string Resource(LPCWSTR name, LPCWSTR type) const {
        const HRSRC found = FindResourceW(module_, name, type);
        if (!found) return {};
        const HGLOBAL loaded = LoadResource(module_, found);
        const char* data = static_cast<const char*>(LockResource(loaded));
        return data ? std::string(data, SizeofResource(module_, found)) : std::string();
    }
    HMODULE module_ = nullptr;
};

TEST_F(ReleaseResources, ManifestAsksForCommonControls6DpiAwarenessAndHighestAvailable) {
    const std::string manifest = Resource(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_FALSE(manifest.empty());
    // These are plain text searches: the same XML with other quoting, spacing or attribute order
    // would fail.
    EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos);
    EXPECT_NE(manifest.find("<dpiAware>true</dpiAware>"), std::string::npos);
    EXPECT_NE(manifest.find("<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
                            "PerMonitorV2, System</dpiAwareness>"),
              std::string::npos);
    EXPECT_NE(manifest.find("level=\"highestAvailable\""), std::string::npos);
}

TEST_F(ReleaseResources, VersionResourceNamesTheProductAndItsVersion) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(g_exe.c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::vector<BYTE> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(g_exe.c_str(), 0, size, block.data()));
    struct Translation {
        WORD language;
        WORD codePage;
    }* translation = nullptr;
    UINT length = 0;
    // VerQueryValueW hands back pointers into block, so block must stay alive and unchanged while
    // they are used.
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length));
    wchar_t query[64];
    // The string table is named by language and code page as four hex digits each: 0x0409 and
    // 0x04b0 give \StringFileInfo\040904b0\ProductName. Only the first translation pair is looked
    // at.
    wsprintfW(query, L"\\StringFileInfo\\%04x%04x\\ProductName", translation->language, translation->codePage);
    wchar_t* product = nullptr;
    ASSERT_TRUE(VerQueryValueW(block.data(), query, reinterpret_cast<void**>(&product), &length));
    EXPECT_STREQ(product, L"Quelvane");
    VS_FIXEDFILEINFO* fixed = nullptr;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // Major sits in the high word and minor in the low one, so 2.5 would be stored as 0x00020005.
    EXPECT_EQ(HIWORD(fixed->dwProductVersionMS), QUELVANE_VERSION_MAJOR);
    EXPECT_EQ(LOWORD(fixed->dwProductVersionMS), QUELVANE_VERSION_MINOR);
    // The header is rewritten on every build that sees a new commit; the exe must have followed.
    wsprintfW(query, L"\\StringFileInfo\\%04x%04x\\Comments", translation->language, translation->codePage);
    wchar_t* comments = nullptr;
    ASSERT_TRUE(VerQueryValueW(block.data(), query, reinterpret_cast<void**>(&comments), &length));
    // The empty wide literal joins the macro's literal and makes the whole string wide, so the
    // macro must expand to a string literal.
    EXPECT_STREQ(comments, L"" QUELVANE_COMMIT_COMMENT);
}

// An icon group's entry, as the resource compiler writes it (GRPICONDIRENTRY, packed to 14 bytes).
struct GroupEntry {
    int size;  // 256 is written as 0
    int bits;
    WORD id;
};

TEST_F(ReleaseResources, IconGroup129HoldsNineteenImagesThe256PxOneOnceAsPng) {
    const std::string group = Resource(MAKEINTRESOURCEW(129), MAKEINTRESOURCEW(14));
    ASSERT_GE(group.size(), 6u);
    const auto byte = [&group](size_t at) { return static_cast<unsigned char>(group[at]); };
    // The count is little-endian: bytes 13 00 in hex give 19.
    const WORD count = static_cast<WORD>(byte(4) | byte(5) << 8);
    EXPECT_EQ(count, 19);
    // Must stay fatal: it guarantees the loop below has a full 14 bytes at every step. Nineteen
    // entries make 6 + 14 * 19 = 272 bytes.
    ASSERT_EQ(group.size(), 6u + 14u * count);
    std::vector<GroupEntry> entries;
    for (size_t at = 6; at < group.size(); at += 14) {
        entries.push_back({byte(at) == 0 ? 256 : byte(at), byte(at + 6) | byte(at + 7) << 8,
                           static_cast<WORD>(byte(at + 12) | byte(at + 13) << 8)});
    }
    // Nine sizes in two depths make 18 entries; with the single 256 px one that fills the count of
    // 19, leaving no room for strays.
    for (const int size : {16, 20, 24, 28, 32, 40, 48, 56, 64}) {
        for (const int bits : {4, 8}) {
            int found = 0;
            for (const auto& entry : entries) {
                if (entry.size != size || entry.bits != bits) continue;
                ++found;
                const std::string image = Resource(MAKEINTRESOURCEW(entry.id), MAKEINTRESOURCEW(3));
                ASSERT_GE(image.size(), 4u);
                // A bitmap image starts with its header size, 40, as a little-endian dword. The
                // explicit length 4 is needed because the literal contains zeros.
                EXPECT_EQ(image.compare(0, 4, std::string("\x28\0\0\0", 4)), 0) << size << " px, " << bits << " bits: a bitmap";
            }
            EXPECT_EQ(found, 1) << size << " px, " << bits << " bits";
        }
    }
    int found = 0;
    for (const auto& entry : entries) {
        if (entry.size != 256) continue;
        ++found;
        EXPECT_EQ(entry.bits, 32);
        std::string image = Resource(MAKEINTRESOURCEW(entry.id), MAKEINTRESOURCEW(3));
        ASSERT_GE(image.size(), 8u);
        EXPECT_EQ(image.compare(0, 8, "\x89PNG\r\n\x1a\n"), 0) << "the 256 px image is a PNG image";
        // Asking for 256 by 256 keeps Windows from scaling to a default icon size.
        const HICON icon = CreateIconFromResourceEx(reinterpret_cast<BYTE*>(image.data()), static_cast<DWORD>(image.size()),
                                                    TRUE, 0x00030000, 256, 256, 0);
        ASSERT_NE(icon, nullptr) << GetLastError();
        ICONINFO info{};
        // GetIconInfo creates new bitmaps that the caller owns, so both are deleted below besides
        // the icon itself.
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP colour{};
        EXPECT_NE(info.hbmColor, nullptr);
        // Without a colour bitmap the struct stays zeroed and the two size checks fail too.
        if (info.hbmColor) GetObjectW(info.hbmColor, sizeof colour, &colour);
        EXPECT_EQ(colour.bmWidth, 256);
        EXPECT_EQ(colour.bmHeight, 256);
        DeleteObject(info.hbmMask);
        if (info.hbmColor) DeleteObject(info.hbmColor);
        DestroyIcon(icon);
    }
    EXPECT_EQ(found, 1) << "one 256 px image";
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    // GoogleTest removes its own flags from argv first, so the count check and argv[1] see only
    // what is left.
    testing::InitGoogleTest(&argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: release_resources_tests <path of quelvane.exe>\n");
        return 2;
    }
    g_exe = argv[1];
    return RUN_ALL_TESTS();
}
