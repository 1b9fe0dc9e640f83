/*
 * The shell's own Settings entries, in the order they are listed. Each row's open function starts
 * its screen, as a window of the session or, for Remove Programs, through the machine.
 */
#include "shell/builtin_applets.h"

#include "shell/install/remove_programs.h"
#include "shell/owner_applet.h"
#include "shell/password_applet.h"
#include "shell/shell_paint.h"
#include "shell/shell_session.h"

namespace device {

namespace {

// The lambdas capture nothing, so they convert to the plain function pointers the struct holds.
constexpr BuiltinApplet kBuiltinApplets[] = {
    {u"Password", u"Set the device password and when it is asked for.", shell_paint::PadlockIcon,
     [](ShellSession& session) { session.Open<PasswordApplet>(); }},
    {u"Owner Information", u"Your name, address and notes for whoever finds the device.",
     shell_paint::OwnerIcon, [](ShellSession& session) { session.Open<OwnerApplet>(); }},
    {u"Remove Programs", u"Remove programs from storage memory.", PaintRemoveProgramsIcon,
     [](ShellSession& session) { StartRemovePrograms(session.machine()); }},
};

}  // namespace

std::span<const BuiltinApplet> BuiltinApplets() {
    return kBuiltinApplets;
}

}  // namespace device
