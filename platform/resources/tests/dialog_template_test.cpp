/*
 * Checks DialogTemplate::Read against dialog templates that devrc compiled into this program's own
 * resource table. It covers the fields of a captioned dialog holding a push button and a control
 * of a named class, the font fields of a DS_SETFONT dialog with no items, and the rejection of
 * every cut-short copy.
 */
#include "resources/dialog_template.h"

#include <gtest/gtest.h>

#include "resources/module_resources.h"

extern "C" const device::ResourceTable DeviceResourceTable;

namespace device {
namespace {

constexpr uint32_t kDialog = 5;

// A single view of the linked table, built on first use. An id with no dialog fails the calling
// test through EXPECT_NE.
const ResourceEntry& DialogEntry(uint32_t id) {
    static const ModuleResources resources(&DeviceResourceTable);
    const ResourceEntry* entry = resources.Find(kDialog, id);
    EXPECT_NE(entry, nullptr);
    return *entry;
}

TEST(DialogTemplateTest, ReadsWhatTheCompilerWrote) {
    const ResourceEntry& entry = DialogEntry(103);
    // entry.size bounds the read, as a size from SizeofResource would.
    std::optional<DialogTemplate> dialog = DialogTemplate::Read(entry.data, entry.size);
    ASSERT_TRUE(dialog.has_value());
    EXPECT_EQ(dialog->style, 0x80C00000u);  // WS_POPUP | WS_CAPTION
    EXPECT_EQ(dialog->x, 10);
    EXPECT_EQ(dialog->y, 20);
    EXPECT_EQ(dialog->cx, 100);
    EXPECT_EQ(dialog->cy, 60);
    EXPECT_EQ(dialog->caption, u"Ask");
    EXPECT_TRUE(dialog->class_name.empty());
    EXPECT_FALSE(dialog->has_font);
    ASSERT_EQ(dialog->items.size(), 2u);

    const DialogItem& ok = dialog->items[0];
    EXPECT_EQ(ok.class_atom, 0x80);
    EXPECT_EQ(ok.id, 1);
    EXPECT_EQ(ok.text, u"OK");
    EXPECT_EQ(ok.style, 0x50000001u);  // WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON
    EXPECT_EQ(ok.x, 5);
    EXPECT_EQ(ok.y, 40);
    EXPECT_EQ(ok.cx, 40);
    EXPECT_EQ(ok.cy, 14);

    const DialogItem& custom = dialog->items[1];
    EXPECT_EQ(custom.class_atom, 0);
    // A class given by name leaves class_atom at 0 and fills class_name instead.
    EXPECT_EQ(custom.class_name, u"Custom Box");
    EXPECT_EQ(custom.id, 200);
    EXPECT_EQ(custom.text, u"");
    EXPECT_EQ(custom.exstyle, 0x200u);  // WS_EX_CLIENTEDGE

    // Without a size the template bounds itself.
    std::optional<DialogTemplate> unbounded = DialogTemplate::Read(entry.data);
    ASSERT_TRUE(unbounded.has_value());
    EXPECT_EQ(unbounded->items.size(), 2u);
}

TEST(DialogTemplateTest, ReadsTheFont) {
    const ResourceEntry& entry = DialogEntry(102);
    std::optional<DialogTemplate> dialog = DialogTemplate::Read(entry.data, entry.size);
    ASSERT_TRUE(dialog.has_value());
    EXPECT_TRUE(dialog->has_font);
    EXPECT_EQ(dialog->font_size, 10);
    EXPECT_EQ(dialog->font_face, u"System");
    EXPECT_TRUE(dialog->items.empty());
}

TEST(DialogTemplateTest, RejectsEveryTruncation) {
    for (uint32_t id : {102u, 103u}) {
        const ResourceEntry& entry = DialogEntry(id);
        // Every length from 0 up to one byte short of the entry must give nullopt, so no field or
        // terminator may be read past `size`. Dialog 103 also covers its items.
        for (size_t size = 0; size < entry.size; ++size) {
            EXPECT_FALSE(DialogTemplate::Read(entry.data, size).has_value())
                << "dialog " << id << " cut to " << size << " bytes";
        }
    }
    // A null template is refused even when no size is given.
    EXPECT_FALSE(DialogTemplate::Read(nullptr).has_value());
}

}  // namespace
}  // namespace device
