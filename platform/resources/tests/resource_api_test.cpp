// The lookup calls through instance handles, on modules loaded into a device.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "host/device.h"
#include "resources/dialog_template.h"
#include "resources/resource_image.h"
#include "resources/resource_lookup.h"
#include "windows.h"
#include "winres.h"

namespace device {
namespace {

// Each test starts a Device in a fresh folder, stores both test libraries in it and joins the
// process to resmod.dll. module_ is the handle GetModuleHandleW(nullptr) then gives, and the tests
// read resmod's resources through it.
class ResourceApiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "resources-XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
        device_ = std::make_unique<Device>(folder_ / "state");
        ASSERT_TRUE(device_->Put(RESOURCE_MODULE, u"\\Windows\\resmod.dll"));
        ASSERT_TRUE(device_->Put(BARE_MODULE, u"\\Windows\\bare.dll"));
        guest_ = device_->Join(u"\\Windows\\resmod.dll", true);
        ASSERT_NE(guest_, nullptr);
        module_ = GetModuleHandleW(nullptr);
        ASSERT_NE(module_, nullptr);
    }

    void TearDown() override {
        // Teardown runs in the reverse of SetUp's order: the binding goes before its device, and
        // the folder goes once nothing uses it.
        guest_.reset();
        device_.reset();
        std::filesystem::remove_all(folder_);
    }

    std::filesystem::path folder_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<GuestBinding> guest_;
    HINSTANCE module_ = nullptr;
};

TEST_F(ResourceApiTest, LoadsStrings) {
    WCHAR buffer[100];
    // The result counts the characters copied, without the NUL: 6 for "RESMOD".
    EXPECT_EQ(LoadStringW(module_, 3, buffer, 100), 6);
    EXPECT_EQ(std::u16string(buffer), u"RESMOD");
    // Capacity 9 holds 8 characters plus the NUL, so "Resource" fits exactly.
    EXPECT_EQ(LoadStringW(module_, 1, buffer, 9), 8);
    EXPECT_EQ(std::u16string(buffer), u"Resource");
    EXPECT_EQ(LoadStringW(module_, 2, buffer, 100), 0);
    EXPECT_EQ(buffer[0], u'\0');

    LPCWSTR direct = nullptr;
    // With capacity 0 the address of string 1 lands in `direct`, and the result is its length, 15.
    EXPECT_EQ(LoadStringW(module_, 1, reinterpret_cast<LPWSTR>(&direct), 0), 15);
    EXPECT_EQ(std::u16string(direct), u"Resource Module");
}

TEST_F(ResourceApiTest, FindsLoadsAndSizesResources) {
    HRSRC found = FindResourceW(module_, MAKEINTRESOURCEW(102), RT_DIALOG);
    ASSERT_NE(found, nullptr);
    HGLOBAL loaded = LoadResource(module_, found);
    ASSERT_NE(loaded, nullptr);
    // This is the usual call chain: the handle from FindResourceW, the bytes from LoadResource and
    // LockResource, and the length from SizeofResource.
    auto dialog = DialogTemplate::Read(LockResource(loaded), SizeofResource(module_, found));
    ASSERT_TRUE(dialog.has_value());
    EXPECT_EQ(dialog->cx, 192);
    EXPECT_EQ(dialog->font_face, u"System");
    // Both calls reach the same entry's data, so the addresses match.
    EXPECT_EQ(FindDialogTemplate(module_, 102), LockResource(loaded));

    HRSRC data = FindResourceW(module_, MAKEINTRESOURCEW(5), RT_RCDATA);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(SizeofResource(module_, data), 4u);
    EXPECT_EQ(std::memcmp(LockResource(LoadResource(module_, data)), "five", 4), 0);

    EXPECT_EQ(FindResourceW(module_, MAKEINTRESOURCEW(103), RT_DIALOG), nullptr);
    EXPECT_EQ(FindResourceW(module_, MAKEINTRESOURCEW(102), RT_RCDATA), nullptr);
    // A string name never matches, since only numbered resources are looked up.
    EXPECT_EQ(FindResourceW(module_, u"NAMED", RT_DIALOG), nullptr);
}

TEST_F(ResourceApiTest, AcceleratorsAndImages) {
    std::span<const ACCEL> keys = FindAcceleratorTable(module_, 3);
    // This module's table 3 has two keys, while the table linked into the unit tests has four, so
    // the count shows which module answered.
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[1].key, 'Q');
    EXPECT_EQ(keys[1].cmd, 40002);
    EXPECT_TRUE(FindAcceleratorTable(module_, 4).empty());

    std::span<const ResourceImage> icon = FindIconImages(module_, 101);
    ASSERT_EQ(icon.size(), 2u);
    EXPECT_EQ(icon[0].width, 16u);
    EXPECT_EQ(icon[1].width, 32u);
    EXPECT_TRUE(FindIconImages(module_, 102).empty());

    const ResourceImage* bitmap = FindBitmapImage(module_, 136);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->width, 3u);
    // Bitmap 137 exists in the unit tests' linked table but not in resmod's.
    EXPECT_EQ(FindBitmapImage(module_, 137), nullptr);
}

TEST_F(ResourceApiTest, ModulesWithoutResourcesAndForeignHandlesFailCleanly) {
    // bare.dll carries no resources, so every lookup through it comes back empty.
    HINSTANCE bare = LoadLibraryW(u"\\Windows\\bare.dll");
    ASSERT_NE(bare, nullptr);
    WCHAR buffer[8] = u"x";
    EXPECT_EQ(LoadStringW(bare, 1, buffer, 8), 0);
    // LoadStringW still clears the first character when nothing is found.
    EXPECT_EQ(buffer[0], u'\0');
    EXPECT_EQ(FindResourceW(bare, MAKEINTRESOURCEW(102), RT_DIALOG), nullptr);
    EXPECT_TRUE(FindIconImages(bare, 101).empty());

    // A handle found in one module is no resource of another.
    HRSRC found = FindResourceW(module_, MAKEINTRESOURCEW(102), RT_DIALOG);
    // `found` points into resmod's entries, so bare's empty entry span does not own it.
    EXPECT_EQ(LoadResource(bare, found), nullptr);
    EXPECT_EQ(SizeofResource(bare, found), 0u);
    // A stack address that is no entry at all fails the same Owns check.
    EXPECT_EQ(LoadResource(module_, reinterpret_cast<HRSRC>(buffer)), nullptr);
    EXPECT_TRUE(FreeLibrary(bare));

    // A value that names no loaded module, so FindModule finds nothing and the view is empty.
    auto stranger = reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x7ff0));
    EXPECT_EQ(LoadStringW(stranger, 1, buffer, 8), 0);
    EXPECT_EQ(FindResourceW(stranger, MAKEINTRESOURCEW(102), RT_DIALOG), nullptr);
    EXPECT_EQ(FindBitmapImage(nullptr, 136), nullptr);
}

// With no device running, ResourcesOf yields an empty view, so both calls report nothing.
TEST(ResourceApiOutsideDevice, FailsCleanly) {
    WCHAR buffer[8] = u"x";
    auto any = reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x1000));
    EXPECT_EQ(LoadStringW(any, 1, buffer, 8), 0);
    EXPECT_EQ(FindResourceW(any, MAKEINTRESOURCEW(1), RT_RCDATA), nullptr);
}

}  // namespace
}  // namespace device
