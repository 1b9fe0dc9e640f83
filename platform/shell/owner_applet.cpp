/*
 * Builds the Owner Information screen from the stored owner record and writes it back. Show reads
 * the record, creates the window, and fills six edits and the check box. Paint draws the labels
 * beside the edits and a hint or failure line below them. A tap on ok runs Save, which gathers the
 * edits into a fresh record and closes the window only when the registry accepts it; refused_
 * carries a failure from Save to Paint.
 */
#include "shell/owner_applet.h"

#include "kernel/machine_core.h"
#include "shell/owner_record.h"
#include "shell/shell_paint.h"
#include "shell/shell_session.h"

namespace device {

namespace {

namespace paint = shell_paint;

// One label per edit, in the same order as kEdits, so Paint pairs them by index.
constexpr const char16_t* kLabels[] = {u"Name:",      u"Company:", u"Address:",
                                       u"Telephone:", u"E-mail:",  u"Notes:"};
constexpr UINT kFirstEditId = 201;
constexpr UINT kShowBoxId = 210;

}  // namespace

OwnerApplet::OwnerApplet(ShellSession& session) : ShellWindow(session, kClass) {}

bool OwnerApplet::Show() {
    const OwnerRecord record = OwnerRecord::Read(session_.machine().registry());
    if (!Create(0, paint::kWorkArea, u"Owner Information")) {
        return false;
    }
    const auto texts = record.Texts();
    for (size_t i = 0; i < edits_.size(); ++i) {
        // The record offers five texts, so the sixth edit, index 5, takes the notes.
        const std::u16string& text = i < texts.size() ? *texts[i] : record.notes;
        edits_[i] = AddControl(u"Edit", text, WS_BORDER | ES_AUTOHSCROLL, kEdits[i],
                               kFirstEditId + static_cast<UINT>(i));
        // Each edit accepts one unit less than its field's room, which leaves space for the
        // terminator: the name's 36 units allow 35 typed. The notes have no fixed field, so their
        // edit gets 500.
        const size_t room =
            i < OwnerRecord::kFields.size() ? OwnerRecord::kFields[i].units - 1 : 500;
        SendMessageW(edits_[i], EM_LIMITTEXT, room, 0);
    }
    showBox_ =
        AddControl(u"Button", u"Show this at power-on", BS_AUTOCHECKBOX, kShowBox, kShowBoxId);
    SendMessageW(showBox_, BM_SETCHECK, record.show_at_power_on ? BST_CHECKED : 0, 0);
    SetFocus(edits_[0]);
    return true;
}

void OwnerApplet::Paint(HDC dc) {
    paint::Fill(dc, {0, 0, 240, paint::kWorkArea.bottom - paint::kWorkArea.top}, paint::kWhite);
    paint::TitleBand(dc, 240, u"Owner Information", true);
    for (size_t i = 0; i < kEdits.size(); ++i) {
        paint::Text(dc, {8, kEdits[i].top, 78, kEdits[i].bottom}, kLabels[i], paint::kInk);
    }
    paint::Text(dc, {8, 218, 232, 266},
                refused_ ? u"The information could not be saved."
                         : u"Tap ok to keep the changes. The power-on screen shows the name "
                           u"and telephone when asked to.",
                refused_ ? paint::kAlert : paint::kGrey, DT_LEFT | DT_WORDBREAK);
}

void OwnerApplet::Tap(POINT point) {
    // The window stays open when the save fails, so the typed details are kept and the failure
    // line shows.
    if (paint::Inside(paint::kOkBox, point) && Save()) {
        Close();
    }
}

bool OwnerApplet::Save() {
    OwnerRecord record;
    // Same order as the edits, so edit i fills field i.
    std::u16string* fields[] = {&record.name,      &record.company, &record.address,
                                &record.telephone, &record.email,   &record.notes};
    for (size_t i = 0; i < edits_.size(); ++i) {
        *fields[i] = TextOf(edits_[i]);
    }
    record.show_at_power_on = SendMessageW(showBox_, BM_GETCHECK, 0, 0) == BST_CHECKED;
    MachineCore& machine = session_.machine();
    refused_ = !record.Write(machine.registry());
    machine.Log(refused_ ? "owner information: the registry refused it"
                         : "owner information: saved");
    // Redraw only on failure: on success the caller closes the window.
    if (refused_) {
        Redraw();
    }
    return !refused_;
}

}  // namespace device
